#pragma once

#include <QImage>

// The card back of the free laying table: 104 x 177 pixels, a basket-weave
// of short green strokes on a pale ground.
namespace CardBack {
QImage draw();
}

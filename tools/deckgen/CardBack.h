#pragma once

#include <QImage>

// The card back of the free laying table: a basket-weave of short green
// strokes on a pale ground, 104 x 177 logical pixels drawn at 208 x 354 so
// that it is sharp at scale factor 2.
namespace CardBack {
QImage draw();
}

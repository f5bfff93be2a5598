#pragma once

// The pictures of the 22 major arcana: a night sky in the card's window and
// on it an emblem drawn from the card's traditional symbolism.

#include <QRectF>

class QPainter;

namespace MajorEmblems {

// Paints the window of major arcanum `cardNumber` (1 to 22) into `window`
// (the painter is already clipped to the window's arch).
void draw(QPainter &p, int cardNumber, const QRectF &window);

} // namespace MajorEmblems

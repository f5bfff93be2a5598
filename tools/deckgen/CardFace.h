#pragma once

// Draws one face of the standard deck: the shared frame, and inside its
// picture window the card's own picture (emblem, pips or court medallion).

#include <QImage>

namespace CardFace {

// The face of CardNumber 1 to 78 (the program's card order) at 360 x 630.
QImage draw(int cardNumber);

} // namespace CardFace

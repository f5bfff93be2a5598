#pragma once

// The four suit symbols, each drawn upright and centred on the painter's
// origin; callers translate, rotate and scale.

class QPainter;

namespace SuitSymbols {

enum Suit { Wands = 1, Cups = 2, Swords = 3, Pentacles = 4 };

// A living staff of wood with up to four sprouting leaves, `length` tall.
void drawWand(QPainter &p, double length, int leaves = 4, double thickness = 1.0);
// A chalice of gold holding water, `height` tall (about 0.62 x height wide).
void drawCup(QPainter &p, double height);
// A straight double-edged sword, point up, `length` long; guard width as a
// share of the length.
void drawSword(QPainter &p, double length, double guardShare = 0.34);
// A gold coin with a green enamel ring and an engraved pentagram.
void drawPentacle(QPainter &p, double diameter);

// The suit's symbol fitted to `size` (its length, height or diameter).
void drawSymbol(QPainter &p, int suit, double size);

} // namespace SuitSymbols

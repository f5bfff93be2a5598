#pragma once

// The court cards' pictures: a medallion with the suit's symbol under the
// emblem of the rank (the Page's feathered cap, the Knight's helm, the
// Queen's coronet, the King's closed crown), on a ground of the suit's colour.

#include <QRectF>

class QPainter;

namespace CourtEmblems {

// suit 1 to 4 (Wands, Cups, Swords, Pentacles), rank 11 Page to 14 King.
void draw(QPainter &p, int suit, int rank, const QRectF &window);

} // namespace CourtEmblems

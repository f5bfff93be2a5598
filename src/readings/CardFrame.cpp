#include "CardFrame.h"

#include <QPainter>

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor(236, 205, 120));
    fill.setColorAt(1, QColor(168, 122, 40));
    p.setPen(QPen(QColor(92, 62, 14), 1.5));
    p.setBrush(fill);
    // The corners round as much at any size the reading is drawn at.
    const qreal radius = qMin(r.width(), r.height()) * 0.085;
    p.drawRoundedRect(r, radius, radius);
}

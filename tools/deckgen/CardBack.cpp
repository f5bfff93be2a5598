#include "CardBack.h"

#include <QPainter>

namespace CardBack {

QImage draw()
{
    // Designed at 104 x 177 and drawn at twice that, so that the card stays
    // sharp on a screen at scale factor 2 and loses nothing when halved.
    constexpr int width = 104;
    constexpr int height = 177;
    constexpr int scale = 2;
    constexpr int cell = 8;
    const QColor ground(0xf3, 0xf1, 0xe3);
    const QColor green(0x3c, 0x7a, 0x4c);

    QImage back(width * scale, height * scale, QImage::Format_RGB32);
    back.fill(ground);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    // The weave: in each cell three short strokes, lying across in one cell
    // and upright in the next, like the strands of a basket.
    const int columns = width / cell;
    const int rows = height / cell;
    // Whole pixels, so that every stroke stays crisp at this small size.
    const double x0 = (width - columns * cell) / 2;
    const double y0 = (height - rows * cell) / 2;
    p.setPen(QPen(green, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const double x = x0 + col * cell;
            const double y = y0 + row * cell;
            const bool across = (row + col) % 2 == 0;
            for (int k = 0; k < 3; ++k) {
                const double offset = 1.5 + k * 2;
                if (across)
                    p.drawLine(QPointF(x + 1, y + offset), QPointF(x + cell - 1, y + offset));
                else
                    p.drawLine(QPointF(x + offset, y + 1), QPointF(x + offset, y + cell - 1));
            }
        }
    }
    // A plain edge keeps neighbouring cards apart on the table.
    p.setPen(QPen(green.darker(130), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    return back;
}

} // namespace CardBack

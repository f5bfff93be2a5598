/*
 * Scales a window's whole design by one factor and centres it. add records a control's design
 * rectangle and places it at the current scale. Until setArea first runs, that scale is 1 and the
 * origin is at 0, 0. setArea works out the factor with scaleFor and an origin that centres the
 * scaled design. It then places each control that still exists again and scales the font
 * remembered for it.
 */
#include "ScaledLayout.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

const QSizeF kReadingDesign(800, 600);

} // namespace

ScaledLayout::ScaledLayout(QSizeF designSize)
    : m_design(designSize)
{
}

void ScaledLayout::add(QWidget *widget, const QRectF &designPlace)
{
    // The font is not taken here: fontKnown starts false, so a font set after add but before the
    // first setArea still counts as the design font.
    m_items.append({widget, designPlace, QFont(), false});
    widget->setGeometry(map(designPlace));
}

qreal ScaledLayout::scaleFor(QSizeF area, QSizeF design)
{
    // An empty area or design gives 1, which also keeps the division below away from zero.
    if (design.isEmpty() || area.isEmpty())
        return 1.0;
    // The smaller ratio keeps the whole design inside: for 1920 x 1080 the ratios are 2.4 and 1.8,
    // so the scale is 1.8.
    return qMin(area.width() / design.width(), area.height() / design.height());
}

qreal ScaledLayout::readingScale(const QScreen *screen)
{
    return screen ? scaleFor(screen->availableGeometry().size(), kReadingDesign) : 1.0;
}

QRect ScaledLayout::map(const QRectF &designPlace) const
{
    // Each edge is rounded on its own, so that controls that touch in the
    // design still touch at any scale.
    const auto x = [this](qreal v) { return int(std::lround(m_origin.x() + v * m_scale)); };
    const auto y = [this](qreal v) { return int(std::lround(m_origin.y() + v * m_scale)); };
    const int left = x(designPlace.left());
    const int top = y(designPlace.top());
    // Width and height come from rounded edges, and are at least one pixel, so a tiny control
    // never vanishes.
    return QRect(left, top, qMax(1, x(designPlace.right()) - left), qMax(1, y(designPlace.bottom()) - top));
}

QRectF ScaledLayout::designPlace(const QWidget *widget) const
{
    for (const Item &item : m_items) {
        if (item.widget == widget)
            return item.place;
    }
    return {};
}

void ScaledLayout::setArea(QSize area)
{
    m_scale = scaleFor(QSizeF(area), m_design);
    // For 1920 x 1080 at 1.8, the design is 1440 x 1080 and the origin is (240, 0).
    m_origin = QPointF((area.width() - m_design.width() * m_scale) / 2, (area.height() - m_design.height() * m_scale) / 2);
    for (Item &item : m_items) {
        // The QPointer is null once the widget has been deleted; such items stay in the list but
        // are skipped.
        if (!item.widget)
            continue;
        if (!item.fontKnown) {
            item.font = item.widget->font();
            item.fontKnown = true;
        }
        QFont f = item.font;
        // Fonts are sized either in points or in pixels; the unit they were given in is scaled,
        // and a font with neither is left as it is.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * m_scale);
        else if (f.pixelSize() > 0)
            f.setPixelSize(qMax(1, int(std::lround(f.pixelSize() * m_scale))));
        item.widget->setFont(f);
        item.widget->setGeometry(map(item.place));
    }
}

#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QScreen;
class QWidget;

// Places a window's controls at any window size by the window's design: the
// places of its layout in logical pixels (an 800 x 600 reading window, say).
// The whole layout grows or shrinks by one factor, so that it keeps its
// proportions and every control its place among the others, and lies centred
// in the window; the controls' fonts grow with it. A reading that fills a
// 1920 x 1080 screen is its 800 x 600 layout at 1.8 times the size.
class ScaledLayout
{
public:
    explicit ScaledLayout(QSizeF designSize);

    // `widget` takes `designPlace` (logical pixels of the design) at the
    // layout's scale. Its font, as it stands when the layout first runs, is
    // its font at the design size.
    void add(QWidget *widget, const QRectF &designPlace);
    // Lays the controls out for a window of `area`.
    void setArea(QSize area);

    qreal scale() const { return m_scale; }
    QSizeF designSize() const { return m_design; }
    // Where a place of the design lies in the window.
    QRect map(const QRectF &designPlace) const;
    // The window area the whole design covers.
    QRect layoutRect() const { return map(QRectF(QPointF(0, 0), m_design)); }
    // The design place of a control that was added; an empty rectangle otherwise.
    QRectF designPlace(const QWidget *widget) const;

    // The factor that fits `design` into `area` with its proportions kept.
    static qreal scaleFor(QSizeF area, QSizeF design);
    // The factor of the readings on `screen`: an 800 x 600 layout filling its
    // usable area (1 without a screen).
    static qreal readingScale(const QScreen *screen);

private:
    struct Item
    {
        QPointer<QWidget> widget;
        QRectF place;
        QFont font;
        bool fontKnown = false;
    };

    QSizeF m_design;
    QList<Item> m_items;
    qreal m_scale = 1.0;
    QPointF m_origin;
};

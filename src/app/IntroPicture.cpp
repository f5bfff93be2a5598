/*
 * Paints one intro picture. A frame draws an opaque rounded rectangle in palette colours and
 * ignores any picture. A card or the logo draws its picture stretched over the whole widget, using
 * a scaled copy that is made at most once per size and pixel density and kept in m_scaled. A card
 * also gets a thin dark border on top. setPicture() and resizeEvent() drop that copy, so the next
 * paint scales anew.
 */
#include "IntroPicture.h"

#include <QPainter>

IntroPicture::IntroPicture(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // Cards and the logo let the alpha of their picture show what lies behind them; frames stay
    // opaque.
    if (kind != Kind::Frame)
        setAttribute(Qt::WA_TranslucentBackground);
}

void IntroPicture::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
    update();
}

void IntroPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scaled = QImage();
}

void IntroPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_kind == Kind::Frame) {
        // An opaque rounded rectangle in the default shape colour.
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.setBrush(palette().color(QPalette::Base));
        // The half-pixel inset keeps the 1-pixel line whole inside the widget instead of split
        // across its edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        return;
    }
    if (m_picture.isNull())
        return;
    const qreal dpr = devicePixelRatioF();
    // Rescaling also happens when the device pixel ratio changes. For example, an 80 x 120 widget
    // at ratio 2 gets a 160 x 240 image, which is still drawn over 80 x 120 logical pixels.
    if (m_scaled.isNull() || !qFuzzyCompare(m_scaled.devicePixelRatio(), dpr)) {
        m_scaled = m_picture.scaled((QSizeF(size()) * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(dpr);
    }
    p.drawImage(QPointF(0, 0), m_scaled);
    if (m_kind == Kind::Card) {
        p.setPen(QPen(QColor(20, 16, 24), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

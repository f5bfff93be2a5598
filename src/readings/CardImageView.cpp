#include "CardImageView.h"

#include "CardPicture.h"

#include <QPainter>

CardImageView::CardImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void CardImageView::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
    update();
}

void CardImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scaled = QImage();
}

void CardImageView::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    const qreal dpr = devicePixelRatioF();
    if (m_scaled.isNull() || !qFuzzyCompare(m_scaled.devicePixelRatio(), dpr))
        m_scaled = ScaleCardToSlot(m_picture, size(), dpr, CardFit::Stretch);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_scaled);
}

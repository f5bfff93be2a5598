/*
 * An invisible button over a start-page word that paints only its focus glow and adds arrow-key
 * moves between the words on top of the usual button keys.
 */
#include "ClickArea.h"

#include <QKeyEvent>
#include <QPainter>

ClickArea::ClickArea(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickArea::paintEvent(QPaintEvent *)
{
    // The words are part of the painted lettering; only the focus shows here.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Three rings from wide and faint to narrow and bright: i = 3 gives a 6-pixel pen at alpha 50,
    // i = 1 a 2-pixel pen at alpha 150; the dotted line is then drawn over them.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(QColor(255, 214, 110, 50 * (4 - i)), 2.0 * i));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 8, 8);
    }
    p.setPen(QPen(QColor(255, 236, 170), 1.2, Qt::DotLine));
    p.drawRoundedRect(r, 8, 8);
}

void ClickArea::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isEnabled())
            click();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QAbstractButton::keyPressEvent(event); // Space clicks, as on any button
    }
}

#include "GoldButton.h"

#include "KeyboardFocus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

GoldButton::GoldButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
}

void GoldButton::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyboardFocus = KeyboardFocus::cameByKeyboard(event->reason());
    QPushButton::focusInEvent(event);
}

void GoldButton::keyPressEvent(QKeyEvent *event)
{
    // Whoever types here uses the keyboard, wherever the focus came from.
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;
        update();
    }
    QPushButton::keyPressEvent(event);
}

void GoldButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's own focus mark is a faint tint that reads as "disabled";
    // the ring below replaces it.
    const bool focused = option.state & QStyle::State_HasFocus;
    option.state &= ~QStyle::State_HasFocus;
    option.features &= ~QStyleOptionButton::AutoDefaultButton;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (!focused || !showsFocusRing())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF r = QRectF(rect());
    painter.setPen(QPen(QColor(255, 247, 214), 2.0));
    painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    painter.setPen(QPen(QColor(106, 61, 10), 1.5));
    painter.drawRoundedRect(r.adjusted(3.25, 3.25, -3.25, -3.25), 3, 3);
}

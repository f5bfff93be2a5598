/*
 * Shows a card picture scaled to the widget and tracks focus and clicks so that both the keyboard
 * and the mouse can activate the view. setPicture stores the source image and drops the cached
 * scaled copy. paintEvent rebuilds that copy when it is empty or was made at another pixel ratio,
 * and resizeEvent drops it too. The focus handlers decide whether the focus ring shows, and keys
 * or a full left click emit activated().
 */
#include "CardImageView.h"

#include "CardPicture.h"
#include "KeyboardFocus.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A screen reader is told that the view is a picture, not an empty pane.
QAccessibleInterface *accessibleCardImage(const QString &className, QObject *object)
{
    // The factory answers only for this class name and returns null for any other object, so Qt's
    // own interfaces serve the rest.
    if (className == QLatin1String("CardImageView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

CardImageView::CardImageView(QWidget *parent)
    : QWidget(parent)
{
    // A function-local static runs the lambda once per process, so the factory is installed by the
    // first view only.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleCardImage);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TranslucentBackground);
    // With tab focus only, a click never moves the focus here.
    setFocusPolicy(Qt::TabFocus);
}

void CardImageView::setPicture(const QImage &picture, const QString &description)
{
    m_picture = picture;
    m_scaled = QImage();
    // NameChanged is sent only when the description really differs, so setting the same card again
    // is not announced twice.
    if (description != accessibleName()) {
        setAccessibleName(description);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void CardImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scaled = QImage();
}

void CardImageView::focusInEvent(QFocusEvent *event)
{
    // Window activation and a closing popup restore an earlier focus, so those reasons keep the
    // earlier m_keyboardFocus instead of replacing it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyboardFocus = KeyboardFocus::cameByKeyboard(event->reason());
    QWidget::focusInEvent(event);
    update();
}

void CardImageView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CardImageView::keyPressEvent(QKeyEvent *event)
{
    // A key press shows the keyboard is in use, so the ring turns on even when the focus came
    // another way.
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;
        update();
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only bare keys or keypad Enter activate. Ctrl+Enter, for example, falls through to the
        // base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Q_EMIT activated();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CardImageView::mousePressEvent(QMouseEvent *event)
{
    // Only a left press starting here is remembered; any other button clears it.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void CardImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must also be inside the widget, so dragging out before letting go cancels the
    // click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        Q_EMIT activated();
}

void CardImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        const qreal dpr = devicePixelRatioF();
        // The cache is reused while its ratio matches, and moving to a screen with another density
        // rescales it.
        if (m_scaled.isNull() || !qFuzzyCompare(m_scaled.devicePixelRatio(), dpr))
            m_scaled = ScaleCardToSlot(m_picture, size(), dpr, CardFit::Stretch);
        p.drawImage(QPointF(0, 0), m_scaled);
    }
    if (showsFocusRing()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        const QRectF r = QRectF(rect());
        // A band of deep gold between dark lines shows on pale and dark
        // card edges alike.
        p.setPen(QPen(QColor(59, 34, 6), 2.0));
        // Each inset is half the pen width: the 2-pixel dark pen covers 0–2, the gold 3-pixel pen
        // at 3.5 covers 2–5, and the inner line at 5.5 covers 5–6.
        p.drawRect(r.adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(255, 204, 77), 3.0));
        p.drawRect(r.adjusted(3.5, 3.5, -3.5, -3.5));
        p.setPen(QPen(QColor(59, 34, 6), 1.0));
        p.drawRect(r.adjusted(5.5, 5.5, -5.5, -5.5));
    }
}

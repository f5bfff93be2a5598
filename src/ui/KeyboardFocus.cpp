/*
 * Gives a widget a "keyboardFocus" property that a style sheet can select on: true when the focus
 * arrived by Tab, Backtab or a shortcut, and false otherwise. markOn installs an event filter,
 * owned by the widget, that updates the property on focus-in and focus-out. Window activation and
 * popups do not touch the property, so a widget keeps its mark when its window regains the focus.
 */
#include "KeyboardFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QStyle>
#include <QWidget>

namespace KeyboardFocus {

namespace {

constexpr const char *kProperty = "keyboardFocus";

class Marker : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter never consumes an event; it only updates the property.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Coming back to the window keeps whatever mark there was.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                set(widget, cameByKeyboard(reason));
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A focus-out caused by window deactivation or a popup keeps the mark, so the ring
            // returns along with the window.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                set(widget, false);
        }
        return false;
    }

private:
    static void set(QWidget *widget, bool on)
    {
        // An unchanged value skips the unpolish and polish pass.
        if (widget->property(kProperty).toBool() == on)
            return;
        widget->setProperty(kProperty, on);
        // A style sheet reads dynamic properties only when polished anew.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
};

} // namespace

bool cameByKeyboard(Qt::FocusReason reason)
{
    // A mouse click or any other reason gives false.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

void markOn(QWidget *widget)
{
    // The property starts out false so the style sheet sees it before the first focus change; the
    // filter is parented to the widget and is deleted with it.
    widget->setProperty(kProperty, false);
    widget->installEventFilter(new Marker(widget));
}

} // namespace KeyboardFocus

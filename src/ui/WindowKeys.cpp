#include "WindowKeys.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>

namespace WindowKeys {

void escapeClicks(QWidget *scope, QAbstractButton *button)
{
    keyClicks(scope, QKeySequence(Qt::Key_Escape), button);
}

void keyClicks(QWidget *scope, const QKeySequence &key, QAbstractButton *button)
{
    auto *shortcut = new QShortcut(key, scope);
    // Only within its own window: the main window's child windows would
    // otherwise take each other's Escape.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, scope, [target = QPointer<QAbstractButton>(button)] {
        if (target && target->isEnabled())
            target->click();
    });
}

} // namespace WindowKeys

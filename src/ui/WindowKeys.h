#pragma once

class QAbstractButton;
class QKeySequence;
class QWidget;

// Keys that the windows share beside their buttons.
namespace WindowKeys {

// Escape while the focus is in `scope` (a window, or a child window of the
// main window, and everything in it) clicks `button`, as the window's
// "Back" or "Exit" does. Does nothing while the button is disabled.
void escapeClicks(QWidget *scope, QAbstractButton *button);

// `key` while the focus is in `scope` clicks `button` at once, as Escape does.
void keyClicks(QWidget *scope, const QKeySequence &key, QAbstractButton *button);

} // namespace WindowKeys

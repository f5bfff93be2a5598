#pragma once

#include <Qt>

class QWidget;

// Focus marks for keyboard users that leave the look of mouse users alone:
// a mark shows while the focus is where the keyboard (Tab, Shift+Tab, a
// shortcut) brought it, not where a click put it.
namespace KeyboardFocus {

bool cameByKeyboard(Qt::FocusReason reason);

// Keeps the dynamic property "keyboardFocus" of `widget` true while it holds
// a focus the keyboard brought, so that its style sheet can show it:
// QTextEdit[keyboardFocus="true"] { border: ... }.
void markOn(QWidget *widget);

} // namespace KeyboardFocus

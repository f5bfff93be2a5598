#pragma once

#include <QPoint>
#include <QStringList>

class QMenu;
class QWidget;

// The popup menu "mnuMeni" of the game windows (held by "frmMeni"):
// "Go to the start page" and "Exit Mirelune ".
namespace GameMenu {

// Opens the menu at a global position (a right click on a game window or its
// cards) and returns it; it deletes itself when it closes.
QMenu *popup(const QPoint &globalPos, QWidget *parent = nullptr);

// The windows that belong to a game (its prompts, laying table, reading
// windows, the quintessence window, the tarot school): each feature registers
// its own once at start-up. Registering a name again keeps its first place.
void registerGameWindows(const QStringList &names);
QStringList gameWindows();

// "Go to the start page": unloads the registered game windows in the order
// they were registered and the please-wait box, then returns to the start
// page. Free laying table, viewer, settings, deck chooser and about window
// stay as they are.
void goToStartPage();

// "Exit Mirelune ": ends the program through the main window's exit path.
void exitProgram();

// For game windows that the user closes through the window system (its close
// button or shortcut) rather than through "Back": the rest of the game would
// stay hidden with no way back, so the start page is brought back as
// "Go to the start page" does, once control returns to the event loop.
void leaveGameClosedByUser();

} // namespace GameMenu

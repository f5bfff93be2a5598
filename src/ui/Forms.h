#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPoint;
class QWidget;

// The program's windows by name. A window is loaded while its object exists
// and unloaded when it is closed and deleted. Windows are found by their
// objectName among the top-level windows and the main window's
// multiple-document children.
namespace Forms {

QWidget *find(const QString &name);
template<typename T> T *find(const QString &name) { return qobject_cast<T *>(find(name)); }
inline bool isLoaded(const QString &name) { return find(name) != nullptr; }

// Closes the window if it is loaded and deletes it once control returns to
// the event loop; from then on find() no longer sees it. Returns false when
// the window refused to close (it asked the user and was told to stay).
bool unload(const QString &name);
bool unload(QWidget *window);
void unloadInOrder(const QStringList &names);

// True while unload() closes the window: a close event without it came from
// elsewhere, such as the window system's close button.
bool isBeingUnloaded(const QWidget *window);

// Unloads every loaded window (the last step of the exit path).
void UnloadAllForms();

// Leaves game mode on the main window: start page shown, caption "Mirelune",
// the game menus enabled, the main window shown. The main window installs
// what that means (setStartPageHook); without it this does nothing.
void ReturnToStartPage();
void setStartPageHook(std::function<void()> hook);

// Puts the main window into game mode for a game that starts without its
// start-page offer (a reading of the user's own cards): start page hidden,
// caption "Mirelune: <game>", the game menus disabled, and the main window
// hidden for the full-screen games. Installed by the main window.
void EnterGameMode(const QString &game, bool hideMainWindow);
void setGameModeHook(std::function<void(const QString &game, bool hideMainWindow)> hook);

// Puts a window into the always-on-top band (state true), takes it out (false)
// or raises it; returns true when the window system took the request.
bool SetTopMost(QWidget *window, bool state, bool activate);

// Shows `window` as a borderless child window inside the main window's
// document area, its top-left corner at `topLeft` (logical pixels of that
// area); without a main window it shows as a window of its own.
void showChild(QWidget *window, const QPoint &topLeft);

// Centres a top-level window on the screen it is on.
void centreOnScreen(QWidget *window);

} // namespace Forms

/*
 * Finds, closes and rearranges the program's windows by object name. Top-level windows and the
 * widgets inside the main window's document frames are both searched. A window counts as unloaded
 * as soon as its close succeeds: a dynamic property marks it so that find() skips it, although
 * deletion waits for the event loop. Entering and leaving game mode go through hooks that the main
 * window installs; without them both calls do nothing.
 */
#include "Forms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// Set once close() has succeeded, so find() skips the window during the gap before the deferred
// deletion runs.
const char *kUnloadedProperty = "mireluneUnloaded";
// True only while unload() is inside close(), so a close handler can tell this path apart from
// other close requests.
const char *kUnloadingProperty = "mireluneUnloading";

bool isUnloaded(const QWidget *w)
{
    return w->property(kUnloadedProperty).toBool();
}

} // namespace

namespace Forms {

// Top-level windows are searched before document frames, and the first match wins; an empty name
// matches nothing.
QWidget *find(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels) {
        if (w->objectName() == name && !isUnloaded(w))
            return w;
    }
    for (QWidget *w : topLevels) {
        const auto subWindows = w->findChildren<QMdiSubWindow *>();
        for (QMdiSubWindow *sub : subWindows) {
            QWidget *inner = sub->widget();
            // The frame is checked as well, since unload() marks the frame of a framed child.
            if (inner && inner->objectName() == name && !isUnloaded(inner) && !isUnloaded(sub))
                return inner;
        }
    }
    return nullptr;
}

bool unload(QWidget *window)
{
    // A null window or one already unloaded counts as success, so unloading twice is harmless.
    if (!window || isUnloaded(window))
        return true;
    // close() may delete the window itself, for instance through WA_DeleteOnClose; the guard
    // detects that.
    QPointer<QWidget> guard(window);
    // Taken before close(), while the window is known to still exist.
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    window->setProperty(kUnloadingProperty, true);
    if (!window->close()) {
        window->setProperty(kUnloadingProperty, false);
        return false;
    }
    if (!guard)
        return true; // deleted on close
    window->setProperty(kUnloadedProperty, true);
    // Deleting the frame also deletes the child it owns, so only the frame is scheduled.
    if (sub) {
        sub->setProperty(kUnloadedProperty, true);
        sub->close();
        sub->deleteLater();
    } else {
        window->deleteLater();
    }
    return true;
}

bool isBeingUnloaded(const QWidget *window)
{
    return window && window->property(kUnloadingProperty).toBool();
}

bool unload(const QString &name)
{
    return unload(find(name));
}

void unloadInOrder(const QStringList &names)
{
    for (const QString &name : names)
        unload(name);
}

void UnloadAllForms()
{
    const auto topLevels = QApplication::topLevelWidgets();
    // Guarded pointers, because unloading one window can delete another one later in the list;
    // menus and unnamed windows are skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : topLevels) {
        if (w->isWindow() && !isUnloaded(w) && !w->inherits("QMenu") && !w->objectName().isEmpty())
            windows << w;
    }
    for (const QPointer<QWidget> &w : windows) {
        if (w)
            unload(w.data());
    }
}

namespace {
std::function<void()> &startPageHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setStartPageHook(std::function<void()> hook)
{
    startPageHook() = std::move(hook);
}

namespace {
std::function<void(const QString &, bool)> &gameModeHook()
{
    static std::function<void(const QString &, bool)> hook;
    return hook;
}
} // namespace

void setGameModeHook(std::function<void(const QString &game, bool hideMainWindow)> hook)
{
    gameModeHook() = std::move(hook);
}

void EnterGameMode(const QString &game, bool hideMainWindow)
{
    // A copy of the hook runs, so a hook that replaces itself stays valid while it runs.
    if (const auto hook = gameModeHook())
        hook(game, hideMainWindow);
}

void ReturnToStartPage()
{
    if (const auto hook = startPageHook())
        hook();
}

bool SetTopMost(QWidget *window, bool state, bool activate)
{
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    Qt::WindowFlags flags = window->windowFlags();
    if (state)
        flags |= Qt::WindowStaysOnTopHint;
    else
        flags &= ~Qt::WindowStaysOnTopHint;
    // Keeps the re-show below from taking the focus.
    if (!activate)
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Flags are reapplied only when they change: asking for topmost on a window that already is
    // topmost just raises it, with no hide and show.
    if (flags != window->windowFlags()) {
        const QRect geometry = window->geometry();
        window->setWindowFlags(flags); // hides the window; show it again where it was
        window->setGeometry(geometry);
        if (wasVisible)
            window->show();
    }
    window->raise();
    if (activate && window->isVisible())
        window->activateWindow();
    // True for any non-null window, whether or not the window system honoured the hint.
    return true;
}

void showChild(QWidget *window, const QPoint &topLeft)
{
    // The document area belongs to the main window "Startt"; without it the child shows as a
    // window of its own.
    QWidget *main = find(QStringLiteral("Startt"));
    auto *area = main ? main->findChild<QMdiArea *>(QStringLiteral("mdiArea")) : nullptr;
    if (!area) {
        window->show();
        return;
    }
    // A window already wrapped in a frame reuses it, so repeated calls only move it.
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!sub) {
        sub = area->addSubWindow(window, Qt::SubWindow | Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The child's own name reaches its frame, so the window list names it.
        sub->setObjectName(window->objectName() + QStringLiteral("Frame"));
    }
    sub->adjustSize();
    sub->move(topLeft);
    sub->show();
    window->show();
    sub->raise();
}

void centreOnScreen(QWidget *window)
{
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry includes the decorations, so the whole outer window is centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace Forms

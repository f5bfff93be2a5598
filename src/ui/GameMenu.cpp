/*
 * Builds the game windows' popup menu and keeps the registry of window names that make up a game.
 * Both menu actions are queued onto the application, so the menu has closed before any window is
 * unloaded. goToStartPage unloads the registered windows and "meld", then calls the start-page
 * hook. exitProgram raises gAppClosing before unloading, which stops leaveGameClosedByUser from
 * returning to the start page during exit.
 */
#include "GameMenu.h"

#include "Forms.h"
#include "ProgramValues.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace GameMenu {

QMenu *popup(const QPoint &globalPos, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Meni"), parent);
    menu->setObjectName(QStringLiteral("mnuMeni"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *home = menu->addAction(QStringLiteral("Go to the start page"));
    home->setObjectName(QStringLiteral("mnuHaupt"));
    QAction *exit = menu->addAction(QStringLiteral("Exit Mirelune "));
    exit->setObjectName(QStringLiteral("mnuEnde"));
    // Queued, so the menu is gone before the windows it was opened over are unloaded.
    QObject::connect(home, &QAction::triggered, menu, [] { QMetaObject::invokeMethod(qApp, &goToStartPage, Qt::QueuedConnection); });
    QObject::connect(exit, &QAction::triggered, menu, [] { QMetaObject::invokeMethod(qApp, &exitProgram, Qt::QueuedConnection); });
    menu->popup(globalPos);
    return menu;
}

namespace {
QStringList &registeredWindows()
{
    static QStringList names;
    return names;
}
} // namespace

void registerGameWindows(const QStringList &names)
{
    // The registration order is kept, and a duplicate keeps its first position.
    for (const QString &name : names) {
        if (!registeredWindows().contains(name))
            registeredWindows() << name;
    }
}

QStringList gameWindows()
{
    return registeredWindows();
}

void goToStartPage()
{
    // "meld" is unloaded last, after every registered window.
    Forms::unloadInOrder(registeredWindows() + QStringList{QStringLiteral("meld")});
    Forms::ReturnToStartPage();
}

void exitProgram()
{
    // Set before anything closes, so game windows closed during exit do not trigger a return to
    // the start page.
    gAppClosing = true;
    // "mojOrfen" is unloaded before the main window "Startt".
    Forms::unload(QStringLiteral("mojOrfen"));
    Forms::unload(QStringLiteral("Startt"));
}

void leaveGameClosedByUser()
{
    if (gAppClosing)
        return;
    QMetaObject::invokeMethod(qApp, [] {
        // Checked again because the exit may begin between queueing this call and running it.
        if (!gAppClosing)
            goToStartPage();
    }, Qt::QueuedConnection);
}

} // namespace GameMenu

#include "AppFeatures.h"

#include "CrossPrompt.h"
#include "GameMenu.h"
#include "InfoWindow.h"
#include "Intro.h"
#include "LayingTable.h"
#include "NamePrompt.h"
#include "ReadingPlugins.h"
#include "ReadingWindows.h"
#include "RtfViewer.h"
#include "Startup.h"

namespace AppFeatures {

MainWindow::Features features()
{
    ReadingPlugins::registerAll();
    // "Go to the start page" ends the intro's tune as a game start does.
    GameMenu::registerGameWindows({QStringLiteral("anima")});
    ProgramInfo::setShowHook([](ProgramInfo::Page page) { InfoWindow::showPage(page); });

    MainWindow::Features f;
    f.showLayingTable = [](const QString &name) { LayingTable::showTable(name); };
    f.isGameReady = [](const QString &name) { return ReadingWindows::isRegistered(name); };
    f.showViewer = [] { RtfViewer::showViewer(); };
    f.showNamePrompt = [] { NamePrompt::showPrompt(); };
    f.showCrossPrompt = [] { CrossPrompt::showPrompt(); };
    f.showAbout = [](int item) {
        static constexpr ProgramInfo::Page kPages[] = {ProgramInfo::Page::AboutTarot, ProgramInfo::Page::AboutProgram,
                                                       ProgramInfo::Page::Information};
        if (item >= 0 && item < 3)
            ProgramInfo::show(kPages[item]);
        else
            InfoWindow::showVersion(Startup::mainWindow());
    };
    return f;
}

bool showIntro(QWidget *mainWindow)
{
    Intro::showIntro(mainWindow);
    return true;
}

} // namespace AppFeatures

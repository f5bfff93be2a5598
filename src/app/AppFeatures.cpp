#include "AppFeatures.h"

#include "CrossPrompt.h"
#include "FreeLayingTable.h"
#include "FreeTableSounds.h"
#include "GameMenu.h"
#include "InfoWindow.h"
#include "Intro.h"
#include "LayingTable.h"
#include "Forms.h"
#include "NamePrompt.h"
#include "OwnCardsDialog.h"
#include "ReadingPlugins.h"
#include "ReadingWindows.h"
#include "RtfViewer.h"
#include "SettingsWindow.h"
#include "Startup.h"
#include "TarotSchool.h"

namespace AppFeatures {

MainWindow::Features features()
{
    ReadingPlugins::registerAll();
    // "Go to the start page" ends the intro's tune as a game start does.
    GameMenu::registerGameWindows({QStringLiteral("anima")});
    ProgramInfo::setShowHook([](ProgramInfo::Page page) { InfoWindow::showPage(page); });
    TarotSchool::registerWindows();

    MainWindow::Features f;
    f.showLayingTable = [](const QString &name) { LayingTable::showTable(name); };
    f.isGameReady = [](const QString &name) { return ReadingWindows::isRegistered(name); };
    f.showViewer = [] { RtfViewer::showViewer(); };
    f.showNamePrompt = [] { NamePrompt::showPrompt(); };
    f.showCrossPrompt = [] { CrossPrompt::showPrompt(); };
    f.enterOwnCards = [] {
        OwnCardsDialog dialog(Forms::find(QStringLiteral("Startt")));
        dialog.exec();
    };
    f.showFreeLayingTable = [] { FreeLayingTable::showTable(); };
    // As the main window does for the laying tables: every free table gets
    // its deal sound and music start, once for the program run.
    static const bool freeTableSoundsAttached = [] {
        FreeTableSounds::attachToEveryTable(FreeLayingTable::announcer());
        return true;
    }();
    Q_UNUSED(freeTableSoundsAttached);
    f.showSettings = [] { SettingsWindow::showWindow(); };
    // The laying tables reach the music device of the settings window, which
    // loads itself unseen when the first table starts the music.
    SettingsWindow::installMusicStarter();
    f.showAbout = [](int item) {
        static constexpr ProgramInfo::Page kPages[] = {ProgramInfo::Page::AboutTarot, ProgramInfo::Page::AboutProgram,
                                                       ProgramInfo::Page::Information};
        if (item >= 0 && item < 3)
            ProgramInfo::show(kPages[item]);
        else
            InfoWindow::showVersion(Startup::mainWindow());
    };
    f.showTarotSchool = [] { TarotSchool::showTarotSchool(); };
    return f;
}

bool showIntro(QWidget *mainWindow)
{
    Intro::showIntro(mainWindow);
    return true;
}

} // namespace AppFeatures

#include "AppFeatures.h"

#include "CrossPrompt.h"
#include "LayingTable.h"
#include "NamePrompt.h"
#include "ReadingPlugins.h"
#include "ReadingWindows.h"
#include "RtfViewer.h"
#include "SettingsWindow.h"

namespace AppFeatures {

MainWindow::Features features()
{
    ReadingPlugins::registerAll();

    MainWindow::Features f;
    f.showLayingTable = [](const QString &name) { LayingTable::showTable(name); };
    f.isGameReady = [](const QString &name) { return ReadingWindows::isRegistered(name); };
    f.showViewer = [] { RtfViewer::showViewer(); };
    f.showNamePrompt = [] { NamePrompt::showPrompt(); };
    f.showCrossPrompt = [] { CrossPrompt::showPrompt(); };
    f.showSettings = [] { SettingsWindow::showWindow(); };
    // The laying tables reach the music device of the settings window, which
    // loads itself unseen when the first table starts the music.
    SettingsWindow::installMusicStarter();
    return f;
}

bool showIntro()
{
    return false;
}

} // namespace AppFeatures

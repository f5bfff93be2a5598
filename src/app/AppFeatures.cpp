#include "AppFeatures.h"

#include "CrossPrompt.h"
#include "LayingTable.h"
#include "NamePrompt.h"
#include "ReadingPlugins.h"
#include "ReadingWindows.h"
#include "RtfViewer.h"
#include "TarotSchool.h"

namespace AppFeatures {

MainWindow::Features features()
{
    ReadingPlugins::registerAll();
    TarotSchool::registerWindows();

    MainWindow::Features f;
    f.showLayingTable = [](const QString &name) { LayingTable::showTable(name); };
    f.isGameReady = [](const QString &name) { return ReadingWindows::isRegistered(name); };
    f.showViewer = [] { RtfViewer::showViewer(); };
    f.showNamePrompt = [] { NamePrompt::showPrompt(); };
    f.showCrossPrompt = [] { CrossPrompt::showPrompt(); };
    f.showTarotSchool = [] { TarotSchool::showTarotSchool(); };
    return f;
}

bool showIntro()
{
    return false;
}

} // namespace AppFeatures

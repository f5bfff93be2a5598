#include "AppFeatures.h"

#include "CrossPrompt.h"
#include "LayingTable.h"
#include "Forms.h"
#include "NamePrompt.h"
#include "OwnCardsDialog.h"
#include "ReadingPlugins.h"
#include "ReadingWindows.h"
#include "RtfViewer.h"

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
    f.enterOwnCards = [] {
        OwnCardsDialog dialog(Forms::find(QStringLiteral("Startt")));
        dialog.exec();
    };
    return f;
}

bool showIntro()
{
    return false;
}

} // namespace AppFeatures

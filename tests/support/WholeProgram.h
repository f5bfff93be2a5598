#pragma once

// The whole program as the start-up leaves it, for tests that play through
// its real windows: a fresh working copy of the built card database, the
// built deck, the manual clock, and the main window with every feature,
// loaded and shown. Header-only; the test links mirelune_app.

#include "AppFeatures.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "Timing.h"
#include "WorkingCopy.h"

#include <QFile>
#include <QString>

namespace WholeProgram {

// The main window, or nullptr with the reason in `error`.
inline MainWindow *start(QString *error)
{
    gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
    QFile::remove(gDatabasePath); // a copy left by an earlier run may be of an older template
    if (WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, error)
        == WorkingCopy::Result::Failed)
        return nullptr;
    gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    Timing::setManualClock(true);
    auto *main = new MainWindow(AppFeatures::features());
    if (!main->load(error)) {
        delete main;
        return nullptr;
    }
    main->show();
    return main;
}

} // namespace WholeProgram

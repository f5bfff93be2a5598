#include "Startup.h"

#include "AppFeatures.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "WorkingCopy.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>

Q_LOGGING_CATEGORY(lcStartup, "mirelune.app.startup")

namespace {

QPointer<MainWindow> s_mainWindow;

int fail(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mirelune"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("startupError"));
    box.setInformativeText(QStringLiteral("Mirelune cannot start."));
    box.exec();
    return 1;
}

} // namespace

namespace Startup {

MainWindow *mainWindow()
{
    return s_mainWindow.data();
}

int Main()
{
    // 1. The user's data folder.
    const QString userFolder = ProgramPaths::userProgramFolder();
    if (userFolder.isEmpty())
        return fail(QStringLiteral("The system names no folder for your data, so Mirelune has nowhere to keep your copy of the card database."));

    // 2. The working copy, made once and never replaced.
    const QString workingCopy = userFolder + QStringLiteral("/tarot.db");
    QString error;
    if (WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), workingCopy, &error) == WorkingCopy::Result::Failed)
        return fail(error);

    // 3.-8. The program-wide values.
    gDatabasePath = workingCopy;
    SettingsStore settings;
    if (!settings.write(QString::fromLatin1(SettingsStore::Pfad), ProgramPaths::programFolder()))
        qCWarning(lcStartup) << "settings cannot be written:" << settings.filePath();
    gMusicOn = !settings.read(QString::fromLatin1(SettingsStore::Musikja)).isEmpty();
    gPlayerKind = settings.read(QString::fromLatin1(SettingsStore::Wavdat));
    settings.write(QString::fromLatin1(SettingsStore::Musakt), QString());
    gDeckFolder = settings.read(QString::fromLatin1(SettingsStore::Bilder));
    if (gDeckFolder.isEmpty())
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    while (gDeckFolder.size() > 1 && gDeckFolder.endsWith(QLatin1Char('/')))
        gDeckFolder.chop(1);

    // 9. The intro, or the main window straight away.
    const bool skipIntro = !settings.read(QString::fromLatin1(SettingsStore::Uvod)).isEmpty();

    auto *window = new MainWindow(AppFeatures::features());
    if (!window->load(&error)) {
        delete window;
        return fail(error);
    }
    s_mainWindow = window;
    if (skipIntro || !AppFeatures::showIntro())
        window->show();
    return 0;
}

} // namespace Startup

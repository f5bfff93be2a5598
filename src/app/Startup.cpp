#include "Startup.h"

#include "AppFeatures.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "SkyPicture.h"
#include "TarotDatabase.h"
#include "WorkingCopy.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QApplication>

#include <future>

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

    // The key derivation of the encrypted database and the decoding of the
    // sky take most of the start; both run while the window is being built.
    const QString password = settings.databasePassword();
    auto opening = std::async(std::launch::async, [password] {
        return gDatabase.open(gDatabasePath, password, TarotDatabase::Mode::ReadOnly);
    });
    const qreal dpr = qApp->devicePixelRatio();
    auto sky = std::async(std::launch::async, [dpr] {
        return SkyPicture::decode(ProgramPaths::programFile(QStringLiteral("nebo3.jpg")), dpr);
    });

    auto *window = new MainWindow(AppFeatures::features());
    opening.wait();
    if (!window->load(&error, sky.get())) {
        delete window;
        return fail(error);
    }
    s_mainWindow = window;
    if (skipIntro || !AppFeatures::showIntro(window))
        window->show();
    return 0;
}

} // namespace Startup

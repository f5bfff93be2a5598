#include "Startup.h"

#include "AppFeatures.h"
#include "DatabaseCheck.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "Timing.h"
#include "TarotDatabase.h"
#include "VerifiedCopyRecord.h"
#include "WorkingCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QApplication>

#include <future>

Q_LOGGING_CATEGORY(lcStartup, "mirelune.app.startup")
// How long the steps of the start took: QT_LOGGING_RULES="mirelune.app.startup.timing.debug=true".
Q_LOGGING_CATEGORY(lcStartupTiming, "mirelune.app.startup.timing", QtInfoMsg)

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

// Said once, at start: later writes fail as quietly as this one did.
void warnAboutSettings(const SettingsStore &settings)
{
    qCWarning(lcStartup).noquote() << settings.errorString();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mirelune"), settings.errorString(), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("settingsWarning"));
    box.setInformativeText(settings.isReadable()
                               ? QStringLiteral("Mirelune starts with your settings as they are, but changes you make to them will not be kept.")
                               : QStringLiteral("Mirelune starts with its default settings, and changes you make to them will not be kept."));
    box.exec();
}

// Lets the main window paint before the start goes on; the user's input
// waits until the program's event loop runs.
void waitForFirstPaint(const MainWindow *window)
{
    QElapsedTimer waited;
    waited.start();
    QTimer wake; // so that the wait below returns even when nothing happens
    wake.start(50);
    while (!window->hasPainted() && window->isVisible() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    // The paint is on the screen now; what it left to do afterwards (such as
    // the start-up benchmark's report) runs before the rest of the start.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

enum class Answer { StartFresh, Quit };

Answer offerFreshCopy(const QString &problem, const QString &aside)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mirelune"), problem);
    box.setObjectName(QStringLiteral("damagedDatabase"));
    box.setInformativeText(
        QStringLiteral("Mirelune can set this copy aside as \"%1\" (it is renamed, not deleted, so any notes you "
                       "added stay in it) and start again with a fresh copy of the card database.")
            .arg(QFileInfo(aside).fileName()));
    QPushButton *fresh = box.addButton(QStringLiteral("Set Aside and Start Fresh"), QMessageBox::AcceptRole);
    fresh->setObjectName(QStringLiteral("startFresh"));
    QPushButton *quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    quit->setObjectName(QStringLiteral("quit"));
    box.setDefaultButton(fresh);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == fresh ? Answer::StartFresh : Answer::Quit;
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
    const QString templatePath = ProgramPaths::programFile(QStringLiteral("tarot.db"));
    QString error;
    if (WorkingCopy::ensure(templatePath, workingCopy, &error) == WorkingCopy::Result::Failed)
        return fail(error);

    // 3.-8. The program-wide values.
    gDatabasePath = workingCopy;
    SettingsStore settings;
    gMusicOn = !settings.read(QString::fromLatin1(SettingsStore::Musikja)).isEmpty();
    gPlayerKind = settings.read(QString::fromLatin1(SettingsStore::Wavdat));
    Timing::setReducedMotion(!settings.read(QString::fromLatin1(SettingsStore::ReducedMotion)).isEmpty());
    // What the start writes into the settings is written once the window
    // stands (below): the first paint does not wait for the disk.
    const auto writeStartSettings = [&settings] {
        if (!settings.write(QString::fromLatin1(SettingsStore::Pfad), ProgramPaths::programFolder()))
            warnAboutSettings(settings);
        settings.write(QString::fromLatin1(SettingsStore::Musakt), QString());
    };
    gDeckFolder = settings.read(QString::fromLatin1(SettingsStore::Bilder));
    if (gDeckFolder.isEmpty())
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    while (gDeckFolder.size() > 1 && gDeckFolder.endsWith(QLatin1Char('/')))
        gDeckFolder.chop(1);

    // 9. The intro, or the main window straight away.
    const bool skipIntro = !settings.read(QString::fromLatin1(SettingsStore::Uvod)).isEmpty();

    // Without the intro, the check of the database (its key derivation above
    // all) starts once the window has painted, so that the paint and the
    // screen have the two cores of a small computer to themselves; the
    // settings are written meanwhile. The program takes input after the
    // check. A failure still ends the start with the same message, the window
    // taken away again. The intro shows only after the check, which then runs
    // while the window is being built.
    const QString password = settings.databasePassword();
    const bool ownPassword = password != SettingsStore::defaultDatabasePassword();
    const auto checkDatabase = [password, ownPassword] {
        const VerifiedCopyRecord record(VerifiedCopyRecord::defaultFile());
        return DatabaseCheck::open(gDatabase, gDatabasePath, password, ownPassword, &record);
    };
    std::future<DatabaseCheck> opening;
    if (!skipIntro)
        opening = std::async(std::launch::async, checkDatabase);
    QElapsedTimer clock;
    clock.start();
    auto *window = new MainWindow(AppFeatures::features());
    qCDebug(lcStartupTiming) << "window built in" << clock.elapsed() << "ms";
    if (skipIntro) {
        window->show();
        waitForFirstPaint(window);
        qCDebug(lcStartupTiming) << "painted after" << clock.elapsed() << "ms";
        opening = std::async(std::launch::async, checkDatabase);
    }
    writeStartSettings();

    DatabaseCheck check = opening.get();
    qCDebug(lcStartupTiming) << "database checked after" << clock.elapsed() << "ms";
    if (check.verdict() == DatabaseCheck::Verdict::Damaged) {
        // The damaged copy may hold the user's notes: it is renamed, and
        // comes back when no fresh copy can be made.
        const QString aside = WorkingCopy::asideName(gDatabasePath, QDate::currentDate());
        if (offerFreshCopy(check.problem(), aside) == Answer::Quit) {
            delete window;
            return 1;
        }
        if (!WorkingCopy::setAside(gDatabasePath, aside, &error)) {
            delete window;
            return fail(error);
        }
        if (WorkingCopy::ensure(templatePath, gDatabasePath, &error) == WorkingCopy::Result::Failed) {
            QString ignored;
            WorkingCopy::setAside(aside, gDatabasePath, &ignored);
            delete window;
            return fail(error);
        }
        qCInfo(lcStartup) << "damaged copy set aside as" << aside;
        check = checkDatabase();
    }
    if (!check.isSound()) {
        delete window;
        return fail(check.problem());
    }
    s_mainWindow = window;
    if (!skipIntro && !AppFeatures::showIntro(window))
        window->show();
    return 0;
}

} // namespace Startup

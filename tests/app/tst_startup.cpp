/*
 * Runs Startup::Main() from start to finish inside the test's own data and settings folders. It
 * covers the first run that copies the template card database, later runs that keep the user's
 * copy, how stored settings reach the program's globals, and each failure and recovery path. Every
 * test starts through runMain, which polls the visible message boxes on a timer, records their
 * texts and answers them, since Main() would otherwise wait in a modal dialog. init wipes the
 * user's program folder and settings file and points MIRELUNE_PROGRAM_DIR at the real program
 * folder. cleanup calls shutDown, so the next Main() begins with no windows and gDatabase closed.
 */
#include "CipherKey.h"
#include "Forms.h"
#include "FullDisk.h"
#include "InterruptedSave.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "StartPage.h"
#include "Startup.h"
#include "TarotDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <sqlite3.h>

// Start-up in the test's own data and configuration folders (see the test's
// environment): first run, later runs, settings, and every failure.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Folder holding the template tarot.db. It is read once here and put back into the environment
    // by init, because one failure row points the environment elsewhere.
    QString m_programDir;
    // Where Main() is expected to place the user's working copy of the card database.
    QString m_copy;
    // Main text of the last visible box the watcher saw, empty when none appeared; when several
    // boxes come up, only the last one is kept.
    QString m_shownError;
    QStringList m_boxes; // "objectName: text | informative text" of every box shown

    // Runs Main(), answering the boxes that come up: the offer of a fresh
    // copy with the button named `answer`, any other box with OK.
    int runMain(const QString &answer = QStringLiteral("quit"))
    {
        // Cleared first, so boxes from an earlier run in the same test cannot satisfy the checks
        // of this one.
        m_shownError.clear();
        m_boxes.clear();
        // The timer lives on this stack frame, so it stops when runMain returns; its lambda runs
        // inside whatever modal loop Main() opens.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                // Only visible boxes count; a box already answered is hidden by accept or a click,
                // so it is not recorded twice.
                if (!box || !box->isVisible())
                    continue;
                m_shownError = box->text();
                m_boxes << box->objectName() + QStringLiteral(": ") + box->text() + QStringLiteral(" | ") + box->informativeText();
                // Buttons are found by object name, so `answer` must match a button's objectName,
                // such as "startFresh" or "quit"; a box without such a button is accepted as with
                // OK.
                if (auto *button = box->findChild<QPushButton *>(answer))
                    button->click();
                else
                    box->accept();
            }
        });
        // Polled every 20 ms; starting the timer before Main() lets it fire from inside any dialog
        // Main() shows.
        watcher.start(20);
        return Startup::Main();
    }

    // Removes the windows without the exit path, whose request to end the
    // event loop would make every later dialog return at once.
    void shutDown()
    {
        // Deleting a null pointer does nothing, so this also holds after a Main() that failed
        // before making the window.
        delete Startup::mainWindow();
        Forms::UnloadAllForms();
        // Gives pending events, such as deferred deletions of the unloaded forms, a turn before
        // the database is closed.
        QTest::qWait(20);
        // Closed last, so every test starts with gDatabase closed; the failure tests rely on this
        // when they check that it stays closed.
        gDatabase.close();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_programDir = ProgramPaths::programFolder();
        m_copy = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        // Every test copies from the template, so a missing template stops the whole run here.
        QVERIFY(QFile::exists(m_programDir + QStringLiteral("/tarot.db")));
    }

    void init()
    {
        QFile::remove(ProgramPaths::userProgramFolder()); // a file left where the folder belongs
        // A stray file and a folder at the user's program path are both removed, so every test
        // begins as a first run.
        QDir(ProgramPaths::userProgramFolder()).removeRecursively();
        QFile::remove(SettingsStore::defaultFilePath());
        QDir(SettingsStore::defaultFilePath()).removeRecursively(); // a folder left where the file belongs
        Q_ASSERT(SettingsStore::defaultFilePath().contains(QLatin1String("test-home"))); // never the user's own
        // Set again before each test because the "no-template" row points it at an empty temporary
        // folder.
        qputenv("MIRELUNE_PROGRAM_DIR", m_programDir.toUtf8());
    }

    // Runs after every test function, including those that failed or returned early.
    void cleanup() { shutDown(); }

    void firstRunThenLaterRun()
    {
        // init removed the copy, so this start must create it from the template.
        QVERIFY(!QFile::exists(m_copy));
        QCOMPARE(runMain(), 0);
        QVERIFY(QFile::exists(m_copy));
        QCOMPARE(gDatabasePath, m_copy);
        QVERIFY(gDatabase.isOpen());
        QCOMPARE(gDatabase.path(), m_copy);
        // Row 1 of the template's "karten" table reads "The Magician"; finding it shows that the
        // copy was opened and holds the template's content.
        QCOMPARE(gDatabase.text(QStringLiteral("karten"), 1), QStringLiteral("The Magician"));
        // Without "uvod" the intro comes first; a click hands over to the main window.
        QWidget *intro = Forms::find(QStringLiteral("anima"));
        QVERIFY(intro && intro->isVisible());
        // The main window already exists, but it stays hidden while the intro form is up.
        QVERIFY(Startup::mainWindow() && !Startup::mainWindow()->isVisible());
        QTest::mouseClick(intro, Qt::LeftButton);
        QVERIFY(Startup::mainWindow()->isVisible());
        // The first start is expected to store the program folder under "pfad".
        QCOMPARE(SettingsStore().read(QStringLiteral("pfad")), m_programDir);
        // Closes gDatabase, so the copy can be opened directly below.
        shutDown();

        // The user's copy holds notes; the next start keeps it as it is.
        {
            // Opened in its own scope, so it is closed before the second Main() opens the same
            // file.
            TarotDatabase db;
            QVERIFY(db.open(m_copy, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadWrite));
            QVERIFY(db.writeKeywords(3, QStringLiteral("my own note")));
        }
        QCOMPARE(runMain(), 0);
        // Card 3's note must survive, which shows that a later start reuses the existing copy
        // instead of copying the template again.
        QCOMPARE(gDatabase.text(QStringLiteral("stichworter"), 3), QStringLiteral("my own note"));
    }

    void settingsIntoProgramValues_data()
    {
        QTest::addColumn<QString>("musikja");
        QTest::addColumn<QString>("wavdat");
        QTest::addColumn<QString>("bilder");
        QTest::addColumn<bool>("musicOn");
        QTest::addColumn<QString>("deckFolder"); // relative to the program folder when it starts with "~"
        // With all three values empty, music is off, the player kind is empty and the deck folder
        // becomes m_programDir + "/Bilder".
        QTest::newRow("all empty") << "" << "" << "" << false << "~/Bilder";
        QTest::newRow("music ja") << "ja" << "wave" << "" << true << "~/Bilder";
        // Any non-empty music value turns music on, and an absolute deck folder is used as given.
        QTest::newRow("any non-empty music value") << "1" << "cd" << "/decks/rws" << true << "/decks/rws";
        // A trailing slash is dropped: "/decks/rws/" becomes "/decks/rws".
        QTest::newRow("deck folder with trailing slash") << "" << "" << "/decks/rws/" << false << "/decks/rws";
    }
    void settingsIntoProgramValues()
    {
        QFETCH(QString, musikja);
        QFETCH(QString, wavdat);
        QFETCH(QString, bilder);
        QFETCH(bool, musicOn);
        QFETCH(QString, deckFolder);
        SettingsStore s;
        // Other tests spell these keys "musikja" and "Bilder"; together the tests expect keys to
        // match whatever their case.
        s.write(QStringLiteral("MUSIKJA"), musikja);
        s.write(QStringLiteral("wavdat"), wavdat);
        s.write(QStringLiteral("bilder"), bilder);
        s.write(QStringLiteral("musakt"), QStringLiteral("ja")); // left over from the last run
        s.write(QStringLiteral("uvod"), QStringLiteral("ja"));   // straight to the main window
        // Set to the opposite of the expected value, so the check below fails unless Main()
        // assigns gMusicOn itself.
        gMusicOn = !musicOn;
        QCOMPARE(runMain(), 0);
        QCOMPARE(gMusicOn, musicOn);
        QCOMPARE(gPlayerKind, wavdat);
        // Expands the leading "~" of the data column, so "~/Bilder" becomes m_programDir +
        // "/Bilder".
        if (deckFolder.startsWith(QLatin1Char('~')))
            deckFolder = m_programDir + deckFolder.mid(1);
        QCOMPARE(gDeckFolder, deckFolder);
        // Main() is expected to clear "musakt" at start.
        QCOMPARE(s.read(QStringLiteral("musakt")), QString());
    }

    void introOrMainWindow_data()
    {
        QTest::addColumn<QString>("uvod");
        QTest::newRow("with the intro") << "";
        QTest::newRow("direct start") << "ja";
    }
    void introOrMainWindow()
    {
        QFETCH(QString, uvod);
        SettingsStore().write(QStringLiteral("uvod"), uvod);
        QCOMPARE(runMain(), 0);
        // An empty "uvod" loads the "anima" form and keeps the main window hidden; any other value
        // skips the intro.
        QCOMPARE(Forms::isLoaded(QStringLiteral("anima")), uvod.isEmpty());
        QCOMPARE(Startup::mainWindow()->isVisible(), !uvod.isEmpty());
    }

    // Started straight away, the start page shows its prepared picture, and
    // the frame around it gets the sky when the page gives way to a game.
    void skyOfTheFrameComesWhenThePageGivesWay()
    {
        SettingsStore().write(QStringLiteral("uvod"), QStringLiteral("ja"));
        QCOMPARE(runMain(), 0);
        MainWindow *window = Startup::mainWindow();
        auto *page = window->findChild<StartPage *>(QStringLiteral("Picture1"));
        auto *frame = window->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        QVERIFY(page && frame && page->isVisible());
        QVERIFY(page->showsPreparedPicture());
        // No texture while the page is visible: the sky is set only when the page gives way.
        QVERIFY(frame->background().texture().isNull());
        page->hide();
        QVERIFY(!frame->background().texture().isNull());
    }

    // A deck folder that lacks "5.jpg": the intro says so and empties
    // "Bilder", and this start and the following use the standard deck.
    void deckWithoutFiveFallsBackToStandardDeck()
    {
        QTemporaryDir deck;
        // Faces 1 to 11 are written, all but 5, so the folder lacks only the file the check looks
        // for.
        for (int n = 1; n <= 11; ++n) {
            QImage face(60, 100, QImage::Format_RGB32);
            face.fill(Qt::darkCyan);
            if (n != 5)
                QVERIFY(face.save(deck.path() + u'/' + QString::number(n) + QStringLiteral(".jpg"), "JPG"));
        }
        SettingsStore().write(QStringLiteral("Bilder"), deck.path());
        QCOMPARE(runMain(), 0);
        // The message must name the missing file by its full path.
        QVERIFY2(m_shownError.contains(deck.path() + QStringLiteral("/5.jpg")), qPrintable(m_shownError));
        // The setting is cleared, which is why the second start below shows no box.
        QCOMPARE(SettingsStore().read(QStringLiteral("Bilder")), QString());
        QCOMPARE(gDeckFolder, m_programDir + QStringLiteral("/Bilder"));
        QVERIFY(Forms::isLoaded(QStringLiteral("anima")));
        shutDown();

        // Second start: no box, and still the standard deck, because "Bilder" is now empty.
        QCOMPARE(runMain(), 0);
        QCOMPARE(m_shownError, QString());
        QCOMPARE(gDeckFolder, m_programDir + QStringLiteral("/Bilder"));
    }

    void failuresTellTheUserAndEnd_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("template missing") << "no-template" << "is missing";
        QTest::newRow("copy cannot be made") << "blocked-folder" << "cannot be created";
        QTest::newRow("wrong password") << "password" << "password is wrong";
        QTest::newRow("working copy unreadable") << "copy-is-folder" << "cannot be read";
        QTest::newRow("working copy damaged") << "damaged" << "damaged";
    }
    void failuresTellTheUserAndEnd()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        // Made for every row but used only by "no-template"; it is removed when the test function
        // ends.
        QTemporaryDir emptyProgramDir;
        // The path each failure message must name, the user's copy unless a row changes it.
        QString namedFile = m_copy;
        if (fault == QLatin1String("no-template")) {
            qputenv("MIRELUNE_PROGRAM_DIR", emptyProgramDir.path().toUtf8());
            namedFile = emptyProgramDir.filePath(QStringLiteral("tarot.db"));
        } else if (fault == QLatin1String("blocked-folder")) {
            // Creates the parent folder, so the blocking file can be made where the user's program
            // folder belongs.
            QDir().mkpath(QFileInfo(ProgramPaths::userProgramFolder()).absolutePath());
            QFile blocker(ProgramPaths::userProgramFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
            namedFile = ProgramPaths::userProgramFolder();
        } else if (fault == QLatin1String("password")) {
            // A stored password that is not the key; the check below makes sure the message never
            // echoes it.
            SettingsStore().write(QStringLiteral("kennwort"), QStringLiteral("not-the-key"));
        } else if (fault == QLatin1String("copy-is-folder")) {
            // A folder at the copy's path: the copy exists but cannot be read as a file.
            QVERIFY(QDir().mkpath(m_copy));
        } else if (fault == QLatin1String("damaged")) {
            QDir().mkpath(ProgramPaths::userProgramFolder());
            QFile f(m_copy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4 KiB of one repeated byte, which is not a database file.
            f.write(QByteArray(4096, '\x5a'));
        }
        const int status = runMain();
        // Any non-zero status counts as a failed start.
        QVERIFY(status != 0);
        QVERIFY2(m_shownError.contains(expectedWords), qPrintable(m_shownError));
        // The path is compared in native separator form, the form the user is shown.
        QVERIFY2(m_shownError.contains(QDir::toNativeSeparators(namedFile)), qPrintable(m_shownError));
        QVERIFY(!m_shownError.contains(QLatin1String("not-the-key")));
        // A failed start leaves neither a main window nor an open database.
        QVERIFY(!Startup::mainWindow());
        QVERIFY(!gDatabase.isOpen());
    }

    // A copy that opens but is no card database, or does not open at all: the
    // user is told what happened and may start again from the template, the
    // damaged copy kept under another name.
    void damagedCopyCanBeSetAside_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("0 bytes, start fresh") << "empty" << "startFresh" << "is empty (0 bytes)";
        QTest::newRow("zeroed, start fresh") << "zeroed" << "startFresh" << "holds nothing but zeros";
        QTest::newRow("foreign database, start fresh") << "foreign" << "startFresh" << "database of another kind";
        QTest::newRow("a table missing, start fresh") << "no-table" << "startFresh" << "the table \"tag1\" is missing";
        // The 0-byte copy has beside it a journal from another copy of the database; starting
        // fresh must move that journal aside with the copy.
        QTest::newRow("0 bytes with a journal, start fresh") << "empty-journal" << "startFresh" << "is empty (0 bytes)";
        // The "quit" rows check that declining the offer leaves the damaged file untouched.
        QTest::newRow("0 bytes, quit") << "empty" << "quit" << "is empty (0 bytes)";
        QTest::newRow("foreign database, quit") << "foreign" << "quit" << "database of another kind";
    }
    void damagedCopyCanBeSetAside()
    {
        QFETCH(QString, fault);
        QFETCH(QString, answer);
        QFETCH(QString, expectedWords);
        QVERIFY(QDir().mkpath(ProgramPaths::userProgramFolder()));
        // For "foreign", this plain SQLite file with only a "karten" table is the damaged copy;
        // "no-table" replaces it just below.
        if (fault == QLatin1String("foreign") || fault == QLatin1String("no-table")) {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(m_copy).constData(), &db), SQLITE_OK);
            sqlite3_exec(db, "CREATE TABLE karten (id INTEGER, Karten TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        if (fault == QLatin1String("no-table")) {
            // A copy of the right kind whose "tag1" is gone: the template less one table.
            QVERIFY(QFile::remove(m_copy));
            QVERIFY(QFile::copy(m_programDir + QStringLiteral("/tarot.db"), m_copy));
            // QFile::copy keeps the source's permissions, so owner write is granted before SQLite
            // changes the file.
            QFile::setPermissions(m_copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(m_copy).constData(), &db), SQLITE_OK);
            applyCipherKey(db, SettingsStore::defaultDatabasePassword());
            QCOMPARE(sqlite3_exec(db, "DROP TABLE tag1", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        {
            // Opening in ReadWrite creates the 0-byte file for the "empty" rows; "zeroed" then
            // writes 64 KiB of zeros into it.
            QFile f(m_copy);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (fault == QLatin1String("zeroed"))
                f.write(QByteArray(64 * 1024, '\0'));
        }
        // Bytes of the damaged copy before the start; later they are compared with the copy (quit)
        // or with the set-aside file (start fresh).
        const QByteArray damaged = [&] {
            QFile f(m_copy);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The journal of a save in another copy of the card database: played
        // into the fresh copy, it would spoil it.
        QByteArray journal;
        if (fault == QLatin1String("empty-journal")) {
            QTemporaryDir elsewhere;
            const QString other = elsewhere.filePath(QStringLiteral("tarot.db"));
            QVERIFY(QFile::copy(m_programDir + QStringLiteral("/tarot.db"), other));
            QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // An interrupted save of card 5 in the other copy, with a 4000-character note; its
            // journal is then placed beside the user's 0-byte copy.
            journal = InterruptedSave::make(other, SettingsStore::defaultDatabasePassword(), 5, QString(4000, u'j')).journal;
            QVERIFY(!journal.isEmpty());
            QFile f(m_copy + QStringLiteral("-journal"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(journal);
        }

        const int status = runMain(answer);
        // Exactly one box, the damage report; nothing else appears after it is answered.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.first().startsWith(QStringLiteral("damagedDatabase: Your copy of the card database \"%1\" ")
                                                .arg(QDir::toNativeSeparators(m_copy))),
                 qPrintable(m_boxes.first()));
        QVERIFY2(m_boxes.first().contains(expectedWords), qPrintable(m_boxes.first()));
        // The name the set-aside copy is expected to take: "tarot-damaged-", today's ISO date,
        // then ".db".
        const QString aside = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot-damaged-")
            + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".db");
        QVERIFY2(m_boxes.first().contains(QFileInfo(aside).fileName()), qPrintable(m_boxes.first()));
        auto bytesOf = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };

        // Declining ends the start with an error status and leaves the damaged copy as it was, not
        // renamed.
        if (answer == QLatin1String("quit")) {
            QVERIFY(status != 0);
            QVERIFY(!Startup::mainWindow());
            QCOMPARE(bytesOf(m_copy), damaged);
            QVERIFY(!QFile::exists(aside));
            return;
        }
        QCOMPARE(status, 0);
        QCOMPARE(bytesOf(aside), damaged); // renamed, not deleted
        if (!journal.isEmpty()) {
            // The journal moves with the copy it was found beside, and none stays beside the fresh
            // copy.
            QCOMPARE(bytesOf(aside + QStringLiteral("-journal")), journal); // with its journal
            QVERIFY(!QFile::exists(m_copy + QStringLiteral("-journal")));
        }
        // The fresh copy made from the template is open at the usual path.
        QVERIFY(gDatabase.isOpen());
        QCOMPARE(gDatabase.path(), m_copy);
        QCOMPARE(gDatabase.text(QStringLiteral("karten"), 1), QStringLiteral("The Magician"));
        // On screen: the main window, or the intro that shows it.
        QVERIFY(Startup::mainWindow()
                && (Startup::mainWindow()->isVisible() || Forms::isLoaded(QStringLiteral("anima"))));
    }

    // What a note save cut short leaves beside the copy: the program starts,
    // the note is as before or as after the save, and nothing is called
    // damaged. A journal beside no copy is set aside before a fresh copy is
    // made, so that it is not played into it.
    void leftoverJournalsAtStart_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<QString>("note"); // "before", "after", or "template"
        QTest::newRow("whole journal, the copy's pages not yet written") << "hot-before" << "before";
        QTest::newRow("whole journal, the copy's pages written") << "hot-after" << "before";
        QTest::newRow("stale journal of a finished save, its header cleared") << "stale" << "after";
        QTest::newRow("stale journal, empty") << "empty" << "after";
        QTest::newRow("orphan journal, beside no copy") << "orphan" << "template";
    }
    void leftoverJournalsAtStart()
    {
        QFETCH(QString, leftover);
        QFETCH(QString, note);
        const QString key = SettingsStore::defaultDatabasePassword();
        const QString journal = m_copy + QStringLiteral("-journal");
        // Notes of different lengths, so "before", "after" and the template's note cannot be
        // mistaken for one another.
        const QString before = QStringLiteral("Before: ") + QString(3000, u'b');
        const QString after = QStringLiteral("After: ") + QString(5000, u'a');
        QVERIFY(QDir().mkpath(ProgramPaths::userProgramFolder()));
        QVERIFY(QFile::copy(m_programDir + QStringLiteral("/tarot.db"), m_copy));
        // QFile::copy keeps the template's permissions, so owner write is granted before the copy
        // is changed.
        QFile::setPermissions(m_copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            TarotDatabase db;
            QVERIFY(db.open(m_copy, key, TarotDatabase::Mode::ReadWrite));
            QVERIFY(db.writeKeywords(3, before));
        }
        // Gives the copy's bytes before and after a save of card 3 with the "after" note, together
        // with the journal that save leaves.
        const InterruptedSave save = InterruptedSave::make(m_copy, key, 3, after);
        QVERIFY(save.isValid());
        QByteArray journalBytes = save.journal;
        if (leftover == QLatin1String("stale"))
            journalBytes.replace(0, 28, QByteArray(28, '\0')); // as a finished save clears it
        if (leftover == QLatin1String("empty"))
            journalBytes.clear();
        auto writeFile = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        };
        // For "orphan" only the journal remains, with no copy beside it.
        if (leftover == QLatin1String("orphan"))
            QVERIFY(QFile::remove(m_copy));
        else
            QVERIFY(writeFile(m_copy, leftover == QLatin1String("hot-before") ? save.before : save.after));
        QVERIFY(writeFile(journal, journalBytes));
        SettingsStore().write(QStringLiteral("uvod"), QStringLiteral("ja"));

        QCOMPARE(runMain(), 0);
        // No box at all: none of these leftovers counts as damage.
        QCOMPARE(m_boxes, QStringList());
        QVERIFY(gDatabase.isOpen());
        QString expected = note == QLatin1String("before") ? before : after;
        // For the orphan, the fresh copy comes from the template, so the expected note is read
        // from the template itself.
        if (note == QLatin1String("template")) {
            TarotDatabase original;
            QVERIFY(original.open(m_programDir + QStringLiteral("/tarot.db"), key, TarotDatabase::Mode::ReadOnly));
            expected = original.text(QStringLiteral("stichworter"), 3);
        }
        QCOMPARE(gDatabase.text(QStringLiteral("stichworter"), 3), expected);
        if (leftover.startsWith(QLatin1String("hot")))
            QVERIFY(!QFile::exists(journal)); // undone, and gone
        if (leftover == QLatin1String("orphan")) {
            QVERIFY(!QFile::exists(journal));
            // The journal is expected under "tarot-leftover-", today's ISO date, then
            // ".db-journal", with its bytes unchanged.
            const QString aside = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot-leftover-")
                + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".db-journal");
            QFile kept(aside);
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(aside));
            QCOMPARE(kept.readAll(), journalBytes);
        }
    }

    // Settings that cannot be kept are said once, and the program still starts.
    void settingsTroubleIsSaidOnceAtStart_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expectedWords");
        QTest::addColumn<QString>("consequence");
        QTest::newRow("full disk") << "full" << "cannot be written: the disk is full"
                                   << "starts with your settings as they are, but changes you make to them will not be kept";
        QTest::newRow("not readable") << "folder" << "cannot be read (there is a folder of that name)"
                                      << "starts with its default settings, and changes you make to them will not be kept";
    }
    void settingsTroubleIsSaidOnceAtStart()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        QFETCH(QString, consequence);
        const QString path = SettingsStore::defaultFilePath();
        // A non-empty "uvod" skips the intro, "musikja" should turn music on (checked below), and
        // "musakt" is a value that an earlier test shows Main() clears at start.
        const QByteArray settings = "[Options]\nuvod=Pl3eZ\nmusikja=ja\nwavdat=wave\nmusakt=ja\n";
        std::optional<FullDisk> disk;
        if (fault == QLatin1String("full")) {
            // The file is written before fill(), so it exists with this content and only later
            // writes run out of room.
            disk.emplace(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
            f.close();
            disk->fill();
        } else {
            // A folder where the settings file belongs, so the file can neither be read nor
            // written.
            QVERIFY(QDir().mkpath(path));
        }

        QCOMPARE(runMain(), 0);
        // Exactly one box: the trouble is reported once.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.first().startsWith(QStringLiteral("settingsWarning: Your settings file \"%1\" ")
                                                .arg(QDir::toNativeSeparators(path))),
                 qPrintable(m_boxes.first()));
        QVERIFY2(m_boxes.first().contains(expectedWords), qPrintable(m_boxes.first()));
        QVERIFY2(m_boxes.first().contains(consequence), qPrintable(m_boxes.first()));
        // On screen: the main window, or the intro that shows it.
        QVERIFY(Startup::mainWindow()
                && (Startup::mainWindow()->isVisible() || Forms::isLoaded(QStringLiteral("anima"))));
        if (fault == QLatin1String("full")) {
            QCOMPARE(gMusicOn, true); // the settings were read all the same
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The file keeps its old bytes; the failed write did not touch it.
            QCOMPARE(f.readAll(), settings);
        }
    }
};

// Because QApplication is included, QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

#include "Forms.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TarotDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Start-up in the test's own data and configuration folders (see the test's
// environment): first run, later runs, settings, and every failure.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    QString m_programDir;
    QString m_copy;
    QString m_shownError;

    // Runs Main(), answering an error box if one comes up.
    int runMain()
    {
        m_shownError.clear();
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible()) {
                    m_shownError = box->text();
                    box->accept();
                }
            }
        });
        watcher.start(20);
        return Startup::Main();
    }

    // Removes the windows without the exit path, whose request to end the
    // event loop would make every later dialog return at once.
    void shutDown()
    {
        delete Startup::mainWindow();
        Forms::UnloadAllForms();
        QTest::qWait(20);
        gDatabase.close();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_programDir = ProgramPaths::programFolder();
        m_copy = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QVERIFY(QFile::exists(m_programDir + QStringLiteral("/tarot.db")));
    }

    void init()
    {
        QFile::remove(ProgramPaths::userProgramFolder()); // a file left where the folder belongs
        QDir(ProgramPaths::userProgramFolder()).removeRecursively();
        QFile::remove(SettingsStore::defaultFilePath());
        Q_ASSERT(SettingsStore::defaultFilePath().contains(QLatin1String("test-home"))); // never the user's own
        qputenv("MIRELUNE_PROGRAM_DIR", m_programDir.toUtf8());
    }

    void cleanup() { shutDown(); }

    void firstRunThenLaterRun()
    {
        QVERIFY(!QFile::exists(m_copy));
        QCOMPARE(runMain(), 0);
        QVERIFY(QFile::exists(m_copy));
        QCOMPARE(gDatabasePath, m_copy);
        QVERIFY(gDatabase.isOpen());
        QCOMPARE(gDatabase.path(), m_copy);
        QCOMPARE(gDatabase.text(QStringLiteral("karten"), 1), QStringLiteral("The Magician"));
        // Without "uvod" the intro comes first; a click hands over to the main window.
        QWidget *intro = Forms::find(QStringLiteral("anima"));
        QVERIFY(intro && intro->isVisible());
        QVERIFY(Startup::mainWindow() && !Startup::mainWindow()->isVisible());
        QTest::mouseClick(intro, Qt::LeftButton);
        QVERIFY(Startup::mainWindow()->isVisible());
        QCOMPARE(SettingsStore().read(QStringLiteral("pfad")), m_programDir);
        shutDown();

        // The user's copy holds notes; the next start keeps it as it is.
        {
            TarotDatabase db;
            QVERIFY(db.open(m_copy, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadWrite));
            QVERIFY(db.writeKeywords(3, QStringLiteral("my own note")));
        }
        QCOMPARE(runMain(), 0);
        QCOMPARE(gDatabase.text(QStringLiteral("stichworter"), 3), QStringLiteral("my own note"));
    }

    void settingsIntoProgramValues_data()
    {
        QTest::addColumn<QString>("musikja");
        QTest::addColumn<QString>("wavdat");
        QTest::addColumn<QString>("bilder");
        QTest::addColumn<bool>("musicOn");
        QTest::addColumn<QString>("deckFolder"); // relative to the program folder when it starts with "~"
        QTest::newRow("all empty") << "" << "" << "" << false << "~/Bilder";
        QTest::newRow("music ja") << "ja" << "wave" << "" << true << "~/Bilder";
        QTest::newRow("any non-empty music value") << "1" << "cd" << "/decks/rws" << true << "/decks/rws";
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
        s.write(QStringLiteral("MUSIKJA"), musikja);
        s.write(QStringLiteral("wavdat"), wavdat);
        s.write(QStringLiteral("bilder"), bilder);
        s.write(QStringLiteral("musakt"), QStringLiteral("ja")); // left over from the last run
        s.write(QStringLiteral("uvod"), QStringLiteral("ja"));   // straight to the main window
        gMusicOn = !musicOn;
        QCOMPARE(runMain(), 0);
        QCOMPARE(gMusicOn, musicOn);
        QCOMPARE(gPlayerKind, wavdat);
        if (deckFolder.startsWith(QLatin1Char('~')))
            deckFolder = m_programDir + deckFolder.mid(1);
        QCOMPARE(gDeckFolder, deckFolder);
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
        QCOMPARE(Forms::isLoaded(QStringLiteral("anima")), uvod.isEmpty());
        QCOMPARE(Startup::mainWindow()->isVisible(), !uvod.isEmpty());
    }

    // A deck folder that lacks "5.jpg": the intro says so and empties
    // "Bilder", and this start and the following use the standard deck.
    void deckWithoutFiveFallsBackToStandardDeck()
    {
        QTemporaryDir deck;
        for (int n = 1; n <= 11; ++n) {
            QImage face(60, 100, QImage::Format_RGB32);
            face.fill(Qt::darkCyan);
            if (n != 5)
                QVERIFY(face.save(deck.path() + u'/' + QString::number(n) + QStringLiteral(".jpg"), "JPG"));
        }
        SettingsStore().write(QStringLiteral("Bilder"), deck.path());
        QCOMPARE(runMain(), 0);
        QVERIFY2(m_shownError.contains(deck.path() + QStringLiteral("/5.jpg")), qPrintable(m_shownError));
        QCOMPARE(SettingsStore().read(QStringLiteral("Bilder")), QString());
        QCOMPARE(gDeckFolder, m_programDir + QStringLiteral("/Bilder"));
        QVERIFY(Forms::isLoaded(QStringLiteral("anima")));
        shutDown();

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
        QTemporaryDir emptyProgramDir;
        QString namedFile = m_copy;
        if (fault == QLatin1String("no-template")) {
            qputenv("MIRELUNE_PROGRAM_DIR", emptyProgramDir.path().toUtf8());
            namedFile = emptyProgramDir.filePath(QStringLiteral("tarot.db"));
        } else if (fault == QLatin1String("blocked-folder")) {
            QDir().mkpath(QFileInfo(ProgramPaths::userProgramFolder()).absolutePath());
            QFile blocker(ProgramPaths::userProgramFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
            namedFile = ProgramPaths::userProgramFolder();
        } else if (fault == QLatin1String("password")) {
            SettingsStore().write(QStringLiteral("kennwort"), QStringLiteral("not-the-key"));
        } else if (fault == QLatin1String("copy-is-folder")) {
            QVERIFY(QDir().mkpath(m_copy));
        } else if (fault == QLatin1String("damaged")) {
            QDir().mkpath(ProgramPaths::userProgramFolder());
            QFile f(m_copy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x5a'));
        }
        const int status = runMain();
        QVERIFY(status != 0);
        QVERIFY2(m_shownError.contains(expectedWords), qPrintable(m_shownError));
        QVERIFY2(m_shownError.contains(QDir::toNativeSeparators(namedFile)), qPrintable(m_shownError));
        QVERIFY(!m_shownError.contains(QLatin1String("not-the-key")));
        QVERIFY(!Startup::mainWindow());
        QVERIFY(!gDatabase.isOpen());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

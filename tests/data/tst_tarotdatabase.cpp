/*
 * Tests TarotDatabase against a small encrypted SQLite file that initTestCase builds once in a
 * temporary folder, keyed with SettingsStore's default password. Every test opens that one file
 * with its own TarotDatabase, and Qt Test runs the slots in the order they are declared.
 * readOnlyAndReadWriteAtOnce changes row 5 of stichworter for good, so the slots that come after
 * it see that note. Each _data slot feeds its namesake one row at a time. The failure tests build
 * their faulty file or folder beside the fixture and check the message's cause, its path and that
 * the password never appears.
 */
#include "CipherKey.h"
#include "FullDisk.h"
#include "OrdinaryUser.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sqlite3.h>

namespace {

// Builds a small encrypted database like the program's template.
bool makeFixture(const QString &path, const QString &password)
{
    sqlite3 *db = nullptr;
    // The path goes through QFile::encodeName so it reaches SQLite in the local file-name
    // encoding.
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // The cipher key is set right after opening and before the script runs, so the tables are
    // created on the keyed connection.
    applyCipherKey(db, password);
    // The whole script is one transaction, and sqlite3_exec stops at the first statement that
    // fails. COMMIT is then never reached, and closing the connection rolls back whatever was
    // begun.
    QByteArray sql = "BEGIN;"
                     "CREATE TABLE karten (id INTEGER PRIMARY KEY, Karten TEXT NOT NULL);"
                     "CREATE TABLE stichworter (id INTEGER PRIMARY KEY, stichworter TEXT NOT NULL);"
                     "CREATE TABLE tag1 (id INTEGER PRIMARY KEY, Tag1 TEXT NOT NULL);";
    // stichworter gets 82 rows while karten and tag1 get 78. That gives the tests rows 79 to 82 to
    // read in stichworter while karten's row 79 stays absent.
    for (int i = 1; i <= 82; ++i) {
        // Each row's text ends in its own id, so the expected value follows from the number: row
        // 80 holds "keywords 80".
        sql += QStringLiteral("INSERT INTO stichworter VALUES (%1, 'keywords %1');").arg(i).toUtf8();
        if (i <= 78) {
            sql += QStringLiteral("INSERT INTO karten VALUES (%1, 'card %1');").arg(i).toUtf8();
            sql += QStringLiteral("INSERT INTO tag1 VALUES (%1, 'day %1');").arg(i).toUtf8();
        }
    }
    sql += "COMMIT;";
    // Only the result of the whole script counts; a single failed statement makes the fixture
    // fail.
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

class TestTarotDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The folder lives as long as the test object, so the fixture and every fault file made
        // later vanish with it.
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("tarot.db"));
        QVERIFY(makeFixture(m_path, SettingsStore::defaultDatabasePassword()));
    }

    // Rows are addressed by their 1-based id. Row 0, row 79 of karten, an unknown table and a
    // statement posing as a table name all give an empty string rather than an error. Table names
    // match regardless of case, as "TAG1" shows.
    void readsByPosition_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("card 1 is row 1") << "karten" << 1 << "card 1";
        QTest::newRow("card 78 is row 78") << "karten" << 78 << "card 78";
        QTest::newRow("table name in other case") << "TAG1" << 78 << "day 78";
        QTest::newRow("about tarot") << "stichworter" << 80 << "keywords 80";
        QTest::newRow("about the program") << "stichworter" << 82 << "keywords 82";
        QTest::newRow("beyond the last row") << "karten" << 79 << "";
        QTest::newRow("row 0") << "karten" << 0 << "";
        QTest::newRow("missing table") << "kelt1" << 1 << "";
        QTest::newRow("injection as table name") << "karten; DROP TABLE karten" << 1 << "";
    }
    void readsByPosition()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QString, expected);
        TarotDatabase db;
        QVERIFY2(db.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly), qPrintable(db.errorString()));
        QCOMPARE(db.text(table, row), expected);
        // Checked after every row, including the injection row: karten still holding 78 rows shows
        // that nothing was dropped.
        QCOMPARE(db.rowCount(QStringLiteral("karten")), 78);
    }

    // Table names go into SQL text, so only plain identifiers pass.
    void tableNamesArePlainIdentifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters") << "karten" << true;
        QTest::newRow("letters and digit") << "tag1" << true;
        QTest::newRow("underscore inside") << "own_cards_2" << true;
        // The limit is exactly 64 characters: 64 passes and 65 fails.
        QTest::newRow("64 characters") << QString(64, u'a') << true;
        QTest::newRow("65 characters") << QString(65, u'a') << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit first") << "1tag" << false;
        QTest::newRow("underscore first") << "_tag" << false;
        // Only ASCII letters, digits and inner underscores pass, and the first character must be a
        // letter.
        QTest::newRow("non-ASCII letter") << QStringLiteral("k\u00e4rten") << false;
        QTest::newRow("space") << "tag 1" << false;
        QTest::newRow("quote") << "tag\"1" << false;
        QTest::newRow("statement") << "karten; DROP TABLE karten" << false;
    }
    void tableNamesArePlainIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(TarotDatabase::isValidTableName(name), valid);
    }

    void keywordLookupFindsExactlyOneRow_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("rows");
        QTest::newRow("first") << 1 << 1;
        QTest::newRow("last") << 78 << 1;
        // Card 83 lies past stichworter's last row (82), and -1 lies before its first, so neither
        // finds a row.
        QTest::newRow("none") << 83 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void keywordLookupFindsExactlyOneRow()
    {
        QFETCH(int, card);
        QFETCH(int, rows);
        TarotDatabase db;
        QVERIFY(db.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        const QStringList found = db.keywordsOfCard(card);
        QCOMPARE(found.size(), rows);
        // The text is only compared when a row is expected; for 0 rows, first() would have nothing
        // to return.
        if (rows)
            QCOMPARE(found.first(), QStringLiteral("keywords %1").arg(card));
    }

    void readOnlyAndReadWriteAtOnce()
    {
        TarotDatabase shared;
        TarotDatabase school;
        QVERIFY(shared.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        QVERIFY(school.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadWrite));
        QVERIFY(shared.isOpen() && school.isOpen());

        // The note mixes a newline, both kinds of quote, a non-ASCII character and SQL-like text.
        // Reading back exactly the same string shows it reached the file unchanged.
        const QString note = QStringLiteral("keywords 5\nMy note: it's \"mine\" \u2728; DROP TABLE x;--");
        QVERIFY(school.writeKeywords(5, note));
        // The read-only connection sees the note at once, and cannot write.
        QCOMPARE(shared.text(QStringLiteral("stichworter"), 5), note);
        QCOMPARE(shared.keywordsOfCard(5), QStringList{note});
        // A write through the read-only connection must fail and leave row 6 with its fixture
        // text.
        QVERIFY(!shared.writeKeywords(6, QStringLiteral("lost")));
        QCOMPARE(shared.text(QStringLiteral("stichworter"), 6), QStringLiteral("keywords 6"));

        // Both connections are closed, so the new one below reads the value from the file itself.
        school.close();
        shared.close();
        // Still there after a restart.
        TarotDatabase again;
        QVERIFY(again.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        QCOMPARE(again.text(QStringLiteral("stichworter"), 5), note);
    }

    void closeEndsReads()
    {
        TarotDatabase db;
        QVERIFY(db.open(m_path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        db.close();
        QVERIFY(!db.isOpen());
        // After close, text gives an empty string rather than a value left over from the open
        // connection.
        QCOMPARE(db.text(QStringLiteral("karten"), 1), QString());
    }

    void failuresNameFileAndCause_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("missing file") << "missing" << "does not exist";
        QTest::newRow("wrong password") << "password" << "password is wrong";
        QTest::newRow("not a database") << "garbage" << "password is wrong or the file is damaged";
        QTest::newRow("a folder") << "folder" << "cannot be read";
    }
    void failuresNameFileAndCause()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        QString path = m_path;
        QString password = SettingsStore::defaultDatabasePassword();
        if (fault == QLatin1String("missing"))
            path = m_dir.filePath(QStringLiteral("nothing.db"));
        if (fault == QLatin1String("password"))
            password = QStringLiteral("Zq9xK");
        if (fault == QLatin1String("garbage")) {
            path = m_dir.filePath(QStringLiteral("garbage.db"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' carry no database header. The expected message therefore names
            // both a wrong password and a damaged file.
            f.write(QByteArray(8192, 'x'));
        }
        if (fault == QLatin1String("folder")) {
            path = m_dir.filePath(QStringLiteral("folder.db"));
            // A folder under a database file name, so opening finds a path that exists but cannot
            // be read as a file.
            QVERIFY(QDir().mkpath(path));
        }
        TarotDatabase db;
        QVERIFY(!db.open(path, password, TarotDatabase::Mode::ReadOnly));
        QVERIFY(!db.isOpen());
        QVERIFY2(db.errorString().contains(expectedWords), qPrintable(db.errorString()));
        QVERIFY2(db.errorString().contains(path), qPrintable(db.errorString()));
        // Both message checks must hold together: the file path is named, the password is not.
        QVERIFY(!db.errorString().contains(password)); // the password is never shown
    }

    // A note that cannot be saved is explained in plain words, with what to
    // do; the database engine's own wording never reaches the user.
    void failedSaveSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("the copy is read-only") << "read-only-file" << "is read-only. Allow yourself to write to it";
        QTest::newRow("its folder is read-only") << "read-only-folder"
                                                 << "Mirelune is not allowed to create files in the folder";
        QTest::newRow("the disk is full") << "full" << "the disk is full. Make room on it, then try again.";
    }
    void failedSaveSaysWhatToDo()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        const QString folder = m_dir.filePath(fault);
        const QString path = folder + QStringLiteral("/tarot.db");
        // The full-disk case is skipped unless FullDisk reports a mount, which its skip message
        // says needs root.
        std::optional<FullDisk> disk;
        if (fault == QLatin1String("full")) {
            // FullDisk is set up on the folder before the folder and the copy are made.
            disk.emplace(folder);
            if (!disk->isMounted())
                QSKIP("a full disk needs a file system of its own (run as root)");
        }
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_path, path));
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("full")) {
            // The disk is filled only after the copy is in place. Opening still works, and the
            // write is the step that runs out of room.
            disk->fill();
        } else {
            if (fault == QLatin1String("read-only-file"))
                QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
            else
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // The test goes on only if isInEffect confirms that the read-only permissions now
            // apply to these three paths.
            user.emplace(QStringList{m_dir.path(), folder, path});
            QVERIFY(user->isInEffect());
        }
        TarotDatabase db;
        QVERIFY2(db.open(path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadWrite), qPrintable(db.errorString()));
        // The note is 2007 characters long, far larger than any fixture row.
        QVERIFY(!db.writeKeywords(4, QStringLiteral("a note ") + QString(2000, u'n')));
        const QString message = db.errorString();
        db.close();
        // The user is reset and write permission is given back, so the temporary folder can be
        // removed at the end.
        user.reset();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(message.startsWith(QStringLiteral("The note could not be saved: ")), qPrintable(message));
        QVERIFY2(message.contains(expectedWords), qPrintable(message));
        // None of these SQLite error texts may reach the message shown to the user.
        for (const char *engine : {"readonly database", "unable to open", "database or disk is full", "SQL logic error",
                                   "disk I/O error"})
            QVERIFY2(!message.contains(QLatin1String(engine)), qPrintable(message));
        // Reopening read-only and finding row 4 unchanged shows the failed save left nothing
        // half-written.
        QVERIFY(db.open(path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        QCOMPARE(db.text(QStringLiteral("stichworter"), 4), QStringLiteral("keywords 4"));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestTarotDatabase)
#include "tst_tarotdatabase.moc"

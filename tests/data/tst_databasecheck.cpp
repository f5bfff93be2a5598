// The start's check of the user's copy of the card database, on copies of the
// program's own template spoilt in the ways a disk, a crash or a user spoils them.

#include "CipherKey.h"
#include "DatabaseCheck.h"
#include "InterruptedSave.h"
#include "OrdinaryUser.h"
#include "ProgramPaths.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "VerifiedCopyRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// sqlite3_open creates the file if it is absent. The key is applied only for a non-empty password,
// which is how the "foreign" fault writes a plain database. The handle is closed on every path,
// and the result is true only if both the open and the statement succeed.
bool execute(const QString &path, const QString &password, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    if (ok && !password.isEmpty())
        applyCipherKey(db, password);
    ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Where the first page of a table lies in the file: counting its rows reads it.
qint64 offsetOfTable(const QString &path, const QString &password, const char *table)
{
    // The result stays -1 unless the open, the root-page lookup and the page-size lookup all
    // succeed.
    sqlite3 *db = nullptr;
    qint64 offset = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        applyCipherKey(db, password);
        // Gives the first column of the first row as a number, or -1 when the statement fails or
        // yields no row.
        auto number = [db](const QByteArray &sql) {
            sqlite3_stmt *stmt = nullptr;
            qint64 value = -1;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                value = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return value;
        };
        const qint64 root = number(QByteArray("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'");
        const qint64 pageSize = number("PRAGMA page_size");
        if (root > 0 && pageSize > 0)
            offset = (root - 1) * pageSize;
    }
    sqlite3_close(db);
    return offset;
}

// A number the database gives for `sql`, such as its page size; -1 when it gives none.
qint64 numberOf(const QString &path, const QString &password, const char *sql)
{
    sqlite3 *db = nullptr;
    qint64 value = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        applyCipherKey(db, password);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    // A failing QVERIFY here only returns from this helper; callers find the failure with
    // QTest::currentTestFailed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Spoils the copy at `path` in the way `fault` names; "password" spoils the
// password the check is given instead.
void spoil(const QString &path, const QString &fault, QString *password)
{
    // The default password the settings give, under which the template and its copies are
    // encrypted.
    const QString key = SettingsStore::defaultDatabasePassword();
    // The size is read before any change: it sets the length of the zeroed and garbage overwrites
    // and the point where "cut" ends the file.
    const qint64 size = QFileInfo(path).size();
    if (fault == QLatin1String("empty"))
        QVERIFY(QFile::resize(path, 0));
    if (fault == QLatin1String("zeroed"))
        overwrite(path, 0, QByteArray(size, '\0'));
    if (fault == QLatin1String("foreign")) {
        // The copy is replaced by a new, unencrypted database whose only table bears the name of a
        // real one.
        QVERIFY(QFile::remove(path));
        QVERIFY(execute(path, QString(), "CREATE TABLE karten (id INTEGER, Karten TEXT)"));
    }
    if (fault == QLatin1String("cut"))
        QVERIFY(QFile::resize(path, size - 1000));
    if (fault == QLatin1String("garbage"))
        overwrite(path, 0, QByteArray(size, 'x'));
    if (fault == QLatin1String("password"))
        *password = QStringLiteral("Zq9xK");
    if (fault == QLatin1String("dropped"))
        QVERIFY(execute(path, key, "DROP TABLE tag2"));
    if (fault == QLatin1String("rows"))
        QVERIFY(execute(path, key, "DELETE FROM tag3 WHERE id > 70"));
    if (fault == QLatin1String("page")) {
        const qint64 table = offsetOfTable(path, key, "tag3");
        QVERIFY(table > 0);
        // The bytes land 100 bytes into the first page of tag3, past its start. The table cannot
        // be on page 1, so its offset must be above 0.
        overwrite(path, table + 100, QByteArray(64, 'x'));
    }
    if (fault == QLatin1String("overflow")) {
        // A long note: its text lies on overflow pages added at the file's
        // end, which counting the rows never reads. The first of them is spoilt.
        const qint64 pageSize = numberOf(path, key, "PRAGMA page_size");
        // With no free pages to reuse, the pages the long text needs are appended, so the first of
        // them starts at the old file size.
        QCOMPARE(numberOf(path, key, "PRAGMA freelist_count"), 0);
        QVERIFY(execute(path, key, QByteArray("UPDATE stichworter SET stichworter = '" + QByteArray(6000, 'n')
                                              + "' WHERE rowid = 3").constData()));
        // 6000 bytes of text need several overflow pages, so the file must grow by at least five.
        QVERIFY(QFileInfo(path).size() >= size + 5 * pageSize);
        overwrite(path, size + 100, QByteArray(64, 'x'));
        // Every table still counts to its end, as the check's counting sees it.
        TarotDatabase db;
        QVERIFY(db.open(path, key, TarotDatabase::Mode::ReadOnly));
        for (const DatabaseCheck::Table &table : DatabaseCheck::requiredTables()) {
            bool readable = false;
            // Each required table still gives its full row count while readable stays true, which
            // shows the damage is reached only by reading further than counting does.
            QCOMPARE(db.rowCount(QString::fromLatin1(table.name), &readable), table.rows);
            QVERIFY(readable);
        }
    }
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate makes the file hold exactly these bytes, even where a longer file stood.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // Gives an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the file's modification time an hour back, so that any later write or
// touch shows in it, however coarse the file system's clock.
void ageModificationTime(const QString &path)
{
    // The file is opened for writing only to set its time; its contents are not changed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

} // namespace

class TestDatabaseCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The template the program ships; every case copies it into m_dir, under a name of its
        // own, before spoiling it.
        m_template = ProgramPaths::programFile(QStringLiteral("tarot.db"));
        QVERIFY2(QFile::exists(m_template), qPrintable(m_template));
        QVERIFY(m_dir.isValid());
    }

    void copiesAreJudged_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("words");
        // Verdicts are carried as ints because the data column cannot hold the enum itself.
        const int sound = int(DatabaseCheck::Verdict::Sound);
        const int damaged = int(DatabaseCheck::Verdict::Damaged);
        const int unreadable = int(DatabaseCheck::Verdict::Unreadable);
        QTest::newRow("the template as it comes") << "none" << sound << "";
        QTest::newRow("0 bytes") << "empty" << damaged << "is empty (0 bytes)";
        QTest::newRow("zeroed") << "zeroed" << damaged << "holds nothing but zeros";
        QTest::newRow("a plain database of another kind") << "foreign" << damaged << "is a database of another kind";
        QTest::newRow("cut off in the middle of a page") << "cut" << damaged << "is incomplete";
        QTest::newRow("whole pages of other bytes") << "garbage" << damaged << "it is damaged, or it is not Mirelune's card database";
        QTest::newRow("the settings' own password does not fit") << "password" << damaged << "the password is wrong or the file is damaged";
        QTest::newRow("a table dropped") << "dropped" << damaged << "is damaged: the table \"tag2\" is missing";
        QTest::newRow("rows deleted") << "rows" << damaged << "is damaged: the table \"tag3\" has 70 of its 78 rows";
        QTest::newRow("a page overwritten") << "page" << damaged << "the table \"tag3\" cannot be read to its end";
        QTest::newRow("an overflow page of a long note overwritten") << "overflow" << damaged
                                                                     << "is damaged: some of its pages cannot be read";
        QTest::newRow("a folder in its place") << "folder" << unreadable << "cannot be read: it is not a file";
        QTest::newRow("no file") << "missing" << unreadable << "does not exist";
    }
    void copiesAreJudged()
    {
        QFETCH(QString, fault);
        QFETCH(int, verdict);
        QFETCH(QString, words);
        const QString path = m_dir.filePath(QStringLiteral("%1.db").arg(fault));
        const QString key = SettingsStore::defaultDatabasePassword();
        QString password = key;
        // The folder and missing cases need nothing at the path beforehand.
        if (fault != QLatin1String("folder") && fault != QLatin1String("missing"))
            QVERIFY(QFile::copy(m_template, path));
        spoil(path, fault, &password);
        // A helper's failed check returns only from the helper, so the case has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        TarotDatabase db;
        // The fourth argument is true only in the "password" row, where the password handed over
        // differs from the settings' default.
        const DatabaseCheck check = DatabaseCheck::open(db, path, password, password != key);
        QCOMPARE(int(check.verdict()), verdict);
        // The database is left open exactly when the copy is judged sound.
        QCOMPARE(db.isOpen(), check.isSound());
        if (check.isSound()) {
            QVERIFY(check.problem().isEmpty());
            QCOMPARE(db.text(QStringLiteral("karten"), 78).isEmpty(), false);
            // The check's small page cache is not left behind for the readings.
            TarotDatabase usual;
            QVERIFY(usual.open(m_template, key, TarotDatabase::Mode::ReadOnly));
            QVERIFY(usual.pageCacheSize() != 0);
            // After a sound check, the page cache must equal the one an ordinary read-only open
            // sets, not the check's own.
            QCOMPARE(db.pageCacheSize(), usual.pageCacheSize());
            return;
        }
        QVERIFY2(check.problem().contains(words), qPrintable(check.problem()));
        QVERIFY2(check.problem().contains(QDir::toNativeSeparators(path)), qPrintable(check.problem()));
        // The problem text must not reveal the password it was given.
        QVERIFY(!check.problem().contains(password));
    }

    // A copy that passed is taken as sound again only while nothing about
    // the file has changed.
    void recordFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stillTaken");
        QTest::newRow("nothing") << "none" << true;
        QTest::newRow("the same bytes written again") << "rewritten" << false;
        QTest::newRow("touched") << "touched" << false;
        QTest::newRow("grown") << "grown" << false;
        QTest::newRow("a copy put in its place") << "replaced" << false;
        QTest::newRow("checked for other tables") << "requirements" << false;
        QTest::newRow("record removed") << "no-record" << false;
        QTest::newRow("record spoilt") << "spoilt-record" << false;
    }
    // Stores a stamp of a passed copy and then checks whether a new stamp still matches it after
    // one kind of change to the file, its record or the requirements.
    void recordFollowsEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, stillTaken);
        const QString path = m_dir.filePath(QStringLiteral("record-%1.db").arg(change));
        const QString recordFile = m_dir.filePath(QStringLiteral("record-%1").arg(change));
        QVERIFY(QFile::copy(m_template, path));
        // The copy is dated an hour back, so any of the later changes moves its modification time.
        ageModificationTime(path);
        // A zero span lets even a just-changed file be stamped; the next case uses an hour to show
        // the opposite.
        const VerifiedCopyRecord record(recordFile, std::chrono::milliseconds(0));
        QVERIFY(record.remember(record.stampOf(path, "tables")));
        QVERIFY(record.matches(record.stampOf(path, "tables")));

        QByteArray requirements = "tables";
        // The first 16 bytes are written back unchanged, so the content stays the same and only
        // the modification time moves.
        if (change == QLatin1String("rewritten")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray first = f.read(16);
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(first), first.size());
        } else if (change == QLatin1String("touched")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("grown")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write(QByteArray(4096, '\0')), 4096);
        } else if (change == QLatin1String("replaced")) {
            // The same bytes end up under the same name but in a different file, written by a
            // copy, a removal and a rename.
            const QString other = path + QStringLiteral(".new");
            QVERIFY(QFile::copy(path, other));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else if (change == QLatin1String("requirements")) {
            // The stamp includes the requirements it was made for, so checking for other tables
            // must not reuse the pass.
            requirements = "other tables";
        } else if (change == QLatin1String("no-record")) {
            record.forget();
        } else if (change == QLatin1String("spoilt-record")) {
            QFile f(recordFile);
            // One byte appended to the record file must make it stop matching, not be read as
            // still valid.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
            f.write("x");
        }
        QCOMPARE(record.matches(record.stampOf(path, requirements)), stillTaken);
    }

    // A file changed a moment ago might change again within the same tick
    // of the file system's clock: it is not remembered.
    void freshlyChangedFileIsNotRemembered()
    {
        const QString path = m_dir.filePath(QStringLiteral("fresh.db"));
        QVERIFY(QFile::copy(m_template, path));
        // With a span of an hour, a file copied moments ago gets an empty stamp, and remembering
        // an empty stamp fails without writing the record file.
        const VerifiedCopyRecord record(m_dir.filePath(QStringLiteral("fresh-record")), std::chrono::hours(1));
        QVERIFY(record.stampOf(path, "tables").isEmpty());
        QVERIFY(!record.remember(record.stampOf(path, "tables")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fresh-record"))));
    }

    // Damage done after a copy passed is found by the next check all the
    // same, which then forgets the pass.
    void damageAfterAPassIsFound_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("words");
        QTest::newRow("nothing happened") << "none" << "";
        QTest::newRow("rows deleted") << "rows" << "has 70 of its 78 rows";
        QTest::newRow("a page overwritten") << "page" << "the table \"tag3\" cannot be read to its end";
        QTest::newRow("a table dropped") << "dropped" << "the table \"tag2\" is missing";
        QTest::newRow("an overflow page overwritten") << "overflow" << "some of its pages cannot be read";
        QTest::newRow("cut off") << "cut" << "is incomplete";
    }
    void damageAfterAPassIsFound()
    {
        QFETCH(QString, fault);
        QFETCH(QString, words);
        const QString path = m_dir.filePath(QStringLiteral("passed-%1.db").arg(fault));
        const QString recordFile = m_dir.filePath(QStringLiteral("passed-%1").arg(fault));
        const QString key = SettingsStore::defaultDatabasePassword();
        QVERIFY(QFile::copy(m_template, path));
        ageModificationTime(path);
        // A zero span lets the aged copy be recorded at once.
        const VerifiedCopyRecord record(recordFile, std::chrono::milliseconds(0));
        TarotDatabase db;
        // A sound check with a record writes the record file.
        QVERIFY(DatabaseCheck::open(db, path, key, false, &record).isSound());
        QVERIFY(QFile::exists(recordFile));
        // The database is closed before the copy is spoilt, then reused for the second check.
        db.close();

        QString password = key;
        spoil(path, fault, &password);
        if (QTest::currentTestFailed())
            return;
        // Even with a record of the earlier pass, the check must find the damage, judge the copy
        // not sound, and remove the record file.
        const DatabaseCheck again = DatabaseCheck::open(db, path, password, false, &record);
        QCOMPARE(again.isSound(), words.isEmpty());
        QVERIFY2(again.problem().contains(words), qPrintable(again.problem()));
        QCOMPARE(QFile::exists(recordFile), words.isEmpty());
    }

    // A save cut short whose undoing the user's permissions forbid: the
    // copy is not called damaged (setting it aside would lose the undoing),
    // the user is told what to allow, and once allowed the save is undone.
    void unfinishedSaveNeedsWritePermission_data()
    {
        QTest::addColumn<QString>("locked");
        QTest::newRow("the copy is read-only") << "file";
        QTest::newRow("its folder is read-only") << "folder";
    }
    void unfinishedSaveNeedsWritePermission()
    {
        QFETCH(QString, locked);
        const QString folder = m_dir.filePath(QStringLiteral("unfinished-%1").arg(locked));
        const QString path = folder + QStringLiteral("/tarot.db");
        // SQLite names a database's rollback journal by adding "-journal" to its path.
        const QString journal = path + QStringLiteral("-journal");
        const QString key = SettingsStore::defaultDatabasePassword();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_template, path));
        const QString before = textOf(path, 3);
        // Builds the bytes of the database and of its journal as they stand partway through saving
        // a long text into row 3; writing both to disk leaves a save cut short.
        const InterruptedSave save = InterruptedSave::make(path, key, 3, QStringLiteral("after ") + QString(3000, u'a'));
        QVERIFY(save.isValid());
        writeFile(path, save.after);
        writeFile(journal, save.journal);
        if (locked == QLatin1String("file"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        else
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const OrdinaryUser user({m_dir.path(), folder, path, journal});
            QVERIFY(user.isInEffect());
            TarotDatabase db;
            const DatabaseCheck check = DatabaseCheck::open(db, path, key, false);
            // The copy is judged Unreadable, not Damaged, so it is not set aside with the journal
            // that could undo the save.
            QCOMPARE(int(check.verdict()), int(DatabaseCheck::Verdict::Unreadable));
            QVERIFY2(check.problem().contains(QStringLiteral("a note was being saved when the program or the computer stopped")),
                     qPrintable(check.problem()));
            QVERIFY2(check.problem().contains(QStringLiteral("Allow yourself to write to both")), qPrintable(check.problem()));
            // The message must not contain the word "readonly".
            QVERIFY2(!check.problem().contains(QStringLiteral("readonly")), qPrintable(check.problem()));
        }
        // The refused check must leave the journal byte for byte as written.
        QCOMPARE(contentOf(journal), save.journal); // nothing lost

        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        TarotDatabase db;
        // With write permission back, the check undoes the cut-short save and the copy is sound.
        QVERIFY(DatabaseCheck::open(db, path, key, false).isSound());
        // Row 3 holds its text from before the save, and the journal is gone.
        QCOMPARE(db.text(QStringLiteral("stichworter"), 3), before);
        QVERIFY(!QFile::exists(journal));
    }

private:
    static QString textOf(const QString &path, int row)
    {
        TarotDatabase db;
        // Gives an empty string when the file cannot be opened with the default password.
        return db.open(path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly)
            ? db.text(QStringLiteral("stichworter"), row)
            : QString();
    }

    QString m_template;
    // One temporary folder for the whole run; each case uses its own names inside it.
    QTemporaryDir m_dir;
};

// The database checks need no GUI application object.
QTEST_GUILESS_MAIN(TestDatabaseCheck)
#include "tst_databasecheck.moc"

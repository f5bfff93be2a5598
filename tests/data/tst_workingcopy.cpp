#include "WorkingCopy.h"

#include "FullDisk.h"
#include "OrdinaryUser.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// What SQLite keeps beside a database while it writes to it.
const QStringList kCompanions{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

void writeFile(const QString &path, const QByteArray &data)
{
    // WriteOnly truncates an existing file, so rewriting replaces the whole content, as the tests
    // rely on when they change the target or the template.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparing with a missing file fails instead
    // of erroring.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestWorkingCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunCopiesSecondRunKeeps()
    {
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("tarot.db"));
        const QString target = dir.filePath(QStringLiteral("user/Mirelune/tarot.db"));
        // A 200000-byte template, compared byte for byte with the copy below.
        writeFile(tmpl, QByteArray(200000, 'a'));
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::Copied);
        QCOMPARE(readFile(target), readFile(tmpl));

        // The user's copy changes (notes); a newer template must not replace it.
        writeFile(target, "user notes");
        writeFile(tmpl, "newer template");
        // The target already exists, so ensure leaves it alone even though the template has
        // changed.
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::AlreadyThere);
        QCOMPARE(readFile(target), QByteArray("user notes"));
    }

    void existingFolderWithoutFile()
    {
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("tarot.db"));
        writeFile(tmpl, "template");
        // The target folder already exists and holds another file. ensure must copy into it and
        // leave that file untouched.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Mirelune"))));
        writeFile(dir.filePath(QStringLiteral("Mirelune/keep.txt")), "mine");
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, dir.filePath(QStringLiteral("Mirelune/tarot.db")), &error), WorkingCopy::Result::Copied);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("Mirelune/keep.txt"))), QByteArray("mine"));
    }

    // The files SQLite keeps beside a copy go where the copy goes, and none
    // is left for a fresh copy to start beside.
    void companionsGoWithTheCopy_data()
    {
        QTest::addColumn<QStringList>("companions");
        QTest::newRow("a rollback journal") << QStringList{QStringLiteral("-journal")};
        QTest::newRow("a write-ahead log and its index") << QStringList{QStringLiteral("-wal"), QStringLiteral("-shm")};
        QTest::newRow("all three") << kCompanions;
    }
    void companionsGoWithTheCopy()
    {
        QFETCH(QStringList, companions);
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("template.db"));
        const QString copy = dir.filePath(QStringLiteral("tarot.db"));
        writeFile(tmpl, "template");
        writeFile(copy, "damaged copy");
        for (const QString &suffix : companions)
            writeFile(copy + suffix, "of the copy " + suffix.toUtf8());
        // The aside name comes from the copy's base name plus the given day, so tarot.db becomes
        // tarot-damaged-<day>.db.
        const QString aside = WorkingCopy::asideName(copy, QDate(2025, 3, 14));
        QCOMPARE(QFileInfo(aside).fileName(), QStringLiteral("tarot-damaged-2025-03-14.db"));
        QString error;
        QVERIFY2(WorkingCopy::setAside(copy, aside, &error), qPrintable(error));
        QCOMPARE(readFile(aside), QByteArray("damaged copy"));
        for (const QString &suffix : companions) {
            QCOMPARE(readFile(aside + suffix), "of the copy " + suffix.toUtf8());
            // No companion stays at the copy's place, so the fresh copy below starts without any.
            QVERIFY(!QFile::exists(copy + suffix));
        }
        QCOMPARE(WorkingCopy::ensure(tmpl, copy, &error), WorkingCopy::Result::Copied);
        QCOMPARE(readFile(copy), QByteArray("template"));
        // A later copy set aside the same day takes a name none of whose companions is taken.
        for (const QString &suffix : companions)
            QVERIFY(QFile::rename(aside + suffix, dir.filePath(QStringLiteral("tarot-damaged-2025-03-14-2.db")) + suffix));
        // Trace: the bare aside name is still taken by the moved .db, and "-2" is taken by the
        // companions just renamed to it. Either clash rules a name out, so "-3" is the first free
        // one.
        QCOMPARE(QFileInfo(WorkingCopy::asideName(copy, QDate(2025, 3, 14))).fileName(),
                 QStringLiteral("tarot-damaged-2025-03-14-3.db"));
    }

    // Files left by a copy that is gone (renamed by an older version without
    // them, or a stop between two renames) are set aside before a fresh copy is made.
    void leftoversBesideNoCopyAreSetAside()
    {
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("template.db"));
        const QString copy = dir.filePath(QStringLiteral("tarot.db"));
        writeFile(tmpl, "template");
        for (const QString &suffix : kCompanions)
            writeFile(copy + suffix, "left " + suffix.toUtf8());
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, copy, &error), WorkingCopy::Result::Copied);
        // ensure chooses the day itself, so the expected leftover name uses today's date.
        const QString aside = dir.filePath(QStringLiteral("tarot-leftover-%1.db").arg(QDate::currentDate().toString(Qt::ISODate)));
        for (const QString &suffix : kCompanions) {
            QVERIFY(!QFile::exists(copy + suffix));
            QCOMPARE(readFile(aside + suffix), "left " + suffix.toUtf8());
        }
        QCOMPARE(readFile(copy), QByteArray("template"));
    }

    // When a companion cannot follow, nothing moves: the copy and its journal stay together.
    void setAsideMovesAllOrNothing()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("tarot.db"));
        const QString aside = dir.filePath(QStringLiteral("tarot-damaged.db"));
        writeFile(copy, "copy");
        writeFile(copy + QStringLiteral("-journal"), "journal");
        writeFile(copy + QStringLiteral("-wal"), "log");
        // A folder under the companion's target name blocks that one move.
        QVERIFY(QDir().mkpath(aside + QStringLiteral("-wal"))); // came in the way since the name was chosen
        QString error;
        QVERIFY(!WorkingCopy::setAside(copy, aside, &error));
        QVERIFY2(error.contains(QStringLiteral("a file of that name is there")), qPrintable(error));
        QCOMPARE(readFile(copy), QByteArray("copy"));
        QCOMPARE(readFile(copy + QStringLiteral("-journal")), QByteArray("journal"));
        QCOMPARE(readFile(copy + QStringLiteral("-wal")), QByteArray("log"));
        // Neither the copy nor its journal reached the aside names, so the moves that could
        // succeed were not kept.
        QVERIFY(!QFile::exists(aside));
        QVERIFY(!QFile::exists(aside + QStringLiteral("-journal")));
    }

    void failuresLeaveNothingAndSayWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("missing template") << "missing" << "is missing";
        QTest::newRow("folder cannot be made") << "blocked-folder" << "cannot be created";
        QTest::newRow("target folder read-only") << "readonly" << "cannot be written: you are not allowed to write there";
        QTest::newRow("full disk") << "full" << "cannot be written: the disk is full";
    }
    void failuresLeaveNothingAndSayWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("tarot.db"));
        QString target = dir.filePath(QStringLiteral("Mirelune/tarot.db"));
        if (fault != QLatin1String("missing"))
            writeFile(tmpl, "template");
        if (fault == QLatin1String("blocked-folder")) {
            // A plain file sits where a folder should be, so the folder path below it cannot be
            // created.
            writeFile(dir.filePath(QStringLiteral("file")), "x");
            target = dir.filePath(QStringLiteral("file/Mirelune/tarot.db"));
        }
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("readonly")) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Mirelune"))));
            // The folder keeps read and enter rights only; OrdinaryUser then makes those rights
            // apply.
            QFile::setPermissions(dir.filePath(QStringLiteral("Mirelune")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            user.emplace(QStringList{dir.path(), dir.filePath(QStringLiteral("Mirelune"))});
            QVERIFY(user->isInEffect());
        }
        std::optional<FullDisk> disk;
        if (fault == QLatin1String("full")) {
            writeFile(tmpl, QByteArray(300000, 't'));
            // A 1 << 20 = 1048576-byte disk on the target folder, filled until only 64 << 10 =
            // 65536 bytes remain, far less than the 300000-byte template.
            disk.emplace(dir.filePath(QStringLiteral("Mirelune")), 1 << 20);
            disk->fill(64 << 10); // room for the first part of the copy only
        }
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::Failed);
        user.reset();
        QVERIFY2(error.contains(expectedWords), qPrintable(error));
        QVERIFY(!QFile::exists(target));
        // Hidden files are listed too, so a hidden partial file would count as a leftover. Only
        // .filler may remain.
        QStringList leftovers = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        leftovers.removeAll(QStringLiteral(".filler"));
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"

#include "WorkingCopy.h"

#include "FullDisk.h"
#include "OrdinaryUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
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
        writeFile(tmpl, QByteArray(200000, 'a'));
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::Copied);
        QCOMPARE(readFile(target), readFile(tmpl));

        // The user's copy changes (notes); a newer template must not replace it.
        writeFile(target, "user notes");
        writeFile(tmpl, "newer template");
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::AlreadyThere);
        QCOMPARE(readFile(target), QByteArray("user notes"));
    }

    void existingFolderWithoutFile()
    {
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("tarot.db"));
        writeFile(tmpl, "template");
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Mirelune"))));
        writeFile(dir.filePath(QStringLiteral("Mirelune/keep.txt")), "mine");
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, dir.filePath(QStringLiteral("Mirelune/tarot.db")), &error), WorkingCopy::Result::Copied);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("Mirelune/keep.txt"))), QByteArray("mine"));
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
            writeFile(dir.filePath(QStringLiteral("file")), "x");
            target = dir.filePath(QStringLiteral("file/Mirelune/tarot.db"));
        }
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("readonly")) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Mirelune"))));
            QFile::setPermissions(dir.filePath(QStringLiteral("Mirelune")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            user.emplace(QStringList{dir.path(), dir.filePath(QStringLiteral("Mirelune"))});
            QVERIFY(user->isInEffect());
        }
        std::optional<FullDisk> disk;
        if (fault == QLatin1String("full")) {
            writeFile(tmpl, QByteArray(300000, 't'));
            disk.emplace(dir.filePath(QStringLiteral("Mirelune")), 1 << 20);
            disk->fill(64 << 10); // room for the first part of the copy only
        }
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::Failed);
        user.reset();
        QVERIFY2(error.contains(expectedWords), qPrintable(error));
        QVERIFY(!QFile::exists(target));
        QStringList leftovers = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        leftovers.removeAll(QStringLiteral(".filler"));
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"

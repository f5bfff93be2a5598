#include <unistd.h>
#include "WorkingCopy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
        QTest::newRow("target folder read-only") << "readonly" << "cannot be written";
    }
    void failuresLeaveNothingAndSayWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expectedWords);
        if (fault == QLatin1String("readonly") && geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString tmpl = dir.filePath(QStringLiteral("tarot.db"));
        QString target = dir.filePath(QStringLiteral("Mirelune/tarot.db"));
        if (fault != QLatin1String("missing"))
            writeFile(tmpl, "template");
        if (fault == QLatin1String("blocked-folder")) {
            writeFile(dir.filePath(QStringLiteral("file")), "x");
            target = dir.filePath(QStringLiteral("file/Mirelune/tarot.db"));
        }
        if (fault == QLatin1String("readonly")) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Mirelune"))));
            QFile::setPermissions(dir.filePath(QStringLiteral("Mirelune")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        QString error;
        QCOMPARE(WorkingCopy::ensure(tmpl, target, &error), WorkingCopy::Result::Failed);
        QVERIFY2(error.contains(expectedWords), qPrintable(error));
        QVERIFY(!QFile::exists(target));
        const QStringList leftovers = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"

// The program's one way of writing a file: the target is either the complete
// new file or the old one, never something in between, and a failure says why.

#include "AtomicFileWriter.h"
#include "FullDisk.h"
#include "OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

namespace {

void writePlain(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// What lies in the folder besides the filler of a full disk, hidden files included.
QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll(QStringLiteral(".filler"));
    return files;
}

mode_t permissionsOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

class TestAtomicFileWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void replacesTheFileWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("journal.rtf"));
        writePlain(path, QByteArray(5 << 20, 'o'));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        // Written in pieces, as the journal writer does.
        AtomicFileWriter writer(path);
        QVERIFY(writer.open());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(writer.write(QByteArray(1000, char('a' + i % 26))), qint64(1000));
        QCOMPARE(readAll(path).size(), 5 << 20); // nothing is visible before the commit
        QVERIFY(writer.commit());
        QVERIFY(writer.failureReason().isEmpty());
        const QByteArray written = readAll(path);
        QCOMPARE(written.size(), 100000);
        QCOMPARE(written.right(1000), QByteArray(1000, char('a' + 99 % 26)));
        QCOMPARE(permissionsOf(path), mode_t(0640));
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("journal.rtf")});
    }

    void writesThroughALink()
    {
        const QString real = m_dir->filePath(QStringLiteral("real.ini"));
        const QString link = m_dir->filePath(QStringLiteral("link.ini"));
        writePlain(real, "old");
        QVERIFY(QFile::link(real, link));
        QVERIFY(AtomicFileWriter::writeFile(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(real), QByteArray("new"));
    }

    void droppedWithoutCommitChangesNothing()
    {
        const QString path = m_dir->filePath(QStringLiteral("settings.ini"));
        writePlain(path, "old");
        {
            AtomicFileWriter writer(path);
            QVERIFY(writer.open());
            QCOMPARE(writer.write("half of the new"), qint64(15));
        }
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("settings.ini")});
    }

    void fullDiskLeavesTheOldFile_data()
    {
        QTest::addColumn<qint64>("oldSize");
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<qint64>("room");
        QTest::newRow("small file over a large one, no room at all") << qint64(5 << 20) << qint64(300) << qint64(0);
        QTest::newRow("room for the start only") << qint64(88) << qint64(64 << 10) << qint64(8 << 10);
        QTest::newRow("larger than the whole disk") << qint64(1000) << qint64(12 << 20) << qint64(1 << 20);
    }
    void fullDiskLeavesTheOldFile()
    {
        QFETCH(qint64, oldSize);
        QFETCH(qint64, newSize);
        QFETCH(qint64, room);
        FullDisk disk(m_dir->filePath(QStringLiteral("disk")));
        const QString path = disk.folder() + QStringLiteral("/file");
        const QByteArray old(oldSize, 'o');
        writePlain(path, old);
        disk.fill(room);

        AtomicFileWriter writer(path);
        QVERIFY(writer.open());
        const QByteArray block(4096, 'n');
        bool refused = false;
        for (qint64 done = 0; done < newSize && !refused; done += block.size())
            refused = writer.write(block) != block.size();
        QVERIFY(refused);
        QVERIFY(!writer.commit()); // never a success after a failed write
        QCOMPARE(writer.failureReason(), QStringLiteral("the disk is full"));
        QVERIFY(readAll(path) == old);
        QCOMPARE(filesIn(disk.folder()), QStringList{QStringLiteral("file")});
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder where the file belongs") << "folder" << "there is a folder of that name";
        QTest::newRow("the folder is missing") << "no-folder" << "the folder does not exist";
        QTest::newRow("a read-only folder") << "read-only" << "you are not allowed to write there";
    }
    void failuresSayWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QString folder = m_dir->filePath(QStringLiteral("f"));
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + QStringLiteral("/settings.ini");
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        if (fault == QLatin1String("no-folder"))
            path = folder + QStringLiteral("/missing/settings.ini");
        if (fault == QLatin1String("read-only")) {
            writePlain(path, "old");
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            user.emplace(QStringList{m_dir->path(), folder, path});
            QVERIFY(user->isInEffect());
        }
        QString said;
        QVERIFY(!AtomicFileWriter::writeFile(path, "new", &said));
        user.reset();
        QCOMPARE(said, reason);
        if (fault == QLatin1String("read-only")) {
            QCOMPARE(readAll(path), QByteArray("old"));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QVERIFY(filesIn(folder).size() <= 1);
    }

private:
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomicfilewriter.moc"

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

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Plain QFile writing, for setup only; a failed QVERIFY returns from this helper alone, and the
// calling test goes on, already marked failed.
void writePlain(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives "<unreadable>", which never equals written test data.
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
    // Keeps the permission bits together with setuid, setgid and sticky; gives 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

class TestAtomicFileWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fresh temporary folder for each test; emplace destroys the previous one, which removes
        // its files.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void replacesTheFileWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("journal.rtf"));
        // A 5 MiB old file, larger than the new 100000 bytes, so any tail left over from it would
        // show in the size.
        writePlain(path, QByteArray(5 << 20, 'o'));
        // Mode 0640 (owner read-write, group read), which the replacement must keep.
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
        // The last chunk has i = 99, so its letter is 'a' + 99 % 26 = 'a' + 21, that is 'v'.
        QCOMPARE(written.right(1000), QByteArray(1000, char('a' + 99 % 26)));
        QCOMPARE(permissionsOf(path), mode_t(0640));
        // Only the target remains: the temporary file is gone after the commit.
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("journal.rtf")});
    }

    // A save through links replaces the file at their end and keeps every
    // link; a link to anything but a file (or such a thing itself) is
    // refused, and it stays what it was.
    void savesThroughLinks_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("words");
        QTest::newRow("link to a file") << "link" << true << "";
        QTest::newRow("two links in a row") << "chain" << true << "";
        QTest::newRow("relative link into another folder") << "relative" << true << "";
        QTest::newRow("link to a file not made yet") << "dangling" << true << "";
        QTest::newRow("link to a device") << "link-device" << false << "it is a link to the device";
        QTest::newRow("a device") << "device" << false << "it is a device, not a file";
        QTest::newRow("link to a named pipe") << "link-pipe" << false << "it is a link to the named pipe (FIFO)";
        QTest::newRow("a named pipe") << "pipe" << false << "it is a named pipe (FIFO), not a file";
        QTest::newRow("link to a folder") << "link-folder" << false << "there is a folder of that name";
    }
    void savesThroughLinks()
    {
        QFETCH(QString, setup);
        QFETCH(bool, saved);
        QFETCH(QString, words);
        const QString folder = m_dir->filePath(QStringLiteral("documents"));
        const QString store = m_dir->filePath(QStringLiteral("store"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(store));
        // `named` is the path given to the save, `end` is where the links lead, and `links` lists
        // every link that must still be a link afterwards.
        const QString named = folder + QStringLiteral("/journal.rtf");
        QString end = store + QStringLiteral("/real.rtf"); // where the links lead
        const QByteArray endName = QFile::encodeName(end);
        QStringList links{named};

        if (setup == QLatin1String("device") || setup == QLatin1String("link-device")) {
            // A node of our own, never the system's: one like /dev/null.
            if (::mknod(endName.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("device nodes cannot be made here");
        } else if (setup == QLatin1String("pipe") || setup == QLatin1String("link-pipe")) {
            QCOMPARE(::mkfifo(endName.constData(), 0600), 0);
        } else if (setup == QLatin1String("link-folder")) {
            QVERIFY(QDir().mkdir(end));
        } else if (setup != QLatin1String("dangling")) {
            writePlain(end, "old");
        }
        // For the plain device and pipe rows, the node itself is moved to the named path, and no
        // link is involved.
        if (setup == QLatin1String("device") || setup == QLatin1String("pipe")) {
            links.clear();
            QCOMPARE(::rename(endName.constData(), QFile::encodeName(named).constData()), 0);
            end = named;
        } else if (setup == QLatin1String("chain")) {
            const QString middle = store + QStringLiteral("/middle.rtf");
            QVERIFY(QFile::link(end, middle));
            QVERIFY(QFile::link(middle, named));
            links << middle;
        } else if (setup == QLatin1String("relative")) {
            // A relative target, resolved from the documents folder, must be followed like an
            // absolute one.
            QCOMPARE(::symlink("../store/real.rtf", QFile::encodeName(named).constData()), 0);
        } else {
            QVERIFY(QFile::link(end, named));
        }
        struct stat before;
        // Records the end's type and inode before the save; a dangling link has nothing at its end
        // yet.
        QCOMPARE(::lstat(QFile::encodeName(end).constData(), &before) == 0, setup != QLatin1String("dangling"));

        QString said;
        QCOMPARE(AtomicFileWriter::writeFile(named, "new", &said), saved);
        for (const QString &link : std::as_const(links))
            QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
        struct stat after;
        QCOMPARE(::lstat(QFile::encodeName(end).constData(), &after), 0);
        if (saved) {
            QCOMPARE(readAll(end), QByteArray("new"));
            QVERIFY(S_ISREG(after.st_mode));
        } else {
            QVERIFY2(said.contains(words), qPrintable(said));
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino); // the very same thing
        }
        // No temporary file stays behind, in either folder.
        QStringList hidden = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)
            + QDir(store).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // Temporary files carry ".rtf." in their names, as in ".journal.rtf." followed by six
        // characters.
        QCOMPARE(hidden.filter(QStringLiteral(".rtf.")), QStringList());
    }

    // A save killed half-way leaves its temporary file beside the target; the
    // next save of that file removes those of earlier saves, and only those.
    void leftoversOfEarlierSavesGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minutesOld");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        // A hidden name made of the target's name, a dot and six letters or digits; the rows below
        // vary one part at a time.
        const QString own = QStringLiteral(".journal.rtf.a1B2c3");
        QTest::newRow("a killed save's file") << own << 60 << "file" << true;
        QTest::newRow("a day old") << QStringLiteral(".journal.rtf.ZZ9zz9") << 24 * 60 << "file" << true;
        // Only a minute old, so it may belong to a save still running and is kept.
        QTest::newRow("still being written") << own << 1 << "file" << false;
        QTest::newRow("another file's") << QStringLiteral(".notes.rtf.a1B2c3") << 60 << "file" << false;
        QTest::newRow("five letters") << QStringLiteral(".journal.rtf.a1B2c") << 60 << "file" << false;
        QTest::newRow("a longer name") << QStringLiteral(".journal.rtf.a1B2c3.bak") << 60 << "file" << false;
        QTest::newRow("not letters or digits") << QStringLiteral(".journal.rtf.a1B-c3") << 60 << "file" << false;
        QTest::newRow("not hidden") << QStringLiteral("journal.rtf.a1B2c3") << 60 << "file" << false;
        QTest::newRow("a folder of that name") << own << 60 << "folder" << false;
        QTest::newRow("a link of that name") << own << 60 << "link" << false;
        // Owned by another user; making it needs root, or the row is skipped.
        QTest::newRow("another user's") << own << 60 << "foreign" << false;
    }
    void leftoversOfEarlierSavesGo()
    {
        QFETCH(QString, name);
        QFETCH(int, minutesOld);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        const QString target = m_dir->filePath(QStringLiteral("journal.rtf"));
        const QString leftover = m_dir->filePath(name);
        const QByteArray leftoverName = QFile::encodeName(leftover);
        writePlain(target, "old");
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(leftover));
        } else if (kind == QLatin1String("link")) {
            const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
            writePlain(elsewhere, "someone's");
            QVERIFY(QFile::link(elsewhere, leftover));
        } else {
            writePlain(leftover, QByteArray(64 << 10, 'h'));
        }
        if (kind == QLatin1String("foreign")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            // 65534 as both owner and group id, which differ from the test's own user.
            QCOMPARE(::lchown(leftoverName.constData(), 65534, 65534), 0);
        }
        // Backdates access and modification times by minutesOld, so 60 gives an hour ago;
        // AT_SYMLINK_NOFOLLOW dates the link itself in the "link" row.
        const timespec when[2] = {{std::time(nullptr) - minutesOld * 60, 0}, {std::time(nullptr) - minutesOld * 60, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, leftoverName.constData(), when, AT_SYMLINK_NOFOLLOW), 0);

        QVERIFY(AtomicFileWriter::writeFile(target, "new"));
        QCOMPARE(readAll(target), QByteArray("new"));
        struct stat info;
        // lstat fails only when the leftover is gone, so the result must match `removed`.
        QCOMPARE(::lstat(leftoverName.constData(), &info) != 0, removed);
    }

    void droppedWithoutCommitChangesNothing()
    {
        const QString path = m_dir->filePath(QStringLiteral("settings.ini"));
        writePlain(path, "old");
        {
            // The writer is destroyed at the end of this block without a commit.
            AtomicFileWriter writer(path);
            QVERIFY(writer.open());
            // 15 is the byte count of "half of the new".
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
        // Each row leaves `room` bytes free: none at all, 8 KiB for the first blocks only, or 1
        // MiB against a 12 MiB file.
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
        // Writes 4 KiB blocks until newSize is reached or a write returns less than a whole block,
        // which counts as refused.
        for (qint64 done = 0; done < newSize && !refused; done += block.size())
            refused = writer.write(block) != block.size();
        QVERIFY(refused);
        QVERIFY(!writer.commit()); // never a success after a failed write
        QCOMPARE(writer.failureReason(), QStringLiteral("the disk is full"));
        QVERIFY(readAll(path) == old);
        // Only the old file remains; the filler is left out by filesIn.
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
        // Made only for the "read-only" row and reset right after the save, before the checks and
        // before write permission is given back.
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        if (fault == QLatin1String("no-folder"))
            path = folder + QStringLiteral("/missing/settings.ini");
        if (fault == QLatin1String("read-only")) {
            writePlain(path, "old");
            // Owner read and execute only: the folder can be entered, but no file can be created
            // in it.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            user.emplace(QStringList{m_dir->path(), folder, path});
            QVERIFY(user->isInEffect());
        }
        QString said;
        QVERIFY(!AtomicFileWriter::writeFile(path, "new", &said));
        user.reset();
        // The reason is compared whole, not as a part of a longer text.
        QCOMPARE(said, reason);
        if (fault == QLatin1String("read-only")) {
            QCOMPARE(readAll(path), QByteArray("old"));
            // Write permission is given back, so the temporary folder can be removed.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // At most the target itself remains; no temporary file is left.
        QVERIFY(filesIn(folder).size() <= 1);
    }

private:
    // Optional, so that init can replace it with a fresh folder before each test.
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomicfilewriter.moc"

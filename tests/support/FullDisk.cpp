/*
 * Makes a folder behave like a full disk. As root it mounts a size-limited tmpfs on the folder,
 * and fill() writes a filler file until the kernel refuses, then trims it to leave the room asked
 * for. Without root, fill() switches AtomicFileWriter into simulated ENOSPC failures instead. The
 * destructor undoes whichever of the two happened.
 */
#include "FullDisk.h"

#include "AtomicFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk(const QString &folder, qint64 capacity)
    : m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    const QByteArray options = "size=" + QByteArray::number(capacity) + ",mode=0777";
    // Mounting needs root, so the euid check comes first; a failed mount also leaves m_mounted
    // false, and fill() then simulates instead.
    m_mounted = ::geteuid() == 0
        && ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
}

FullDisk::~FullDisk()
{
    if (m_simulating)
        AtomicFileWriter::simulateWriteFailure(0);
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void FullDisk::fill(qint64 bytesFree)
{
    if (!m_mounted) {
        m_simulating = true;
        AtomicFileWriter::simulateWriteFailure(ENOSPC, bytesFree);
        return;
    }
    const QByteArray filler = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Smaller and smaller writes take up the last partly used page too.
    const QByteArray block(1 << 16, '\0');
    off_t size = 0;
    // The chunk size halves from 65536 down to 1 byte, and each size is written until write()
    // returns 0 or -1 (ENOSPC).
    for (qsizetype chunk = block.size(); chunk > 0; chunk /= 2) {
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(chunk));
            if (n <= 0)
                break;
            size += n;
        }
    }
    // Giving back whole pages from the filler's end leaves the room asked for.
    if (bytesFree > 0)
        ::ftruncate(fd, size > bytesFree ? size - bytesFree : 0);
    ::close(fd);
}

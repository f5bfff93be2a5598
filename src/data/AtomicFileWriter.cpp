#include "AtomicFileWriter.h"

#include "FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFileWriter, "mirelune.data.filewriter")

namespace {

std::atomic<int> s_simulatedError{0};
std::atomic<qint64> s_simulatedAllowance{0};

// The permissions a new file gets: what the user's umask leaves of rw-rw-rw-.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return 0666 & ~mode_t(std::strtoul(line.mid(6).trimmed().constData(), nullptr, 8));
        }
    }
    return 0644;
}

// A temporary file of our own: "." + the target's name + "." + six letters
// or digits (mkstemp's), a regular file of this user's.
bool isLeftoverName(const char *name, const QByteArray &prefix)
{
    const size_t length = std::strlen(name);
    if (length != size_t(prefix.size()) + 6 || std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0)
        return false;
    for (const char *c = name + prefix.size(); *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    }
    return true;
}

} // namespace

void AtomicFileWriter::removeLeftovers(const QString &folder, const QString &fileName)
{
    // A save killed half-way leaves its temporary file, as large as the
    // file itself. One that nothing has written to for a while belongs to
    // no save in progress.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const QByteArray prefix = "." + QFile::encodeName(fileName) + ".";
    const time_t now = std::time(nullptr);
    const int folderFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isLeftoverName(entry->d_name, prefix))
            continue;
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || now - info.st_mtime < kLeftoverAgeSeconds)
            continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0)
            qCInfo(lcFileWriter) << "removed the temporary file of an earlier save" << entry->d_name << "in" << folder;
    }
    ::closedir(dir);
}

AtomicFileWriter::AtomicFileWriter(const QString &target, QObject *parent)
    : QIODevice(parent)
    , m_target(target)
    , m_named(target)
{
    // Writing through a link replaces the file it leads to (at the end of
    // every link in a row), not the link.
    for (int hop = 0; hop < kMostLinks; ++hop) {
        const QFileInfo info(m_target);
        if (!info.isSymLink())
            break;
        m_target = info.symLinkTarget();
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

QString AtomicFileWriter::reasonFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC: return QStringLiteral("the disk is full");
    case EDQUOT: return QStringLiteral("your share of the disk is used up");
    case EACCES:
    case EPERM: return QStringLiteral("you are not allowed to write there");
    case EROFS: return QStringLiteral("the disk can only be read, not written");
    case EIO: return QStringLiteral("the disk reported an error while writing");
    case ENOENT: return QStringLiteral("the folder does not exist");
    case ENOTDIR: return QStringLiteral("a part of the path is not a folder");
    case EISDIR: return QStringLiteral("there is a folder of that name");
    case ENAMETOOLONG: return QStringLiteral("the name is too long");
    case EFBIG: return QStringLiteral("the file is too large for this disk");
    case EMFILE:
    case ENFILE: return QStringLiteral("too many files are open");
    case ENOMEM: return QStringLiteral("there is not enough memory");
    default: return QString::fromLocal8Bit(std::strerror(errorNumber)).toLower();
    }
}

void AtomicFileWriter::simulateWriteFailure(int errorNumber, qint64 bytesBeforeFailure)
{
    s_simulatedAllowance = bytesBeforeFailure;
    s_simulatedError = errorNumber;
}

bool AtomicFileWriter::writeFile(const QString &target, QByteArrayView content, QString *reason)
{
    AtomicFileWriter writer(target);
    const bool ok = writer.open() && writer.write(content.data(), content.size()) == content.size() && writer.commit();
    if (!ok && reason)
        *reason = writer.failureReason();
    return ok;
}

bool AtomicFileWriter::fail(int errorNumber)
{
    m_reason = reasonFor(errorNumber);
    setErrorString(m_reason);
    qCInfo(lcFileWriter) << "writing" << m_target << "failed:" << std::strerror(errorNumber);
    // The device stays open, so that a write() in progress returns normally;
    // every later write and the commit fail.
    removeTemporary();
    return false;
}

void AtomicFileWriter::removeTemporary()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

void AtomicFileWriter::discard()
{
    removeTemporary();
    if (isOpen())
        QIODevice::close();
}

bool AtomicFileWriter::open(OpenMode mode)
{
    discard();
    m_reason.clear();
    m_written = 0;
    if ((mode & ReadWrite) != WriteOnly || (mode & (Append | Text))) {
        m_reason = QStringLiteral("the file can only be written whole");
        return false;
    }
    const QFileInfo info(m_target);
    if (info.isDir()) {
        fail(EISDIR);
        return false;
    }
    // Only a file is replaced: a device, a named pipe or a socket (or a link
    // to one) stays what it is.
    QString what;
    switch (FileReader::inspect(m_named, &what)) {
    case FileReader::Problem::NamedPipe:
    case FileReader::Problem::Device:
    case FileReader::Problem::Socket:
    case FileReader::Problem::ReadError: // a circle of links among them
        m_reason = what;
        setErrorString(m_reason);
        qCInfo(lcFileWriter) << "not writing" << m_named << "-" << what;
        return false;
    default:
        break;
    }
    removeLeftovers(info.absolutePath(), info.fileName());

    // Beside the target, so that the rename stays on one file system.
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                           + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_temporary = QFile::decodeName(pattern);

    // The new file keeps the old one's permissions, or gets the usual ones.
    struct stat old;
    const mode_t permissions = ::stat(QFile::encodeName(m_target).constData(), &old) == 0
        ? (old.st_mode & 07777)
        : newFileMode();
    if (::fchmod(m_fd, permissions) != 0)
        return fail(errno);
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 AtomicFileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 AtomicFileWriter::writeData(const char *data, qint64 size)
{
    if (m_fd < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        qint64 chunk = size - done;
        if (const int simulated = s_simulatedError.load()) {
            const qint64 allowed = qMax<qint64>(0, s_simulatedAllowance.load() - m_written);
            if (allowed == 0) {
                fail(simulated);
                return -1;
            }
            chunk = qMin(chunk, allowed);
        }
        const ssize_t n = ::write(m_fd, data + done, size_t(qMin<qint64>(chunk, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        done += n;
        m_written += n;
    }
    return done;
}

bool AtomicFileWriter::commit()
{
    if (m_fd < 0) {
        if (m_reason.isEmpty())
            m_reason = QStringLiteral("the file was not opened for writing");
        return false;
    }
    // The data must be on the disk before the name points to it; a crash
    // after the rename then finds the whole new file.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    QIODevice::close();

    // The rename itself reaches the disk with the folder; where a folder
    // cannot be synced the file is in place all the same.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

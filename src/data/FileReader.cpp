/*
 * Reads a file into memory or maps it, but only when it is a regular file within a byte limit.
 * Every failure is turned into a Problem and a plain-language reason. check() classifies the path
 * with lstat and then stat, before anything is opened. open() repeats the type and size tests on
 * the opened descriptor, because the path may have changed in between. readAll() and map() work on
 * that descriptor. All failures go through fail(), which closes the descriptor and the mapping, so
 * a reader that has failed holds nothing open. read() and inspect() are one-call helpers around a
 * temporary reader.
 */
#include "FileReader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first read when the file claims to be empty: files such as those of
// /proc have content all the same.
constexpr qint64 kFirstChunk = 64 * 1024;

// Whole gigabytes stay in GB, anything else of a megabyte or more goes to whole MB, and smaller
// sizes go to at least 1 KB: 1.5 GiB gives "1536 MB", and 500 bytes gives "1 KB".
QString sizeText(qint64 bytes)
{
    constexpr qint64 mb = qint64(1) << 20;
    if (bytes >= 1024 * mb && bytes % (1024 * mb) == 0)
        return QStringLiteral("%1 GB").arg(bytes / (1024 * mb));
    if (bytes >= mb)
        return QStringLiteral("%1 MB").arg(bytes / mb);
    return QStringLiteral("%1 KB").arg(qMax<qint64>(1, bytes / 1024));
}

} // namespace

// A negative limit becomes 0, so every non-empty file is then TooLarge.
FileReader::FileReader(const QString &path, qint64 maxBytes)
    : m_path(path)
    , m_maxBytes(qMax<qint64>(0, maxBytes))
{
}

FileReader::~FileReader()
{
    close();
}

// munmap is given m_size, so m_size must not change while a mapping exists; check() resets it only
// after calling close().
void FileReader::close()
{
    if (m_mapped) {
        ::munmap(m_mapped, size_t(m_size));
        m_mapped = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Always returns false, so that callers can write `return fail(...)`.
bool FileReader::fail(Problem problem, const QString &reason)
{
    close();
    m_problem = problem;
    m_reason = reason;
    return false;
}

bool FileReader::failForErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        // ENOENT after the link was found with lstat means that the link's target is missing.
        return fail(Problem::Missing, m_throughLink ? QStringLiteral("it is a link to a file that does not exist")
                                                    : QStringLiteral("the file does not exist"));
    case EACCES:
    case EPERM: return fail(Problem::NotAllowed, QStringLiteral("you are not allowed to read it"));
    case EISDIR: return fail(Problem::Folder, QStringLiteral("it is a folder, not a file"));
    case ENOTDIR: return fail(Problem::Missing, QStringLiteral("a part of its path is not a folder"));
    case ELOOP: return fail(Problem::ReadError, QStringLiteral("it is a link that leads round in a circle"));
    case ENAMETOOLONG: return fail(Problem::ReadError, QStringLiteral("its name is too long"));
    case EIO: return fail(Problem::ReadError, QStringLiteral("the disk reported an error while reading it"));
    case EMFILE:
    case ENFILE: return fail(Problem::ReadError, QStringLiteral("too many files are open"));
    case ENOMEM: return fail(Problem::ReadError, QStringLiteral("there is not enough memory"));
    // Unlisted errors fall back to the system's own message, in lower case to fit the sentence.
    default: return fail(Problem::ReadError, QString::fromLocal8Bit(std::strerror(errorNumber)).toLower());
    }
}

bool FileReader::failForKind(unsigned mode)
{
    // Through a link, the user sees a file's name: say where it leads.
    const QString target = m_throughLink ? QFileInfo(m_path).symLinkTarget() : QString();
    auto what = [&](const QString &direct, const QString &linked) {
        return m_throughLink ? linked.arg(target) : direct;
    };
    if (S_ISDIR(mode))
        return fail(Problem::Folder, what(QStringLiteral("it is a folder, not a file"),
                                          QStringLiteral("it is a link to the folder %1, not to a file")));
    if (S_ISFIFO(mode))
        return fail(Problem::NamedPipe, what(QStringLiteral("it is a named pipe (FIFO), not a file"),
                                             QStringLiteral("it is a link to the named pipe (FIFO) %1, not to a file")));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return fail(Problem::Device, what(QStringLiteral("it is a device, not a file"),
                                          QStringLiteral("it is a link to the device %1, not to a file")));
    if (S_ISSOCK(mode))
        return fail(Problem::Socket, what(QStringLiteral("it is a socket, not a file"),
                                          QStringLiteral("it is a link to the socket %1, not to a file")));
    return fail(Problem::ReadError, QStringLiteral("it is not an ordinary file"));
}

bool FileReader::check(const QByteArray &name)
{
    close();
    // Clearing the state here lets one reader be checked again after an earlier failure.
    m_problem = Problem::None;
    m_reason.clear();
    m_size = 0;
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return failForErrno(errno);
    // lstat does not follow links, so this records whether a link was involved; stat then replaces
    // info with the target's type and size.
    m_throughLink = S_ISLNK(info.st_mode);
    if (m_throughLink && ::stat(name.constData(), &info) != 0)
        return failForErrno(errno);
    // Decided before opening: opening a device may already do something.
    if (!S_ISREG(info.st_mode))
        return failForKind(info.st_mode);
    if (info.st_size > m_maxBytes)
        return fail(Problem::TooLarge, QStringLiteral("it is larger than %1").arg(sizeText(m_maxBytes)));
    return true;
}

FileReader::Problem FileReader::inspect(const QString &path, QString *reason)
{
    // With the largest possible limit, TooLarge cannot occur, so only existence and kind are
    // reported; nothing is opened.
    FileReader reader(path, std::numeric_limits<qint64>::max());
    reader.check(QFile::encodeName(path));
    if (reason)
        *reason = reader.reason();
    return reader.problem();
}

bool FileReader::open()
{
    const QByteArray name = QFile::encodeName(m_path);
    if (!check(name))
        return false;
    // Should a named pipe take the file's place meanwhile, the open must not
    // wait for a writer; the check on the open file then refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return failForErrno(errno);
    m_fd = fd;
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        return failForErrno(errno);
    // The file was already tested by check(), but the path may point elsewhere by now; fstat tests
    // what was actually opened.
    if (!S_ISREG(info.st_mode))
        return failForKind(info.st_mode);
    if (info.st_size > m_maxBytes)
        return fail(Problem::TooLarge, QStringLiteral("it is larger than %1").arg(sizeText(m_maxBytes)));
    m_size = info.st_size;
    // The read loop below would treat EAGAIN as an error, so normal blocking reads are restored;
    // if F_GETFL fails, the descriptor stays non-blocking.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags != -1)
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

QByteArray FileReader::readAll()
{
    if (m_fd < 0)
        return {};
    // One byte beyond the limit tells a file that has grown past it.
    const qint64 ceiling = m_maxBytes + 1;
    QByteArray data;
    // A 10 KB file under a 1 MB limit starts with a 64 KiB buffer, and a 200 KB file with 200 KB +
    // 1. The extra byte lets the end-of-file read happen without growing the buffer.
    data.resize(qsizetype(qMin(ceiling, qMax(m_size + 1, kFirstChunk))));
    // Rewinding lets readAll() be called more than once and still return the whole file.
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        failForErrno(errno);
        return {};
    }
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled >= ceiling)
                break;
            // Doubling is capped at the ceiling, so a file growing without end stops at limit + 1
            // bytes and is refused below.
            data.resize(qsizetype(qMin(ceiling, filled * 2)));
        }
        const ssize_t n = ::read(m_fd, data.data() + filled, size_t(data.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failForErrno(errno);
            return {};
        }
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > m_maxBytes) {
        fail(Problem::TooLarge, QStringLiteral("it is larger than %1").arg(sizeText(m_maxBytes)));
        return {};
    }
    // Frees the unused capacity only when more than 64 KiB of it is spare, for example when a file
    // shrank or first claimed to be empty.
    const bool wasteful = data.size() - filled > kFirstChunk;
    data.resize(qsizetype(filled));
    if (wasteful)
        data.squeeze();
    return data;
}

uchar *FileReader::map()
{
    if (m_mapped)
        return static_cast<uchar *>(m_mapped);
    // An empty file cannot be mapped, so this returns nullptr. A failed mmap also returns nullptr
    // and leaves problem() unchanged.
    if (m_fd < 0 || m_size <= 0)
        return nullptr;
    void *mapped = ::mmap(nullptr, size_t(m_size), PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    m_mapped = mapped;
    return static_cast<uchar *>(m_mapped);
}

// An empty result comes both from a failure and from an empty file; only the Problem tells them
// apart.
QByteArray FileReader::read(const QString &path, qint64 maxBytes, Problem *problem, QString *reason)
{
    FileReader reader(path, maxBytes);
    QByteArray data;
    if (reader.open())
        data = reader.readAll();
    if (problem)
        *problem = reader.problem();
    if (reason)
        *reason = reader.reason();
    return data;
}

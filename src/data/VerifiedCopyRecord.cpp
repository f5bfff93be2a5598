/*
 * Builds, stores and compares a one-line stamp of the database file's stat data, so that a later
 * start can skip reading every page. stampOf() is taken before the full check; remember() stores
 * the stamp after a pass, matches() compares the current stamp with the stored one at the next
 * start, and forget() removes the record after a fault. The record is a single file, written
 * through QSaveFile.
 */
#include "VerifiedCopyRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <ctime>

namespace {

// A stamp is one short line; anything longer in the record is not one.
constexpr qint64 kLongestRecord = 8192;

} // namespace

VerifiedCopyRecord::VerifiedCopyRecord(QString recordFile, std::chrono::milliseconds settleTime)
    : m_recordFile(std::move(recordFile))
    , m_settleTime(settleTime)
{
}

QString VerifiedCopyRecord::defaultFile()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Without a cache location the path is empty, so matches() and remember() return false and
    // every start checks every page.
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/Mirelune/database-verified");
}

QString VerifiedCopyRecord::stampOf(const QString &databasePath, const QByteArray &requirements) const
{
    struct stat info {};
    const QString absolute = QFileInfo(databasePath).absoluteFilePath();
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Seconds and nanoseconds are subtracted apart and then summed: now 10.2 s, change 9.9 s gives
    // 1 s plus -700 ms, that is 300 ms.
    const auto age = std::chrono::seconds(now.tv_sec - info.st_ctim.tv_sec)
        + std::chrono::nanoseconds(now.tv_nsec - info.st_ctim.tv_nsec);
    if (age < m_settleTime)
        return {};
    // The path comes last: it is the only part that may hold spaces.
    const QByteArray checkedFor = QCryptographicHash::hash(requirements, QCryptographicHash::Sha1).toHex();
    // Nanoseconds are padded to nine digits, so 5 ns is written "17.000000005" and cannot be taken
    // for "17.5", which is 500000000 ns. The requirements enter only as their SHA-1 hex digest.
    return QStringLiteral("1 %1 %2 %3 %4.%5 %6.%7 %8 %9")
        .arg(quint64(info.st_dev))
        .arg(quint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(qint64(info.st_ctim.tv_sec))
        .arg(qint64(info.st_ctim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(checkedFor), absolute);
}

bool VerifiedCopyRecord::matches(const QString &stamp) const
{
    // An empty stamp never matches, so a file that cannot be stamped is always checked in full.
    if (stamp.isEmpty() || m_recordFile.isEmpty())
        return false;
    QFile file(m_recordFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLongestRecord)
        return false;
    // Compared with the trailing newline that remember() writes.
    return QString::fromUtf8(file.readAll()) == stamp + QLatin1Char('\n');
}

bool VerifiedCopyRecord::remember(const QString &stamp) const
{
    // Creates the cache folder on the first remember().
    if (stamp.isEmpty() || m_recordFile.isEmpty() || !QDir().mkpath(QFileInfo(m_recordFile).absolutePath()))
        return false;
    QSaveFile file(m_recordFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray line = stamp.toUtf8() + '\n';
    // commit() runs only after a full write; an uncommitted QSaveFile is discarded, and the old
    // record stays as it was.
    return file.write(line) == line.size() && file.commit();
}

void VerifiedCopyRecord::forget() const
{
    if (!m_recordFile.isEmpty())
        QFile::remove(m_recordFile);
}

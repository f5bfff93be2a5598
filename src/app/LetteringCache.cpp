/*
 * Keeps one picture for one key in a single file: a QDataStream header (magic, revision, key,
 * font, width, height), then rows of premultiplied ARGB32 pixels with no padding. load() reads the
 * header and refuses any file whose magic, revision, key or size differs from what is asked. It
 * then reads the pixels straight into a new QImage. store() writes through QSaveFile, so the old
 * file is replaced only when every write succeeded and commit() renames.
 */
#include "LetteringCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr quint32 kMagic = 0x4D4C4554; // "MLET"
// A file carrying a different revision number is refused by load().
constexpr quint32 kFormatRevision = 2;
constexpr int kMaxSide = 16384;

} // namespace

LetteringCache::LetteringCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString LetteringCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Mirelune");
}

QString LetteringCache::filePath() const
{
    return m_folder + QStringLiteral("/start-lettering.bin");
}

LetteringCache::Kept LetteringCache::load(const QString &key, QSize pixels) const
{
    QFile file(filePath());
    if (m_folder.isEmpty() || pixels.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QDataStream in(&file);
    quint32 magic = 0, revision = 0;
    QString storedKey, font;
    qint32 width = 0, height = 0;
    in >> magic >> revision >> storedKey >> font >> width >> height;
    if (in.status() != QDataStream::Ok || magic != kMagic || revision != kFormatRevision || storedKey != key
        || QSize(width, height) != pixels || width > kMaxSide || height > kMaxSide)
        return {};
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // With 4-byte pixels a QImage row has no padding, so bits() is one block of width x height x 4
    // bytes. For example, 300 x 100 gives 120000 bytes, read in one call.
    const qint64 bytes = picture.sizeInBytes();
    // The rest of the file is exactly the pixels: a shorter or longer file is damaged.
    if (picture.isNull() || file.size() - file.pos() != bytes || file.read(reinterpret_cast<char *>(picture.bits()), bytes) != bytes)
        return {};
    return {picture, font};
}

bool LetteringCache::store(const QString &key, const QString &font, const QImage &picture) const
{
    if (m_folder.isEmpty() || picture.isNull() || !QDir().mkpath(m_folder))
        return false;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Width and height go out as qint32, the type load() reads them back as.
    out << kMagic << kFormatRevision << key << font << qint32(pixels.width()) << qint32(pixels.height());
    // Rows without padding, as load() reads them back.
    for (int y = 0; y < pixels.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(pixels.constScanLine(y)), pixels.width() * 4);
    return out.status() == QDataStream::Ok && file.commit();
}

/*
 * Keeps one picture per file. The file holds a QDataStream header, then zero padding up to the
 * next multiple of 4096 bytes, then unpadded rows of 32-bit pixels: RGB32 when the picture is
 * opaque, premultiplied ARGB32 otherwise. load() maps the whole file private and read-only, parses
 * the header from the front, and wraps the mapped pixels in a QImage. That image's cleanup
 * function unmaps the file once the image data is released. releaseResidentPages() depends on the
 * pixels starting on such a boundary.
 */
#include "PictureCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/mman.h>

namespace {

constexpr quint32 kMagic = 0x4D4C4554; // "MLET"
constexpr quint32 kFormatRevision = 3;
constexpr int kMaxSide = 16384;
// The pixels start at the first multiple of this after the header.
constexpr qint64 kPixelAlignment = 4096;

// Stored as a qint32 in the header; load() accepts no other value.
enum class Pixels : qint32 { Opaque = 0, Premultiplied = 1 };

QImage::Format formatOf(Pixels pixels)
{
    return pixels == Pixels::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

qint64 pixelsStart(qint64 headerEnd)
{
    // Rounds up to the next multiple of 4096. For example, 130 becomes 4096, 4096 stays 4096 and
    // 4097 becomes 8192.
    return (headerEnd + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

struct Mapping
{
    void *address;
    size_t length;
};

// Handed to QImage as its cleanup function; it also frees the Mapping allocated in load().
void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    ::munmap(mapping->address, mapping->length);
    delete mapping;
}

} // namespace

PictureCache::PictureCache(QString folder, QString fileName)
    : m_folder(std::move(folder))
    , m_fileName(std::move(fileName))
{
}

QString PictureCache::defaultFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // With no cache location the folder is empty, and load() and store() then return at once.
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/Mirelune");
}

QString PictureCache::filePath() const
{
    return m_folder + QLatin1Char('/') + m_fileName;
}

PictureCache::Kept PictureCache::load(const QString &key, QSize pixels) const
{
    if (m_folder.isEmpty() || pixels.isEmpty() || pixels.width() > kMaxSide || pixels.height() > kMaxSide)
        return {};
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    const qint64 size = file.size();
    // The header must be non-empty and, with its padding, at most 16 pages. For a 100 x 100
    // picture (40000 bytes) the size must lie above 40000 and at most 105536.
    if (size <= bytes || size > bytes + 16 * kPixelAlignment)
        return {};
    // The mapping stays valid after the QFile closes at return.
    void *address = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    if (address == MAP_FAILED)
        return {};
    auto *mapping = new Mapping{address, size_t(size)};
    const char *data = static_cast<const char *>(address);

    // The header is parsed only from the bytes before the pixels, so a header running into them
    // leaves the stream not Ok.
    QDataStream in(QByteArray::fromRawData(data, size - bytes));
    quint32 magic = 0, revision = 0;
    QString storedKey, font;
    qint32 width = 0, height = 0, kind = -1;
    in >> magic >> revision >> storedKey >> font >> width >> height >> kind;
    const bool fits = in.status() == QDataStream::Ok && magic == kMagic && revision == kFormatRevision && storedKey == key
        && QSize(width, height) == pixels && (kind == qint32(Pixels::Opaque) || kind == qint32(Pixels::Premultiplied))
        // The rest of the file is exactly the pixels: a shorter or longer file is damaged.
        && pixelsStart(in.device()->pos()) + bytes == size;
    if (!fits) {
        unmap(mapping);
        return {};
    }
    // Read-only pixels: painting over the picture would make a copy first.
    QImage picture(reinterpret_cast<const uchar *>(data + size - bytes), width, height, width * 4,
                   formatOf(Pixels(kind)), unmap, mapping);
    if (picture.isNull()) {
        unmap(mapping);
        return {};
    }
    return {picture, font};
}

void PictureCache::releaseResidentPages(const QImage &keptPicture)
{
    // The pixels start at a page boundary of a private, read-only mapping
    // of the file, so dropping its pages loses nothing.
    const auto start = reinterpret_cast<quintptr>(keptPicture.constBits());
    // Pixels that do not start on a 4096 boundary were not mapped by load(), so they are left
    // alone.
    if (keptPicture.isNull() || start % kPixelAlignment != 0)
        return;
    ::madvise(reinterpret_cast<void *>(start), size_t(keptPicture.sizeInBytes()), MADV_DONTNEED);
}

bool PictureCache::store(const QString &key, const QString &font, const QImage &picture) const
{
    if (m_folder.isEmpty() || picture.isNull() || picture.width() > kMaxSide || picture.height() > kMaxSide
        || !QDir().mkpath(m_folder))
        return false;
    // hasAlphaChannel() chooses the stored format, and the same kind is written into the header.
    const Pixels kind = picture.hasAlphaChannel() ? Pixels::Premultiplied : Pixels::Opaque;
    const QImage pixels = picture.convertToFormat(formatOf(kind));
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << kMagic << kFormatRevision << key << font << qint32(pixels.width()) << qint32(pixels.height()) << qint32(kind);
    // Zero bytes from the header's end to the next boundary. For example, a header ending at 130
    // gets 3966 bytes of padding.
    const QByteArray padding(int(pixelsStart(file.pos()) - file.pos()), '\0');
    out.writeRawData(padding.constData(), int(padding.size()));
    // Rows without padding, as load() maps them.
    for (int y = 0; y < pixels.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(pixels.constScanLine(y)), pixels.width() * 4);
    return out.status() == QDataStream::Ok && file.commit();
}

/*
 * Moves pictures between encoded bytes and the document's image resources. add() stores bytes
 * whose header checks out under a name made from two hashes and the length, so equal bytes share
 * one resource, and it returns an image format that names that resource. stored() reads the
 * resource back: PNG and JPEG bytes pass through unchanged, and anything else is re-encoded as PNG
 * through encodeAs(). add() and pixelSize() read only the header, through PictureHeader.
 */
#include "DocumentPictures.h"

#include "PictureHeader.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace DocumentPictures {

namespace {

bool startsWith(QByteArrayView data, QByteArrayView prefix)
{
    return data.size() >= prefix.size() && data.first(prefix.size()) == prefix;
}

bool isOpaque(const QImage &image)
{
    // An image without an alpha channel counts as opaque at once. Otherwise every pixel is
    // checked, and a single alpha below 255 makes the image transparent.
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

QByteArray encodeAs(const QImage &image, const char *format, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives an empty array, which callers treat as no picture.
    if (!image.save(&buffer, format, quality))
        return {};
    return data;
}

// The name has the form picture:<hash>-<hash>-<length>, with the hashes in hexadecimal, and it
// also serves as the resource's URL.
QString resourceName(const QByteArray &data)
{
    // Two differently seeded hashes and the length: equal names mean equal data
    // for any pictures that are not made to collide.
    return QStringLiteral("picture:%1-%2-%3")
        .arg(qHash(data, 0x6d69726cU), 0, 16)
        .arg(qHash(data, 0x756e6521U), 0, 16)
        .arg(data.size());
}

} // namespace

QByteArray formatOf(QByteArrayView data)
{
    if (startsWith(data, "\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith(data, "\xff\xd8\xff"))
        return "jpeg";
    if (startsWith(data, "GIF87a") || startsWith(data, "GIF89a"))
        return "gif";
    // Data starting with "BM" counts as a bitmap only when it is longer than 26 bytes.
    if (startsWith(data, "BM") && data.size() > 26)
        return "bmp";
    return {};
}

QByteArray encode(const QImage &image)
{
    if (image.isNull())
        return {};
    if (isOpaque(image))
        return encodeAs(image.convertToFormat(QImage::Format_RGB32), "JPEG", 90);
    // A quality of -1 leaves PNG compression at Qt's default.
    return encodeAs(image, "PNG", -1);
}

QSize pixelSize(const QByteArray &data)
{
    // From the header alone: no decoder sees data whose lengths do not fit.
    const PictureHeader header = PictureHeader::inspect(data);
    return header.isUsable() ? header.size() : QSize();
}

QTextImageFormat add(QTextDocument *document, const QByteArray &data, QSizeF displaySize)
{
    QTextImageFormat format;
    // A null document, data with no usable header, or an invalid or empty display size each give a
    // default, invalid format.
    if (!document || !PictureHeader::inspect(data).isUsable() || !displaySize.isValid() || displaySize.isEmpty())
        return format;
    const QString name = resourceName(data);
    const QUrl url(name);
    // The same bytes give the same name, so adding them again reuses the resource that is already
    // there.
    if (!document->resource(QTextDocument::ImageResource, url).isValid())
        document->addResource(QTextDocument::ImageResource, url, data);
    format.setName(name);
    format.setWidth(displaySize.width());
    format.setHeight(displaySize.height());
    return format;
}

Stored stored(const QTextDocument *document, const QTextImageFormat &format)
{
    Stored result;
    if (!document || !format.isValid() || format.name().isEmpty())
        return result;
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage pixels;
    // Stored PNG or JPEG bytes with a usable header come back unchanged. Other bytes, and QImage
    // or QPixmap resources, become pixels that are encoded as PNG below.
    switch (resource.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray data = resource.toByteArray();
        const QByteArray kind = formatOf(data);
        if (kind == "png" || kind == "jpeg") {
            result.data = data;
            result.format = kind;
            result.pixelSize = pixelSize(data);
            if (result.pixelSize.isValid())
                return result;
            // The partly filled result is cleared before the bytes are decoded.
            result = {};
        }
        pixels.loadFromData(data);
        break;
    }
    case QMetaType::QImage:
        pixels = resource.value<QImage>();
        break;
    case QMetaType::QPixmap:
        pixels = resource.value<QPixmap>().toImage();
        break;
    default:
        break;
    }
    if (pixels.isNull())
        return result;
    result.data = encodeAs(pixels, "PNG", -1);
    result.format = "png";
    result.pixelSize = pixels.size();
    // A failed encoding gives an empty result rather than a PNG format with no data.
    if (result.data.isEmpty())
        result = {};
    return result;
}

} // namespace DocumentPictures

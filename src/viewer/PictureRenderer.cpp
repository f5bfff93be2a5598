#include "PictureRenderer.h"

#include "PictureHeader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include <atomic>
#include <cmath>

namespace {

std::atomic<qint64> s_decodes{0};

// The resolution at which a picture's display size is its size in pixels.
constexpr qreal kScreenDpi = 96;
// What a picture without a size of its own and without readable data takes up.
constexpr QSize kPlaceholder{16, 16};

// Where sharpness on paper matters more than memory: the picture is decoded
// up to its own size for these, and beyond kMaxScreenPixels.
bool paintsForPrint(QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine)
        return false;
    switch (engine->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::MacPrinter:
    case QPaintEngine::Picture:
    case QPaintEngine::SVG:
        return true;
    default:
        return painter->device() && painter->device()->devType() == QInternal::Printer;
    }
}

QSize sourceSize(const QVariant &resource)
{
    switch (resource.userType()) {
    case QMetaType::QByteArray: {
        const PictureHeader header = PictureHeader::inspect(resource.toByteArray());
        return header.isUsable() ? header.size() : QSize();
    }
    case QMetaType::QImage: {
        const QImage image = resource.value<QImage>();
        return (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    }
    case QMetaType::QPixmap: {
        const QPixmap pixmap = resource.value<QPixmap>();
        return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    }
    default:
        return {};
    }
}

// The fast formats for drawing: no conversion on each paint.
QImage forDrawing(QImage image)
{
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(1);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage decodeAt(const QVariant &resource, QSize pixels)
{
    ++s_decodes;
    switch (resource.userType()) {
    case QMetaType::QByteArray: {
        QByteArray data = resource.toByteArray();
        // The header is checked before any decoder sees the data: a decoder
        // believes the lengths and sizes it reads.
        const PictureHeader header = PictureHeader::inspect(data);
        if (!header.isUsable())
            return {};
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, header.format());
        const QSize size = pixels.boundedTo(header.size());
        if (size != header.size())
            reader.setScaledSize(size); // JPEG decodes at a fraction of its size directly
        return forDrawing(reader.read());
    }
    case QMetaType::QImage:
    case QMetaType::QPixmap: {
        const QImage image = resource.userType() == QMetaType::QImage ? resource.value<QImage>()
                                                                       : resource.value<QPixmap>().toImage();
        if (image.isNull())
            return {};
        const QSize size = pixels.boundedTo(image.size());
        return forDrawing(size == image.size() ? image
                                               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    default:
        return {};
    }
}

} // namespace

PictureRenderer::PictureRenderer(QTextDocument *document)
    : QObject(document)
{
    setObjectName(QStringLiteral("pictureRenderer"));
    m_cache.setMaxCost(kCacheKilobytes);
}

PictureRenderer *PictureRenderer::install(QTextDocument *document)
{
    if (!document)
        return nullptr;
    auto *renderer = document->findChild<PictureRenderer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!renderer)
        renderer = new PictureRenderer(document);
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    if (layout->handlerForObject(QTextFormat::ImageObject) != renderer)
        layout->registerHandler(QTextFormat::ImageObject, renderer);
    return renderer;
}

qint64 PictureRenderer::decodeCount()
{
    return s_decodes.load();
}

QList<QSize> PictureRenderer::keptSizes() const
{
    QList<QSize> sizes;
    for (const Key &key : m_cache.keys()) {
        if (const QImage *image = m_cache.object(key); image && !image->isNull())
            sizes << image->size();
    }
    return sizes;
}

QSizeF PictureRenderer::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QTextImageFormat image = format.toImageFormat();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    // Whole pixels, as Qt's own handler gives them, so lines fall where they did.
    QSize size(qRound(image.width()), qRound(image.height()));
    if (!hasWidth || !hasHeight) {
        QSize own = sourceSize(document->resource(QTextDocument::ImageResource, QUrl(image.name())));
        if (!own.isValid() || own.isEmpty())
            own = kPlaceholder;
        if (!hasWidth && !hasHeight)
            size = own;
        else if (!hasWidth)
            size.setWidth(qRound(size.height() * qreal(own.width()) / own.height()));
        else
            size.setHeight(qRound(size.width() * qreal(own.height()) / own.width()));
    }
    // The zoom and the printer lay out for a device of another resolution.
    if (const QPaintDevice *device = document->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / kScreenDpi;
    return QSizeF(size);
}

void PictureRenderer::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                 const QTextFormat &format)
{
    if (rect.isEmpty())
        return;
    const bool forPrint = paintsForPrint(painter);
    // The size in the device's own pixels: zoom, screen pixel ratio and any
    // scaling of the painter included.
    const QRectF onDevice = painter->deviceTransform().mapRect(rect);
    QSizeF pixels(std::max(1.0, std::round(onDevice.width())), std::max(1.0, std::round(onDevice.height())));
    if (!forPrint && pixels.width() * pixels.height() > kMaxScreenPixels)
        pixels *= std::sqrt(kMaxScreenPixels / (pixels.width() * pixels.height()));
    const QImage picture = decoded(document, format.toImageFormat().name(), pixels.toSize().expandedTo({1, 1}));

    painter->save();
    if (picture.isNull()) {
        // Data the program cannot show keeps its place as an empty frame.
        painter->setPen(QPen(Qt::gray, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != onDevice.size().toSize());
        painter->drawImage(rect, picture);
    }
    painter->restore();
}

QImage PictureRenderer::decoded(QTextDocument *document, const QString &name, QSize pixels)
{
    const Key key{name, pixels};
    if (const QImage *kept = m_cache.object(key))
        return *kept;
    const QImage image = decodeAt(document->resource(QTextDocument::ImageResource, QUrl(name)), pixels);
    // A failed decode is kept too, so that it is not tried again on each paint.
    const qint64 bytes = image.sizeInBytes();
    m_cache.insert(key, new QImage(image), int(std::max<qint64>(1, bytes / 1024)));
    return image;
}

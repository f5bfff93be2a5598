#pragma once

#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTextObjectInterface>

class QTextDocument;
class QTextImageFormat;

/**
 * Lays out and draws the pictures of a document in place of Qt's own image
 * handler, which decodes a picture's data again on every paint (a 5000 x 4000
 * photo took a quarter of a second each time the caret blinked on its line).
 *
 * The document keeps each picture's original bytes (see DocumentPictures);
 * this decodes a picture once for the size it is drawn at, in the device's
 * own pixels (its display size, the zoom and the screen's pixel ratio), and
 * keeps the result in a cache of at most kCacheKilobytes. A picture that
 * cannot be decoded is remembered too and drawn as an empty frame. On the
 * screen a picture is decoded with at most kMaxScreenPixels (the painter
 * scales it up beyond that); for a printer or a PDF at its printed size, up
 * to its own size.
 *
 * Laying out needs no decoding: the display size stands in the format.
 */
class PictureRenderer : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kCacheKilobytes = 64 * 1024;
    static constexpr qint64 kMaxScreenPixels = 4'000'000;

    /// The renderer of the document's pictures, installed in its layout (and
    /// owned by the document) on the first call.
    static PictureRenderer *install(QTextDocument *document);

    /// How many times a picture was decoded in this process, for tests and
    /// benchmarks: a repaint of what was painted before adds nothing.
    static qint64 decodeCount();

    /// The pixel sizes of the decoded pictures kept now.
    QList<QSize> keptSizes() const;

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    explicit PictureRenderer(QTextDocument *document);

    struct Key
    {
        QString name;
        QSize pixels;
        bool operator==(const Key &other) const { return name == other.name && pixels == other.pixels; }
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.name, key.pixels.width(), key.pixels.height()); }
    };

    QImage decoded(QTextDocument *document, const QString &name, QSize pixels);

    QCache<Key, QImage> m_cache;
};

/*
 * Decodes each sky only to the pixels a window needs and caches it per file and ratio. decode()
 * picks the reader's scaled size, and toPixmap() gives the result the ratio that spans 800 logical
 * pixels.
 */
#include "SkyPicture.h"

#include "ProgramPaths.h"

#include <QHash>
#include <QImageReader>

namespace SkyPicture {

namespace {

const QSize kLogicalSize(800, 600);

// Decodes the picture at the size a window of kLogicalSize needs at the ratio.
QImage decode(const QString &path, qreal devicePixelRatio)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    // At ratio 1, a 1600 x 1200 file is read at 800 x 600. At ratio 2 it is read whole. Narrower
    // files are never enlarged.
    const QSize wanted = kLogicalSize * qMax<qreal>(1.0, devicePixelRatio);
    if (full.isValid() && full.width() > wanted.width())
        reader.setScaledSize(full.scaled(wanted, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

QPixmap toPixmap(const QImage &image)
{
    QPixmap pm = QPixmap::fromImage(image);
    if (!pm.isNull())
        pm.setDevicePixelRatio(qMax<qreal>(1.0, pm.width() / qreal(kLogicalSize.width())));
    return pm;
}

} // namespace

QSize logicalSize()
{
    return kLogicalSize;
}

QPixmap pixmap(const QString &fileName, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    const QString key = fileName + QLatin1Char('@') + QString::number(dpr);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    const QPixmap result = toPixmap(decode(ProgramPaths::programFile(fileName), dpr));
    // A null result is not cached, so a missing file is looked for again on each call.
    if (!result.isNull())
        cache.insert(key, result);
    return result;
}

} // namespace SkyPicture

#include "SkyPicture.h"

#include "ProgramPaths.h"

#include <QHash>
#include <QImageReader>

namespace SkyPicture {

namespace {
const QSize kLogicalSize(800, 600);
}

QSize logicalSize()
{
    return kLogicalSize;
}

QImage decode(const QString &path, qreal devicePixelRatio)
{
    QImageReader reader(path);
    const QSize full = reader.size();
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

QPixmap pixmap(const QString &fileName, qreal devicePixelRatio, const QImage &prepared)
{
    static QHash<QString, QPixmap> cache;
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    const QString key = fileName + QLatin1Char('@') + QString::number(dpr);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    const QImage image = prepared.isNull() ? decode(ProgramPaths::programFile(fileName), dpr) : prepared;
    const QPixmap result = toPixmap(image);
    if (!result.isNull())
        cache.insert(key, result);
    return result;
}

} // namespace SkyPicture

#include "SkyPicture.h"

#include <QImageReader>

namespace SkyPicture {

namespace {
const QSize kLogicalSize(800, 600);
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

} // namespace SkyPicture

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The night-sky backgrounds ("nebo3.jpg", "nebo2.jpg") of the 800 x 600
// windows. Decoding is done at the size the screen needs, which for a
// normal-density screen is a quarter of the pixels of the file.
namespace SkyPicture {

// Decodes the picture for a window of 800 x 600 logical pixels at the given
// device pixel ratio; safe to call from any thread.
QImage decode(const QString &path, qreal devicePixelRatio);

// The decoded picture as a pixmap whose logical size is 800 x 600.
QPixmap toPixmap(const QImage &image);

} // namespace SkyPicture

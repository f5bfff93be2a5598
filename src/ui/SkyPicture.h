#pragma once

#include <QPixmap>
#include <QString>

// The night-sky backgrounds ("nebo3.jpg", "nebo2.jpg") of the 800 x 600
// windows. Decoding is done at the size the screen needs, which for a
// normal-density screen is a quarter of the pixels of the file.
namespace SkyPicture {

// The size of the windows the skies are made for, in logical pixels.
QSize logicalSize();

// The program folder's sky `fileName` ("nebo3.jpg") for a window at the given
// pixel ratio, 800 x 600 logical pixels, decoded once per run and ratio and
// shared by every window that shows it (user-interface thread only). A
// missing file gives a null pixmap.
QPixmap pixmap(const QString &fileName, qreal devicePixelRatio);

} // namespace SkyPicture

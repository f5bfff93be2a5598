#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QTextImageFormat>

class QImage;
class QTextDocument;

/**
 * Pictures in the viewer's document keep their encoded data (JPEG, PNG) as
 * the document's image resource, so that saving writes the same bytes back
 * and printing draws them at full resolution. The display size sits in the
 * image format; the pixels are decoded only when the picture is painted, by
 * PictureRenderer, once for the size it is shown at. Identical data shares
 * one resource.
 */
namespace DocumentPictures {

/// "png", "jpeg", "gif" or "bmp" by the data's signature; empty for anything
/// else (metafiles and unknown data, which the program cannot show).
QByteArray formatOf(QByteArrayView data);

/// A picture's data for the document: JPEG (quality 90) when it is opaque,
/// PNG when it has transparent pixels; empty for a null image.
QByteArray encode(const QImage &image);

/// The size in pixels that the data's header gives; invalid when the data is no picture.
QSize pixelSize(const QByteArray &data);

/// Adds the data as an image resource of the document and returns the format
/// that shows it at displaySize (logical pixels). The format is invalid when
/// the data is no picture the program can show.
QTextImageFormat add(QTextDocument *document, const QByteArray &data, QSizeF displaySize);

struct Stored
{
    QByteArray data;   ///< encoded picture
    QByteArray format; ///< "png" or "jpeg"
    QSize pixelSize;
};

/// The picture that an image format of the document shows, as PNG or JPEG
/// data: the stored bytes, or pixels that came in another way (a picture
/// pasted by the user) encoded as PNG. Empty when the document has no such picture.
Stored stored(const QTextDocument *document, const QTextImageFormat &format);

} // namespace DocumentPictures

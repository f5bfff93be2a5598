/*
 * Loads card pictures and shapes them for display. The three LoadCardPicture overloads all go
 * through loadPicture, which reads the file through FileReader with a size cap. PictureHeader then
 * judges the data before any decoder runs, and QImageReader decodes it, shrinking while it decodes
 * when a pixel size is wanted. Any failure becomes a sentence for the user plus a face drawn by
 * DrawStandInFace, so a card number 1 to 78 always gets an image. The turning and scaling
 * functions then work on whatever image came back.
 */
#include "CardPicture.h"

#include "Deck.h"
#include "FileReader.h"
#include "PictureHeader.h"
#include "ProgramValues.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QTransform>

#include <cmath>

Q_LOGGING_CATEGORY(lcCardPicture, "mirelune.data.picture")

namespace {

// Joins the phrase from readPicture to the file's name, so "is missing: …" completes the sentence
// about that file.
QString pictureMessage(const QString &path, const QString &what)
{
    return QStringLiteral("The card picture \"%1\" %2. A plain card face is shown instead.")
        .arg(QDir::toNativeSeparators(path), what);
}

// Why the file cannot be shown, in a phrase that follows the file's name;
// empty when *image holds the picture (at `pixelSize` when that is given).
QString readPicture(const QString &path, QSize pixelSize, QImage *image)
{
    FileReader::Problem problem = FileReader::Problem::None;
    QString reason;
    // A file above kMaxCardFileBytes comes back as TooLarge, so a huge file never fills memory.
    const QByteArray data = FileReader::read(path, kMaxCardFileBytes, &problem, &reason);
    switch (problem) {
    case FileReader::Problem::None:
        break;
    case FileReader::Problem::Missing:
        return QStringLiteral("is missing: %1").arg(reason);
    case FileReader::Problem::TooLarge:
        // Shifting by 20 turns bytes into megabytes: 64 << 20 bytes shows as 64.
        return QStringLiteral("is too large: more than %1 MB, where a card picture has a few hundred KB")
            .arg(kMaxCardFileBytes >> 20);
    default:
        return QStringLiteral("cannot be read: %1").arg(reason);
    }
    // No problem was reported but no bytes came back, which is what an empty file gives.
    if (data.isEmpty())
        return QStringLiteral("cannot be read: the file is empty");

    // The header decides before a decoder sees the data, so that a picture
    // too large to hold is said to be that, not taken for a broken file.
    const PictureHeader header = PictureHeader::inspect(data);
    switch (header.verdict()) {
    case PictureHeader::Verdict::NoPicture:
    case PictureHeader::Verdict::Damaged:
        return QStringLiteral("cannot be read: it is damaged or not a picture");
    case PictureHeader::Verdict::TooLarge:
        return header.size().isValid()
            ? QStringLiteral("is too large: %1 \u00d7 %2 pixels, more than the program can show")
                  .arg(header.size().width())
                  .arg(header.size().height())
            : QStringLiteral("is too large for the program to show");
    case PictureHeader::Verdict::Usable:
        break;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, header.format());
    // The overloads without a size pass QSize(), which is invalid, so their pictures decode at
    // full size.
    const bool scaled = pixelSize.isValid() && !pixelSize.isEmpty();
    if (scaled && header.size().isValid()) {
        // A JPEG decoder shrinks by 1/2, 1/4 or 1/8 while it decodes, so the
        // full picture is never built in memory. It stops at twice the size
        // wanted; smooth scaling does the rest, as sharp as from the whole.
        int factor = 1;
        const QSize whole = header.size();
        // Example: a 2400 × 4200 picture wanted at 300 × 525 doubles the factor to 2 and then 4
        // (600 ≥ 600, 1050 ≥ 1050). It stops there because 150 < 600, so the decoder builds 600 ×
        // 1050, rounded up when the size does not divide evenly.
        while (factor < 8 && whole.width() / (factor * 2) >= pixelSize.width() * 2
               && whole.height() / (factor * 2) >= pixelSize.height() * 2)
            factor *= 2;
        if (factor > 1)
            reader.setScaledSize(QSize((whole.width() + factor - 1) / factor, (whole.height() + factor - 1) / factor));
    }
    if (!reader.read(image) || image->isNull()) {
        *image = QImage();
        return QStringLiteral("cannot be read: it is damaged or not a picture (%1)").arg(reader.errorString());
    }
    // A shrunk decode can still be up to twice the wanted size; this last smooth scale stretches
    // it to exactly pixelSize.
    if (scaled && image->size() != pixelSize)
        *image = image->scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {};
}

CardPicture loadPicture(int cardNumber, const QString &deckFolder, QSize pixelSize)
{
    CardPicture result;
    result.path = CardPicturePath(cardNumber, deckFolder);
    const QString problem = readPicture(result.path, pixelSize, &result.image);
    if (!problem.isEmpty()) {
        result.error = pictureMessage(result.path, problem);
        qCWarning(lcCardPicture).noquote() << result.error;
        // pixelSize is QSize() for the unscaled overloads, which counts as empty, so
        // DrawStandInFace draws at kStandardCardSize.
        result.image = DrawStandInFace(cardNumber, pixelSize);
    }
    return result;
}

} // namespace

CardPicture LoadCardPicture(int cardNumber)
{
    return loadPicture(cardNumber, gDeckFolder, QSize());
}

CardPicture LoadCardPicture(int cardNumber, const QString &deckFolder)
{
    return loadPicture(cardNumber, deckFolder, QSize());
}

CardPicture LoadCardPicture(int cardNumber, const QString &deckFolder, QSize pixelSize)
{
    return loadPicture(cardNumber, deckFolder, pixelSize);
}

QImage DrawStandInFace(int cardNumber, QSize size)
{
    if (size.isEmpty())
        size = kStandardCardSize;
    QImage face(size, QImage::Format_RGB32);
    // Every measurement is relative to a face 360 pixels wide: at 180 wide the number's font is 55
    // pixels instead of 110.
    const qreal unit = size.width() / 360.0;
    const QRectF card(0, 0, size.width(), size.height());

    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(card, QColor(0x2b, 0x2f, 0x4a));
    const QRectF inner = card.adjusted(14 * unit, 14 * unit, -14 * unit, -14 * unit);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf1, 0xea, 0xda));
    p.drawRoundedRect(inner, 8 * unit, 8 * unit);
    p.setPen(QPen(QColor(0x9a, 0x86, 0x5c), 2 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner.adjusted(8 * unit, 8 * unit, -8 * unit, -8 * unit), 5 * unit, 5 * unit);

    QFont font;
    font.setFamilies({QStringLiteral("EB Garamond"), QStringLiteral("Linux Libertine O"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);

    const QColor ink(0x2b, 0x2f, 0x4a);
    p.setPen(ink);
    font.setPixelSize(int(std::lround(110 * unit)));
    p.setFont(font);
    // A number outside the deck still gets a face, marked with "?".
    const QString number = IsCardNumber(cardNumber) ? QString::number(cardNumber) : QStringLiteral("?");
    p.drawText(QRectF(inner.left(), inner.top() + 90 * unit, inner.width(), 150 * unit), Qt::AlignCenter, number);

    font.setPixelSize(int(std::lround(34 * unit)));
    p.setFont(font);
    const QString name = CardName(cardNumber);
    p.drawText(QRectF(inner.left() + 24 * unit, inner.top() + 270 * unit, inner.width() - 48 * unit, 140 * unit),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);

    font.setPixelSize(int(std::lround(18 * unit)));
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0x7a, 0x6a, 0x4a));
    p.drawText(QRectF(inner.left(), inner.bottom() - 80 * unit, inner.width(), 40 * unit), Qt::AlignCenter,
               QStringLiteral("picture not available"));
    return face;
}

void TurnCardHalf(QImage &picture)
{
    // A null image has nothing to turn and is left as it is.
    if (picture.isNull())
        return;
    // Mirrored in both directions at once is the half turn; moving the image
    // in lets Qt turn it without a second copy.
    picture = std::move(picture).mirrored(true, true);
}

QImage TurnCardQuarter(const QImage &source)
{
    if (source.isNull())
        return {};
    // A pure 90-degree transform is a pixel-exact rotation in Qt, not a resampling.
    return source.transformed(QTransform().rotate(90));
}

QImage ScaleCardToSlot(const QImage &picture, QSize slot, qreal devicePixelRatio, CardFit fit)
{
    if (picture.isNull() || slot.isEmpty())
        return {};
    // A ratio of zero or below is read as 1, so the target size stays positive.
    if (devicePixelRatio <= 0)
        devicePixelRatio = 1.0;
    const QSize target(int(std::lround(slot.width() * devicePixelRatio)),
                       int(std::lround(slot.height() * devicePixelRatio)));

    if (fit == CardFit::Auto) {
        // Example: a 360 × 630 picture (0.571) into a 100 × 180 place (0.556) gives 1.029, off by
        // under 0.08, so it is stretched. The shapes are compared at physical pixels.
        const qreal pictureShape = qreal(picture.width()) / picture.height();
        const qreal slotShape = qreal(target.width()) / target.height();
        fit = std::abs(pictureShape / slotShape - 1.0) < 0.08 ? CardFit::Stretch : CardFit::KeepAspect;
    }

    QImage result;
    if (fit == CardFit::Stretch) {
        result = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        QImage scaled = picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(1.0); // placed by physical pixels below
        result = QImage(target, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
        QPainter p(&result);
        // Integer halving centres the picture; an odd pixel left over falls to the right or bottom
        // margin.
        p.drawImage(QPoint((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2), scaled);
    }
    // The ratio tells the painter that slot × ratio physical pixels cover the slot's logical size.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

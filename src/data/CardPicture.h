#pragma once

// Card pictures: loading a card's picture from the deck folder (with a drawn
// stand-in face when the file cannot be read), turning it for a reversed or a
// crossing card, and scaling it into a window's card place.
//
// Everything works on QImage, so it can run before any widget exists; the
// windows turn the result into a QPixmap. Drawing the stand-in face renders
// text, which needs a QGuiApplication (QApplication) to exist.

#include <QImage>
#include <QSize>
#include <QString>

// The size of the pictures of the program's standard deck (portrait); the
// stand-in face is drawn at this size.
inline constexpr QSize kStandardCardSize{360, 630};

// A card's picture as a window gets it.
struct CardPicture
{
    QImage image;   // never null for a card number 1 to 78: the file's picture or the stand-in face
    QString path;   // the file that was read (or could not be read)
    QString error;  // empty when the file was read; otherwise a plain sentence for the
                    // user that names the file and what is wrong with it
    bool isStandIn() const { return !error.isEmpty(); }
};

// Loads card `cardNumber`'s picture from gDeckFolder (CardPicturePath). When
// the file is missing, cannot be read (a folder, a named pipe or a device
// instead of a file, no permission, empty, damaged, not a picture) or is too
// large to show, the result holds the stand-in face of the
// card and `error` names the file and says which of these it is;
// the caller shows that warning (once per window is enough) and uses the
// stand-in like any other picture. Never throws or crashes.
CardPicture LoadCardPicture(int cardNumber);
CardPicture LoadCardPicture(int cardNumber, const QString &deckFolder);
// The same picture decoded straight at `pixelSize` physical pixels
// (stretched to it), as a window keeps the pictures it shows small: the
// full picture is never held, and the stand-in is drawn at that size.
CardPicture LoadCardPicture(int cardNumber, const QString &deckFolder, QSize pixelSize);

// No card picture of any sensible deck comes near this; a larger file is not read at all.
inline constexpr qint64 kMaxCardFileBytes = qint64(64) << 20;

// A drawn face for a card whose picture cannot be shown: framed, with the
// card's name (CardName) and number. Portrait, kStandardCardSize unless told.
QImage DrawStandInFace(int cardNumber, QSize size = kStandardCardSize);

// Turns the picture by half a turn in place: upside down and mirrored left to
// right, as a reversed card lies (never a mere mirror in one direction).
void TurnCardHalf(QImage &picture);

// The picture turned a quarter turn clockwise, as the crossing card of the
// Celtic Cross lies: the source's top-left corner lands top right, the card's
// top edge points right, width and height swap.
QImage TurnCardQuarter(const QImage &source);

// How a picture goes into a card place of another shape.
enum class CardFit {
    Auto,       // stretch when the shapes differ by less than 8 %, else KeepAspect
    Stretch,    // fill the place exactly, as the windows' image controls do
    KeepAspect, // as large as fits, centred, the margins transparent
};

// The picture scaled into a card place of `slot` logical pixels on a screen
// with `devicePixelRatio` (QWidget::devicePixelRatioF()): the result has
// slot × devicePixelRatio physical pixels and carries that ratio, so painting
// it at the slot's logical size stays sharp on a high-DPI screen. Smooth
// (area-averaged) scaling. A null picture or an empty slot gives a null image.
QImage ScaleCardToSlot(const QImage &picture, QSize slot, qreal devicePixelRatio = 1.0,
                       CardFit fit = CardFit::Auto);

/*
 * Builds a frameless tool window of 78 thumbnail labels, a keyword box and two hint labels, and
 * filters every thumbnail's mouse, focus and key events in the window itself. A press, Space or
 * Enter on a thumbnail moves the box beside that card and refills it from gDatabase; typing in the
 * box only brings up the hint. Pictures come from a ThumbnailLoader that the first paint starts
 * through a queued call; placeThumbnail counts each picture in and emits thumbnailsLoaded once all
 * 78 are placed. showGallery reuses a window found under its object name rather than making a
 * second one.
 */
#include "CardGallery.h"

#include "CardPicture.h"
#include "Deck.h"
#include "Forms.h"
#include "GalleryLayout.h"
#include "GameMenu.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

#include <utility>

namespace {

// The object name under which loaded() finds an open gallery.
const QString kName = QStringLiteral("alleBilder");
// Each thumbnail's 0-based index, read back in eventFilter to tell which card was hit.
const char *kIndexProperty = "index";

const QString kTypingHint = QStringLiteral(
    "Text typed here is not saved. To keep your own notes on a card, use the tarot school's "
    "\"Add your own text\".");

} // namespace

CardGallery *CardGallery::loaded()
{
    return Forms::find<CardGallery>(kName);
}

// The window is deleted on close, so a call after closing builds a new gallery and decodes the
// pictures again; an open one is only brought forward.
CardGallery *CardGallery::showGallery()
{
    if (CardGallery *open = loaded()) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *gallery = new CardGallery;
    Forms::centreOnScreen(gallery);
    gallery->show();
    gallery->activateWindow();
    return gallery;
}

CardGallery::CardGallery()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("All cards"));
    setAccessibleName(QStringLiteral("All cards"));
    // Deletion on close is what runs the destructor and so stops the loader.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(GalleryLayout::kWindowTwips.width(), GalleryLayout::kWindowTwips.height()));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x00808000));
    setPalette(pal);
    setAutoFillBackground(true);

    const QSize thumbSize = Twips::size(GalleryLayout::kThumbnailTwips.width(), GalleryLayout::kThumbnailTwips.height());
    // Thumbnail i shows card i + 1: its name comes from CardName(i + 1) and placeThumbnail looks
    // it up again as cardNumber - 1.
    for (int i = 0; i < 78; ++i) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1_%1").arg(i));
        image->setProperty(kIndexProperty, i);
        image->setAccessibleName(CardName(i + 1));
        image->setToolTip(CardName(i + 1));
        const QRect place = GalleryLayout::thumbnailRect(i);
        image->setGeometry(QRect(Twips::point(place.left(), place.top()), thumbSize));
        // Strong focus lets a click or Tab focus a card, which the arrow keys and the focus frame
        // drawn in paintEvent rely on.
        image->setFocusPolicy(Qt::StrongFocus);
        // A darker place holds the card until its picture is decoded.
        QPalette placePal = image->palette();
        placePal.setColor(QPalette::Window, Twips::color(0x00505000));
        image->setPalette(placePal);
        image->setAutoFillBackground(true);
        image->installEventFilter(this);
        m_thumbnails << image;
    }

    m_box = new QTextEdit(this);
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->setAccessibleName(QStringLiteral("Keywords of the card"));
    m_box->setAcceptRichText(false);
    m_box->setTabChangesFocus(true);
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_box->document()->setDefaultTextOption(centred);
    m_box->setGeometry(QRect(Twips::point(GalleryLayout::kKeywordBoxStart.x(), GalleryLayout::kKeywordBoxStart.y()),
                             Twips::size(GalleryLayout::kKeywordBoxTwips.width(), GalleryLayout::kKeywordBoxTwips.height())));
    // setPlainText in showKeywords fires textChanged too; m_filling skips those calls, so the hint
    // appears only for typing.
    connect(m_box, &QTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        placeTypingHint();
        m_typingHint->show();
        m_typingHint->raise();
    });

    m_typingHint = new QLabel(kTypingHint, this);
    m_typingHint->setObjectName(QStringLiteral("typingHint"));
    m_typingHint->setWordWrap(true);
    m_typingHint->setAutoFillBackground(true);
    m_typingHint->setMargin(3);
    QPalette hintPal = m_typingHint->palette();
    hintPal.setColor(QPalette::Window, Twips::color(0x0033242B));
    hintPal.setColor(QPalette::WindowText, Twips::color(0x0000FFFF));
    m_typingHint->setPalette(hintPal);
    m_typingHint->hide();

    // Tells about pictures that could not be read, along the bottom edge.
    m_pictureWarning = new QLabel(this);
    m_pictureWarning->setObjectName(QStringLiteral("pictureWarning"));
    m_pictureWarning->setGeometry(QRect(Twips::point(480, 8620), Twips::size(11040, 360)));
    m_pictureWarning->setPalette(hintPal);
    m_pictureWarning->setAutoFillBackground(true);
    m_pictureWarning->hide();

    // The box starts on card 1 at its start place, before any card is pressed, so m_pressedIndex
    // is still -1.
    showKeywords(1);

    // Each opening reads the pictures afresh, in the background, once the
    // window has been painted, so the decoders do not hold up its first paint.
    m_loader = new ThumbnailLoader(this);
    connect(m_loader, &ThumbnailLoader::thumbnailReady, this, &CardGallery::placeThumbnail);
}

// m_loadStarted makes this run once per window, whichever caller comes first: the queued call from
// paintEvent or finishThumbnails. Pictures are asked for at thumbnailPixels, the device size.
void CardGallery::startThumbnails()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    m_loader->start(gDeckFolder, thumbnailPixels());
}

// The window is deleted on close, so the loader is cancelled together with it.
CardGallery::~CardGallery()
{
    m_loader->cancel();
}

// Logical thumbnail size times the device pixel ratio: if Twips::size gives 49 x 89, a ratio of 2
// asks for 98 x 178.
QSize CardGallery::thumbnailPixels() const
{
    const QSize logical = Twips::size(GalleryLayout::kThumbnailTwips.width(), GalleryLayout::kThumbnailTwips.height());
    return (QSizeF(logical) * devicePixelRatioF()).toSize();
}

void CardGallery::placeThumbnail(const ThumbnailLoader::Thumbnail &thumbnail)
{
    // cardNumber is 1-based; value() gives null outside 1 to 78, and the "pictureIn" flag drops a
    // second delivery for the same card so m_thumbnailsIn never counts a card twice.
    QLabel *image = m_thumbnails.value(thumbnail.cardNumber - 1);
    if (!image || image->property("pictureIn").toBool())
        return;
    QImage picture = thumbnail.image;
    // A failed decode still gets a drawn face, so every card counts toward completion.
    if (picture.isNull())
        picture = DrawStandInFace(thumbnail.cardNumber, thumbnailPixels());
    if (!thumbnail.error.isEmpty() && m_pictureWarning->isHidden()) {
        // The first problem speaks for the others, as in the other windows.
        m_pictureWarning->setText(thumbnail.error);
        m_pictureWarning->show();
    }
    // With the ratio set, the pixmap is drawn at the label's logical size rather than enlarged.
    picture.setDevicePixelRatio(devicePixelRatioF());
    image->setPixmap(QPixmap::fromImage(picture));
    image->setProperty("pictureIn", true);
    // Duplicates are dropped above, so this fires once, when the 78th card is placed.
    if (++m_thumbnailsIn == int(m_thumbnails.size()))
        Q_EMIT thumbnailsLoaded();
}

// Blocks until decoding ends, then runs pending events for up to 100 rounds so deliveries still
// waiting reach placeThumbnail; it stops early once every card is in.
void CardGallery::finishThumbnails()
{
    startThumbnails();
    m_loader->waitForFinished();
    for (int round = 0; round < 100 && !thumbnailsComplete(); ++round)
        QCoreApplication::processEvents();
}

void CardGallery::showKeywords(int cardNumber)
{
    m_shownCard = cardNumber;
    // What was typed into the box is dropped: it cannot be stored here.
    m_filling = true;
    m_box->setPlainText(gDatabase.text(QStringLiteral("stichworter"), cardNumber));
    m_filling = false;
    // The hint belonged to the text just dropped, so it goes as well.
    m_typingHint->hide();
}

// Out-of-range indices are ignored. The box moves to GalleryLayout::keywordBoxPlace, in twips:
// index 14 (row 1, column 1) has its thumbnail at left 1320, top 1515, so the box goes to (1320,
// 2815). raise keeps it over the thumbnails it covers.
void CardGallery::pressThumbnail(int index)
{
    if (index < 0 || index >= int(m_thumbnails.size()))
        return;
    const QPoint place = GalleryLayout::keywordBoxPlace(index);
    m_box->move(Twips::point(place.x(), place.y()));
    m_box->raise();
    // Remembered so placeTypingHint knows whether the box stands above or below the card.
    m_pressedIndex = index;
    showKeywords(index + 1);
}

void CardGallery::placeTypingHint()
{
    // Beside the box, on the side away from the card it belongs to.
    const int height = Twips::toPixels(600);
    const QRect box = m_box->geometry();
    // From index 52 on the box stands above its card, so the hint goes above the box; otherwise it
    // starts just under the box's bottom edge, 600 twips high.
    const bool above = m_pressedIndex >= 52;
    m_typingHint->setGeometry(box.left(), above ? box.top() - height : box.bottom() + 1, box.width(), height);
}

void CardGallery::openPopup(const QPoint &globalPos)
{
    GameMenu::popup(globalPos, this);
}

void CardGallery::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Only paints before the start queue it, and the call runs after this paint returns;
    // startThumbnails itself ignores repeats should several paints queue it first.
    if (!m_loadStarted)
        QMetaObject::invokeMethod(this, &CardGallery::startThumbnails, Qt::QueuedConnection);
    // A frame around the card that has the keyboard focus.
    for (QLabel *image : std::as_const(m_thumbnails)) {
        if (image->hasFocus()) {
            QPainter p(this);
            p.setPen(QPen(Twips::color(0x0000FFFF), 2));
            // Drawn on the window just outside the label's edges, since the label covers its own
            // area; FocusIn and FocusOut in eventFilter repaint so the frame follows the focus.
            p.drawRect(image->geometry().adjusted(-2, -2, 1, 1));
        }
    }
}

void CardGallery::mouseReleaseEvent(QMouseEvent *event)
{
    // This sees right-clicks on the window's background only; eventFilter consumes those on
    // thumbnails and opens the menu there itself.
    if (event->button() == Qt::RightButton) {
        openPopup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CardGallery::keyPressEvent(QKeyEvent *event)
{
    // The Menu key or Shift+F10 opens the popup at the centre of the focused widget, or of the
    // window when nothing has focus.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        QWidget *focus = focusWidget();
        const QPoint at = focus ? focus->mapToGlobal(focus->rect().center()) : mapToGlobal(rect().center());
        openPopup(at);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CardGallery::moveFocus(int fromIndex, int columns, int rows)
{
    // Row and column are clamped, not wrapped: Right from index 12 (row 0, column 12) stays on 12,
    // and Down from row 5 stays in row 5.
    const int row = qBound(0, fromIndex / GalleryLayout::kColumns + rows, GalleryLayout::kRows - 1);
    const int column = qBound(0, fromIndex % GalleryLayout::kColumns + columns, GalleryLayout::kColumns - 1);
    m_thumbnails.at(row * GalleryLayout::kColumns + column)->setFocus(Qt::OtherFocusReason);
}

bool CardGallery::eventFilter(QObject *watched, QEvent *event)
{
    auto *image = qobject_cast<QLabel *>(watched);
    // Anything that is not one of the thumbnails gets -1 and goes to the default handling.
    const int index = image && m_thumbnails.contains(image) ? image->property(kIndexProperty).toInt() : -1;
    if (index < 0)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    // Presses are consumed: the card takes the focus, then the box moves to it.
    case QEvent::MouseButtonPress:
        image->setFocus(Qt::MouseFocusReason);
        pressThumbnail(index);
        return true;
    // Releases are consumed too; a right release opens the program's popup menu.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            openPopup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Repaints the whole window so the focus frame is redrawn around the new card.
        update();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        // Space, Return and Enter act as a press; the arrows move focus within the grid; other
        // keys pass on.
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pressThumbnail(index);
            return true;
        case Qt::Key_Left: moveFocus(index, -1, 0); return true;
        case Qt::Key_Right: moveFocus(index, 1, 0); return true;
        case Qt::Key_Up: moveFocus(index, 0, -1); return true;
        case Qt::Key_Down: moveFocus(index, 0, 1); return true;
        default: break;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

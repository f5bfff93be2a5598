/*
 * Gives the full-screen reading windows their shared shell: a frameless tool window that is
 * deleted when closed and covers the usable area of its screen. Controls go in through addButton,
 * addTextBox or place, which hand their twip rectangles to a ScaledLayout whose design size is the
 * sky picture's logical size. Each resize lays that layout out again for the new size and, when
 * the sky is on, fetches a sky pixmap large enough to cover the window. paintEvent draws that sky
 * centred, or a flat colour without it. A close that did not come from Forms unloading the window
 * tells GameMenu that the user left the game.
 */
#include "ReadingWindow.h"

#include "Forms.h"
#include "GameMenu.h"
#include "GoldButton.h"
#include "KeyboardFocus.h"
#include "ReadingTextBox.h"
#include "SkyPicture.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

// Border plus padding is 1 + 4 = 5 pixels normally and 3 + 2 = 5 with the focus mark, so the text
// does not shift when the mark appears or goes.
const QString kTextBoxStyle = QStringLiteral(
    "QTextEdit { background: #fbf5e6; color: #2b1d3a; border: 1px solid #b8913f; border-radius: 6px; padding: 4px; }"
    // The keyboard's place: a deeper gold edge, as the buttons' focus ring.
    "QTextEdit[keyboardFocus=\"true\"] { border: 3px solid #e9a514; padding: 2px; }");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7e7b4, stop:1 #d9b75e);"
    " color: #2b1d3a; border: 1px solid #8a6a22; border-radius: 5px; }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff3cc, stop:1 #e6c774); }"
    "QPushButton:pressed { background: #caa64c; }"
    "QPushButton:disabled { color: #8b8194; background: #d8d2c4; }");

} // namespace

// The layout's design size comes from SkyPicture::logicalSize(), so the controls and the sky share
// one coordinate frame.
ReadingWindow::ReadingWindow(const QString &name, const QString &caption, QWidget *parent, bool sky)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    , m_layout(SkyPicture::logicalSize())
    , m_hasSky(sky)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The window is destroyed when closed, so no pointer to it may be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    // screen() can be null before the window is on a screen; the primary screen is used then.
    fillScreen(screen() ? screen() : QGuiApplication::primaryScreen());
}

QString ReadingWindow::buttonStyleSheet()
{
    return kButtonStyle;
}

QString ReadingWindow::textBoxStyleSheet()
{
    return kTextBoxStyle;
}

void ReadingWindow::fillScreen(QScreen *screen)
{
    // A null screen leaves the window's screen and geometry as they are.
    if (!screen)
        return;
    setScreen(screen);
    setGeometry(screen->availableGeometry());
}

// At 15 twips to a logical pixel, a control at 1200 twips from the left lies 80 logical pixels in
// at scale 1.
void ReadingWindow::place(QWidget *widget, int left, int top, int width, int height)
{
    // Twips to the layout's logical pixels, unrounded, so that nothing drifts when scaled.
    m_layout.add(widget, QRectF(left / 15.0, top / 15.0, width / 15.0, height / 15.0));
}

QPushButton *ReadingWindow::addButton(const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *button = new GoldButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
    button->setStyleSheet(kButtonStyle);
    button->setCursor(Qt::PointingHandCursor);
    place(button, left, top, width, height);
    return button;
}

ReadingTextBox *ReadingWindow::addTextBox(const char *name, int left, int top, int width, int height)
{
    auto *box = new ReadingTextBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // Boxes start read-only; a caller makes a box editable by clearing this.
    box->setReadOnly(true);
    // A scroll bar that is always shown keeps the viewport width fixed, so the wrapping and
    // ReadingTextBox's line fitting do not change when the text grows past the box.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
    box->setStyleSheet(kTextBoxStyle);
    // Tab moves the focus on rather than typing a tab, which matters for boxes that take typing.
    box->setTabChangesFocus(true);
    KeyboardFocus::markOn(box);
    place(box, left, top, width, height);
    return box;
}

void ReadingWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rescales every placed control's geometry and font for the new window size.
    m_layout.setArea(size());
    if (m_hasSky) {
        // Decoded once at the size the window needs, and shared.
        const QSize design = SkyPicture::logicalSize();
        // The larger ratio makes the sky cover both directions: with a design of 800 x 600, a 1920
        // x 1040 window gives 2.4 and about 1.73, so 2.4 is used.
        const qreal cover = qMax(qreal(width()) / design.width(), qreal(height()) / design.height());
        // Multiplying by the device pixel ratio asks for enough device pixels to stay sharp on
        // high-density screens.
        m_sky = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatioF() * cover);
    }
}

void ReadingWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // m_sky stays null when the window was built without a sky.
    if (m_sky.isNull()) {
        p.fillRect(rect(), Twips::color(0x0033242B));
        return;
    }
    // The sky covers the whole window, as large as needed and cut at the
    // sides that stick out, so that it keeps its proportions.
    const QSizeF sky = m_sky.deviceIndependentSize();
    const QSizeF cover = sky.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // The overflowing side gets a negative offset, so equal parts are cut off at both edges; for a
    // sky scaled to 2000 pixels wide in a 1920-pixel window, x is -40.
    const QRectF target(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, m_sky, QRectF(m_sky.rect()));
}

void ReadingWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window system instead of "Back": leave the game all the same.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    // Runs after the GameMenu call, so the base handling of the close comes last.
    QWidget::closeEvent(event);
}

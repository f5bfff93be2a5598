/*
 * Builds and drives the single borderless "info" window that shows one of four texts. The window
 * is found again by its object name, so showPage reuses an open window and only switches its page.
 * setPage decides which text box and which buttons are visible: the two database pages read their
 * text anew from the table "stichworter", while the help and about texts come from fixed line
 * tables. Both picture buttons go through openWebPage, which shows a warning when the desktop
 * cannot open the link. Exit and Escape both hand the window to Forms::unload.
 */
#include "InfoWindow.h"

#include "Forms.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"
#include "Twips.h"

#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

namespace {

constexpr quint32 kLightYellow = 0x00C0FFFF;
constexpr int kAboutTarotRow = 80;
constexpr int kAboutProgramRow = 82;

// The help of the background music, line by line as the settings window's
// users have always read it (the spelling included).
const char *const kHelpLines[] = {
    "",
    "",
    "Help for Zadid-Eziraz",
    "",
    "There are some things you should know.",
    "If you click on Background music on / out, you can set it on or out.",
    "If you click on Wave, Midi, CD-Player you can set a default player. ",
    "Afterwards you should find your music folder where you saved your ",
    "music files (in MIDI or Wave-format). If you CD-Player make your ",
    "default player then you should change the path to the CD-ROM-device.",
    "Every player plays all peaces from the folder you took.",
    "You do not hear any music? Probably you made a wrong player active. If",
    "CD-Player is active, then you cannot hear MIDI, if you set MIDI-Player ",
    "active, then you cannot play wave files with it, although you set the ",
    "path on the right folder.",
};

// Credits, short enough to end above the two web buttons that lie over the
// text box (fifteen lines of Tahoma): who made what, the program's licence,
// and under which licences the program's fonts, soundfont and libraries come.
const char *const kAboutLines[] = {
    "Mirelune " MIRELUNE_VERSION ", tarot readings for the desktop",
    "Copyright \u00A9 2026 the Mirelune developers. Mirelune is free software",
    "under the GNU General Public License, version 3 or later; no warranty.",
    "",
    "Program, card texts, card illustrations, skies, logo, sounds and music:",
    "the Mirelune developers, drawn and composed by its own generators.",
    "",
    "Fonts: EB Garamond and Linux Libertine (SIL Open Font License 1.1),",
    "DejaVu (Bitstream Vera licence), Liberation (SIL Open Font License 1.1),",
    "the Wine project's Tahoma and MS Sans Serif (GNU LGPL 2.1 or later).",
    "Soundfont: TimGM6mb by Tim Brechbill (GNU GPL 2).",
    "Libraries: Qt 6 (GNU LGPL 3), SDL2 and SDL2_mixer (zlib licence),",
    "FluidSynth (GNU LGPL 2.1 or later), libcdio and libcdio-paranoia",
    "(GNU GPL 3 or later), SQLCipher (BSD-style licence) with SQLite",
    "(public domain), fontconfig (MIT-style licence).",
};

// Adds a newline after every line, so the two empty entries at the head of kHelpLines become two
// blank lines at the top of the help text; `auto` lets the same function take both line arrays.
QString joinLines(const auto &lines)
{
    QString text;
    for (const char *line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

// Sets both Base and Window, so text boxes (which paint Base) and labels with auto-fill (which
// paint Window) get the same background, with black text on both.
void setLightYellow(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Twips::color(kLightYellow));
    pal.setColor(QPalette::Window, Twips::color(kLightYellow));
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
}

// The two picture buttons' pictures, drawn at three times their size so that
// they stay sharp on a high-DPI screen.
QIcon drawIcon(bool globe)
{
    // All drawing uses a 32 x 32 coordinate system on a 96 x 96 pixmap; the device pixel ratio set
    // after painting makes Qt treat the pixmap as 32 logical pixels again.
    constexpr int side = 32;
    constexpr qreal scale = 3;
    QPixmap pixmap(QSize(side, side) * scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QColor ink(24, 52, 110);
    p.setPen(QPen(ink, 1.6));
    if (globe) {
        const QRectF ball(3, 3, 26, 26);
        QRadialGradient sea(QPointF(12, 11), 18);
        sea.setColorAt(0, QColor(150, 200, 255));
        sea.setColorAt(1, QColor(40, 110, 200));
        p.setBrush(sea);
        p.drawEllipse(ball);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        // Angles are in sixteenths of a degree: 180 * 16 is half a turn, so the upper arc draws
        // only its top half and the lower arc only its bottom half, giving two curved latitude
        // lines.
        p.drawArc(QRectF(5, 6, 22, 8), 0, 180 * 16);
        p.drawArc(QRectF(5, 18, 22, 8), 180 * 16, 180 * 16);
    } else {
        const QRectF letter(3, 8, 26, 17);
        p.setBrush(QColor(255, 250, 235));
        p.drawRect(letter);
        // The envelope flap runs from the top-left corner down to (16, 18), below the centre of
        // the letter, and back up to the top-right corner.
        QPainterPath flap;
        flap.moveTo(letter.topLeft());
        flap.lineTo(16, 18);
        flap.lineTo(letter.topRight());
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        p.drawLine(letter.bottomLeft(), QPointF(12.5, 15.5));
        p.drawLine(letter.bottomRight(), QPointF(19.5, 15.5));
    }
    p.end();
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}

QPlainTextEdit *makeTextBox(QWidget *parent, const char *name, const QRect &geometry, const QString &accessibleName)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFrameShape(QFrame::NoFrame);
    box->setFont(Twips::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLightYellow(box);
    return box;
}

QPushButton *makePictureButton(QWidget *parent, const char *name, const QRect &geometry, bool globe, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(drawIcon(globe));
    // The icon takes three quarters of the button's size, so a 40-pixel button gets a 30-pixel
    // icon and keeps a margin.
    button->setIconSize(geometry.size() * 3 / 4);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

InfoWindow *InfoWindow::showPage(ProgramInfo::Page page)
{
    // The lookup goes by the object name "info" set in the constructor. A new window is centred
    // only when it is created, so a window that is already open keeps its place.
    auto *window = Forms::find<InfoWindow>(QStringLiteral("info"));
    if (!window) {
        window = new InfoWindow;
        Forms::centreOnScreen(window);
    }
    window->setPage(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString InfoWindow::versionText()
{
    return QStringLiteral("Mirelune, ") + QStringLiteral(MIRELUNE_VERSION);
}

void InfoWindow::showVersion(QWidget *parent)
{
    // Modal and on the stack: the call returns only after the box is closed, and the box is
    // destroyed then.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Mirelune"), versionText(), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("versionBox"));
    box.exec();
}

const QUrl &InfoWindow::productPage()
{
    // Built once on the first call; every later call returns the same object.
    static const QUrl url(QStringLiteral("https://mirelune.example.org/"));
    return url;
}

const QUrl &InfoWindow::authorPage()
{
    static const QUrl url(QStringLiteral("https://mirelune.example.org/author/"));
    return url;
}

QString InfoWindow::helpText()
{
    return joinLines(kHelpLines);
}

QString InfoWindow::aboutText()
{
    return joinLines(kAboutLines);
}

InfoWindow::InfoWindow(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("info"));
    setWindowTitle(QStringLiteral("Mirelune: About"));
    setAccessibleName(QStringLiteral("About Mirelune"));
    // Closing deletes the window, so the next showPage builds a fresh one through the lookup
    // above.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(7800, 6105));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x80000007, &pal));
    setPalette(pal);

    // Created before the text boxes, so it lies below them in the stacking order and shows as a
    // light frame around them.
    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("Label1"));
    m_panel->setGeometry(Twips::rect(120, 120, 7575, 5175));
    m_panel->setAutoFillBackground(true);
    setLightYellow(m_panel);

    m_about = new QTextEdit(this);
    m_about->setObjectName(QStringLiteral("Text1"));
    m_about->setAccessibleName(QStringLiteral("About Mirelune"));
    m_about->setGeometry(Twips::rect(240, 600, 7335, 4575));
    m_about->setReadOnly(true);
    m_about->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_about->setFrameShape(QFrame::NoFrame);
    m_about->setFont(Twips::font(QStringLiteral("Tahoma"), 9));
    m_about->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLightYellow(m_about);
    m_about->setPlainText(aboutText());
    // Must follow setPlainText, which replaces the document and with it any block format; every
    // block is centred, the empty lines included.
    QTextCursor all(m_about->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    // Stays hidden until setPage chooses the Information page.
    m_about->hide();

    // Help and keyword boxes share one rectangle; setPage never shows both at once.
    m_help = makeTextBox(this, "Text3", Twips::rect(240, 240, 7335, 4935), QStringLiteral("Help"));
    m_help->setPlainText(helpText());
    m_keyword = makeTextBox(this, "Text2", Twips::rect(240, 240, 7335, 4935), QStringLiteral("About"));
    m_keyword->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_web = makePictureButton(this, "Command3", Twips::rect(4080, 4200, 615, 615), true, QStringLiteral("Mirelune-Web"));
    m_mail = makePictureButton(this, "Command2", Twips::rect(3000, 4200, 615, 615), false, QStringLiteral("Send a mail to author"));
    // Both buttons open a link through openWebPage, so a failing browser is reported in the same
    // way for either.
    connect(m_web, &QPushButton::clicked, this, [this] { openWebPage(productPage()); });
    connect(m_mail, &QPushButton::clicked, this, [this] { openWebPage(authorPage()); });

    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setGeometry(Twips::rect(3000, 5520, 1695, 375));
    m_exit->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
    m_exit->setDefault(true);
    // Exit and Escape end the window in the same way, through Forms::unload.
    connect(m_exit, &QPushButton::clicked, this, [this] { Forms::unload(this); });
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, [this] { Forms::unload(this); });

    // Mail, web, then Exit: left to right, since the mail button lies at 3000 twips and the globe
    // at 4080.
    setTabOrder(m_mail, m_web);
    setTabOrder(m_web, m_exit);
}

void InfoWindow::setPage(ProgramInfo::Page page)
{
    using ProgramInfo::Page;
    m_page = page;
    // AboutTarot and AboutProgram show only the keyword box; Information shows the about box and
    // Help the help box, each of these two with the web and mail buttons.
    const bool fromDatabase = page == Page::AboutTarot || page == Page::AboutProgram;
    m_about->setVisible(page == Page::Information);
    m_help->setVisible(page == Page::Help);
    m_keyword->setVisible(fromDatabase);
    m_web->setVisible(!fromDatabase);
    m_mail->setVisible(!fromDatabase);
    // Above the text boxes, where they lie in the window.
    m_web->raise();
    m_mail->raise();
    if (fromDatabase)
        m_keyword->setPlainText(gDatabase.text(QStringLiteral("stichworter"), page == Page::AboutTarot ? kAboutTarotRow : kAboutProgramRow));
    // The focus lands on Exit for every page, so the keyboard starts from the one button that is
    // always visible.
    m_exit->setFocus();
}

void InfoWindow::openWebPage(const QUrl &url)
{
    // openUrl returns false when no program could be started for the link; only then does the
    // warning box appear.
    if (QDesktopServices::openUrl(url))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mirelune"),
                    QStringLiteral("No web browser could be started to open %1.").arg(url.toString()), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("browserMissing"));
    box.setInformativeText(QStringLiteral("Please open the page in your web browser yourself."));
    box.exec();
}

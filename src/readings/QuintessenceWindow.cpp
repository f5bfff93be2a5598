/*
 * Builds and runs the single quintessence card window: a frameless tool window with the card
 * picture on the left, one read-only text panel per game stacked in one rectangle, and Save and
 * Exit buttons below. showFor reuses the window found by its object name "slika" or builds a new
 * one, then fill sets the picture and loads row q of the game's table into that game's panel,
 * hiding the other panels. Every child goes through place(), which records its rectangle in
 * m_layout, and resizeEvent hands the window size back to that layout. save writes a header, the
 * picture and the visible panel's text to the viewer.
 */
#include "QuintessenceWindow.h"

#include "CardFrame.h"
#include "CardImageView.h"
#include "CardPicture.h"
#include "CentredText.h"
#include "Deck.h"
#include "Forms.h"
#include "GoldButton.h"
#include "KeyboardFocus.h"
#include "ProgramValues.h"
#include "Reading.h"
#include "ReadingTextBox.h"
#include "TarotDatabase.h"
#include "Twips.h"
#include "ViewerExport.h"
#include "WindowKeys.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The games' panels, in the order "Save" looks for the visible one, with
// the table each panel reads.
struct Panel
{
    QuintessenceGame game;
    const char *name;
    const char *table;
};
// m_panels is built in this order, so m_panels.at(i) belongs to kPanels[i]; fill and visiblePanel
// depend on that pairing. Two games read the table "quintzig" but keep separate panels, so each
// game's text stays apart.
constexpr Panel kPanels[] = {
    {QuintessenceGame::Relationship, "richtextbox1", "bezi3"},
    {QuintessenceGame::DecidingMatch, "richtextbox2", "quintent"},
    {QuintessenceGame::GypsyOracle, "richtextbox3", "quintzig"},
    {QuintessenceGame::CelticCross, "richtextbox5", "quintzig"},
};

const Panel &panelOf(QuintessenceGame game)
{
    for (const Panel &p : kPanels) {
        if (p.game == game)
            return p;
    }
    // A game not listed falls back to the first panel, so panelName and tableName never come back
    // empty.
    return kPanels[0];
}

const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: palette(highlighted-text); color: #2b1d3a; border: 1px solid #8a6a22;"
    " border-radius: 4px; }"
    "QPushButton:hover { background: #fff3cc; }");
const QString kPanelStyle = QStringLiteral(
    "QTextEdit { background: #fbf5e6; color: #2b1d3a; border: 1px solid #b8913f; border-radius: 6px; padding: 4px; }"
    // The keyboard's place: a deeper gold edge, as the buttons' focus ring.
    "QTextEdit[keyboardFocus=\"true\"] { border: 3px solid #e9a514; padding: 2px; }");

} // namespace

QuintessenceWindow::QuintessenceWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    , m_layout(QSizeF(6975 / 15.0, 3960 / 15.0))
{
    setObjectName(QStringLiteral("slika"));
    setWindowTitle(QStringLiteral("Mirelune: Quintessence"));
    // The window is deleted when closed, so after a close loaded() finds nothing and showFor
    // builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    const qreal scale = ScaledLayout::readingScale(screen());
    // The design size times the screen's reading scale: at scale 1.5 that is 697.5 by 396, which
    // toSize rounds to 698 by 396.
    setFixedSize((m_layout.designSize() * scale).toSize());

    auto *frame = new CardFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    place(frame, 120, 120, 1995, 3345);
    m_image = new CardImageView(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    place(m_image, 240, 240, 1695, 3015);
    m_image->setCursor(Qt::PointingHandCursor);
    m_image->setToolTip(QStringLiteral("Click to close"));
    // The filter lets a left-button release on the picture close the window (see eventFilter).
    m_image->installEventFilter(this);

    // All panels share one rectangle and start hidden; fill shows only the asking game's panel.
    for (const Panel &p : kPanels) {
        auto *panel = new ReadingTextBox(this);
        panel->setObjectName(QString::fromLatin1(p.name));
        panel->setReadOnly(true);
        panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
        panel->setStyleSheet(kPanelStyle);
        // Tab moves the keyboard on from the panel instead of staying inside it.
        panel->setTabChangesFocus(true);
        KeyboardFocus::markOn(panel);
        panel->setAccessibleName(QStringLiteral("What the quintessence says"));
        place(panel, 2280, 120, 4575, 3255);
        panel->hide();
        m_panels << panel;
    }

    auto addButton = [this](const char *name, const QString &text, int left) {
        auto *button = new GoldButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
        button->setStyleSheet(kButtonStyle);
        place(button, left, 3480, 1455, 375);
        return button;
    };
    QPushButton *save = addButton("Command2", QStringLiteral("Save"), 2880);
    QPushButton *exit = addButton("Command1", QStringLiteral("Exit"), 4680);
    connect(save, &QPushButton::clicked, this, &QuintessenceWindow::save);
    connect(exit, &QPushButton::clicked, this, [this] { Forms::unload(this); });
    WindowKeys::escapeClicks(this, exit);
    Forms::centreOnScreen(this);
}

void QuintessenceWindow::place(QWidget *widget, int left, int top, int width, int height)
{
    // Each rectangle is divided by 15 into design units: Image1 at 240, 240, 1695, 3015 becomes
    // 16, 16, 113, 201.
    m_layout.add(widget, QRectF(left / 15.0, top / 15.0, width / 15.0, height / 15.0));
}

void QuintessenceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layout.setArea(size());
}

QuintessenceWindow *QuintessenceWindow::loaded()
{
    // The lookup goes by the object name set in the constructor, so an open window is reused
    // rather than a second one being built.
    return Forms::find<QuintessenceWindow>(QStringLiteral("slika"));
}

QuintessenceWindow *QuintessenceWindow::showFor(QuintessenceGame game, int q, int card)
{
    QuintessenceWindow *window = loaded();
    if (!window)
        window = new QuintessenceWindow;
    // Refilling replaces the number, card, picture and panel text of an open window.
    window->fill(game, q, card);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString QuintessenceWindow::panelName(QuintessenceGame game)
{
    return QString::fromLatin1(panelOf(game).name);
}

QString QuintessenceWindow::tableName(QuintessenceGame game)
{
    return QString::fromLatin1(panelOf(game).table);
}

void QuintessenceWindow::fill(QuintessenceGame game, int q, int card)
{
    m_number = q;
    m_card = card;
    const CardPicture picture = LoadCardPicture(card);
    // The picture is always described as upright, with "Quintessence q" as its title.
    m_image->setPicture(picture.image, Reading::describeCard(QStringLiteral("Quintessence %1").arg(q), card, false));
    m_image->setToolTip(picture.isStandIn() ? picture.error : QStringLiteral("Click to close"));

    // Only the panel of the asking game shows; another game's earlier text
    // would otherwise lie hidden under it and go into "Save".
    for (int i = 0; i < m_panels.size(); ++i) {
        QTextEdit *panel = m_panels.at(i);
        if (kPanels[i].game != game) {
            panel->hide();
            continue;
        }
        // The panel takes row q of the table paired with this panel in kPanels.
        CentredText::set(panel, gDatabase.text(QString::fromLatin1(kPanels[i].table), q));
        panel->show();
    }
}

QImage QuintessenceWindow::picture() const
{
    return m_image->picture();
}

QTextEdit *QuintessenceWindow::visiblePanel() const
{
    // isHidden reports only an explicit hide, so the shown panel is found even while the window
    // itself is not on screen.
    for (QTextEdit *panel : m_panels) {
        if (!panel->isHidden())
            return panel;
    }
    return nullptr;
}

void QuintessenceWindow::save()
{
    ViewerExport::setTextSize(14);
    ViewerExport::writeText(QStringLiteral("\r\nQuintessence (Reading on ") + ViewerExport::dateTimeText()
                            + QStringLiteral(")\r\n"));
    ViewerExport::setTextSize(12);
    ViewerExport::insertCardPicture(m_image->picture(), ViewerExport::LineBreak::With);
    // Before any fill every panel is hidden, and the export then holds only the header and the
    // picture.
    if (QTextEdit *panel = visiblePanel())
        ViewerExport::writeText(QStringLiteral("\r\n\r\n") + panel->toPlainText());
    ViewerExport::writeText(QStringLiteral("\r\n"));
    ViewerExport::showViewer();
}

void QuintessenceWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Twips::color(0x0033242B));
}

void QuintessenceWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keyboard starts at the card, without a focus mark until keys are used.
    if (!focusWidget())
        m_image->setFocus(Qt::OtherFocusReason);
}

bool QuintessenceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Forms::unload(this);
        // Returning true stops the picture from handling the release once the window has been
        // unloaded.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

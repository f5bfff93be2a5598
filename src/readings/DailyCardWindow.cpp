/*
 * Builds and runs the Daily Card reading window. The constructor draws an orientation and a card,
 * loads the picture and turns it if needed, and gives it to this window and to the table's slot.
 * It then starts a single-shot timer whose timeout fills the text box; showEvent runs that step
 * early if the window appears first. textTable picks the text's table from the orientation alone.
 */
#include "DailyCardWindow.h"

#include "CardImageView.h"
#include "CardPicture.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "Forms.h"
#include "LayingTable.h"
#include "ProgramValues.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "Twips.h"
#include "ViewerExport.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// The text table of each orientation value.
const char *const kDailyTables[] = {"tag1", "tag2", "tag3"};

// The rounded frame behind the card ("Shape1(0)").
class CardFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Here the corners are a fixed 10 pixels, unlike the CardFrame whose radius scales with its
    // size.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient fill(r.topLeft(), r.bottomRight());
        fill.setColorAt(0, QColor(236, 205, 120));
        fill.setColorAt(1, QColor(168, 122, 40));
        p.setPen(QPen(QColor(92, 62, 14), 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(r, 10, 10);
    }
};

} // namespace

DailyCardWindow::DailyCardWindow(LayingTable *table, QWidget *parent)
    : ReadingWindow(QStringLiteral("deutTag"), QStringLiteral("Mirelune: Tageskarte"), parent)
{
    auto *frame = new CardFrame(this);
    frame->setObjectName(QStringLiteral("Shape1_0"));
    frame->setGeometry(Twips::rect(5160, 960, 1770, 2925));
    m_image = new CardImageView(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(Twips::rect(5280, 1080, 1515, 2655));

    m_pictureNote = new QLabel(this);
    m_pictureNote->setObjectName(QStringLiteral("pictureNote"));
    m_pictureNote->setGeometry(Twips::rect(2400, 3900, 7200, 180));
    m_pictureNote->setAlignment(Qt::AlignCenter);
    m_pictureNote->setStyleSheet(QStringLiteral("color: #ffd98a; font-size: 8pt;"));
    // Shown only when the loaded picture carries an error text.
    m_pictureNote->hide();

    m_box = addTextBox("box1", 4200, 4080, 3735, 2055);
    QPushButton *save = addButton("Command1", QStringLiteral("Save"), 4560, 6480, 1335, 375);
    QPushButton *backButton = addButton("Command2", QStringLiteral("Back"), 6240, 6480, 1335, 375);
    connect(save, &QPushButton::clicked, this, &DailyCardWindow::save);
    connect(backButton, &QPushButton::clicked, this, &DailyCardWindow::back);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(Timing::interval(55));
    connect(m_timer, &QTimer::timeout, this, &DailyCardWindow::positionText);

    // The load step.
    save->setEnabled(true);
    // Seeding comes before both draws, which follow in this order.
    DeckRandom::SeedDraw();
    // textTable maps 1 to 3 onto its tables; any other value gives an empty table name.
    m_orientation = DrawOrientation(3);
    m_cardNumber = DrawDailyCard();

    const CardPicture picture = LoadCardPicture(m_cardNumber);
    m_surface = picture.image;
    // The picture is turned once here, so the view, the table slot and save all use the reversed
    // picture.
    if (isReversed())
        TurnCardHalf(m_surface);
    if (picture.isStandIn()) {
        // The reading goes on with the drawn stand-in face; the note says why.
        m_pictureNote->setText(picture.error);
        // Also set as the tooltip, since the line is only 180 twips high.
        m_pictureNote->setToolTip(picture.error);
        m_pictureNote->show();
    }
    m_image->setPicture(m_surface);
    // Without a table only this window gets the picture.
    if (table)
        table->setSlotPicture(1, m_surface);

    m_timer->start();
}

QString DailyCardWindow::textTable() const
{
    // For example, orientation 2 gives index 1, "tag2"; 0 before any draw gives an empty name.
    return m_orientation >= 1 && m_orientation <= 3 ? QString::fromLatin1(kDailyTables[m_orientation - 1]) : QString();
}

void DailyCardWindow::positionText()
{
    // Stopping the timer means a call from showEvent leaves no pending timeout to fill the box
    // again.
    m_timer->stop();
    m_box->setPlainText(gDatabase.text(textTable(), m_cardNumber));
    QTextCursor cursor(m_box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    m_box->moveCursor(QTextCursor::Start);
}

void DailyCardWindow::showEvent(QShowEvent *event)
{
    // The text is in place before the window is first seen.
    if (m_timer->isActive())
        positionText();
    ReadingWindow::showEvent(event);
}

void DailyCardWindow::save()
{
    // The heading is written at size 14, and size 12 holds for the blank lines, the picture and
    // the text after it.
    ViewerExport::setTextSize(14);
    ViewerExport::writeText(QStringLiteral("\r\nThe card for ") + ViewerExport::dateText());
    ViewerExport::setTextSize(12);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    // m_surface is the turned picture, exactly as displayed.
    ViewerExport::insertCardPicture(m_surface, ViewerExport::LineBreak::Without);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n") + m_box->toPlainText());
    ViewerExport::writeText(QStringLiteral("\r\n"));
    ViewerExport::showViewer();
}

void DailyCardWindow::back()
{
    // Closes the game's windows in this order before the start page returns.
    Forms::unloadInOrder({QStringLiteral("eingabe"), QStringLiteral("deutTag"), QStringLiteral("legTag"),
                          QStringLiteral("slika"), QStringLiteral("anima")});
    Forms::ReturnToStartPage();
}

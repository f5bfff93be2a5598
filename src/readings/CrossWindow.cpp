/*
 * Builds the cross window of a reading: four gold frames, a CardImageView for each drawn card and
 * a hidden text box for each card. The boxes are filled by fillTexts on the first timer timeout,
 * not in the constructor. positionText runs fillTexts early when asked before that, so callers
 * always get the texts. CrossInterpretation reads its pictures and texts from here.
 */
#include "CrossWindow.h"

#include "CardFrame.h"
#include "CardImageView.h"
#include "Deck.h"
#include "Forms.h"
#include "GameMenu.h"
#include "Timing.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTextEdit>

namespace {
// The frames behind positions 1 to 4.
constexpr ReadingSpec::Rect kFrames[] = {{120, 2280, 1755, 2880}, {3720, 2280, 1755, 2880},
                                         {1920, 120, 1755, 2880}, {1920, 4440, 1755, 2880}};
// Same order as kFrames, so index k - 1 names the frame of position k.
const char *const kFrameNames[] = {"Shape4_2", "Shape4_3", "Shape4_1", "Shape4_0"};
} // namespace

CrossWindow::CrossWindow(Reading reading, QWidget *parent)
    : QWidget(parent)
    , m_reading(std::move(reading))
{
    const ReadingSpec &spec = m_reading.spec();
    setObjectName(spec.objectName());
    setWindowTitle(QString::fromUtf8(spec.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(5595, 7425));
    // Four frames are drawn whatever the card count, while pictures and boxes follow count().
    for (int k = 1; k <= 4; ++k) {
        auto *frame = new CardFrame(this);
        frame->setObjectName(QString::fromLatin1(kFrameNames[k - 1]));
        const ReadingSpec::Rect &f = kFrames[k - 1];
        frame->setGeometry(Twips::rect(f.x, f.y, f.width, f.height));
    }
    for (int k = 1; k <= m_reading.count(); ++k) {
        const ReadingSpec::Position &p = spec.positions.at(k - 1);
        auto *image = new CardImageView(this);
        image->setObjectName(QString::fromLatin1(p.picture.name));
        image->setGeometry(Twips::rect(p.picture.place.x, p.picture.place.y, p.picture.place.width, p.picture.place.height));
        image->setPicture(m_reading.shownPicture(k), m_reading.cardDescription(k));
        image->setToolTip(m_reading.cardDescription(k));
        image->setCursor(Qt::PointingHandCursor);
        m_pictures << image;
        auto *box = new QTextEdit(this);
        box->setObjectName(QStringLiteral("Box%1").arg(k));
        box->setReadOnly(true);
        // The boxes are never shown; they only hold the texts for positionText.
        box->hide();
        m_boxes << box;
    }
    m_timer = new StepTimer("Timer1", Timing::kTextStep, true, this);
    connect(m_timer, &StepTimer::timeout, this, &CrossWindow::fillTexts);
    m_timer->start();
}

void CrossWindow::fillTexts()
{
    // Stopping the timer makes a repeating timer fire no further; a second call would only rewrite
    // the same texts.
    m_timer->stop();
    for (int k = 1; k <= m_boxes.size(); ++k)
        m_boxes.at(k - 1)->setPlainText(m_reading.text(k));
}

QString CrossWindow::positionText(int k)
{
    // An active timer means the texts are not in place yet.
    if (m_timer->isActive())
        fillTexts();
    return k >= 1 && k <= m_boxes.size() ? m_boxes.at(k - 1)->toPlainText() : QString();
}

void CrossWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Twips::color(0x0033242B));
}

void CrossWindow::closeEvent(QCloseEvent *event)
{
    // Only a close by the user, not an unload, ends the game.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    QWidget::closeEvent(event);
}

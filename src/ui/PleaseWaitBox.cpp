/*
 * Builds the please-wait box from twip geometry, and shows it or reuses an open one. The
 * constructor names the box "meld", which is the name showBox looks it up by, so showBox reuses an
 * open box instead of making a second one. Both timers are single-shot and share one handler that
 * unloads the box. Only Timer1 starts here, so the box closes after Timing::kPleaseWait unless
 * stayTwoSeconds swaps in Timer2.
 */
#include "PleaseWaitBox.h"

#include "Forms.h"
#include "Timing.h"
#include "Twips.h"

#include <QLabel>

PleaseWaitBox::PleaseWaitBox(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("meld"));
    setWindowTitle(QStringLiteral("Mirelune"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 3645 x 1200 twips become (3645 + 7) / 15 = 243 by (1200 + 7) / 15 = 80 logical pixels.
    setFixedSize(Twips::size(3645, 1200));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x0033242B));
    setPalette(pal);

    m_label = new QLabel(QStringLiteral("Please, draw seven cards!"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    // The label sits (120 + 7) / 15 = 8 pixels down and is 241 x 73 pixels, two pixels narrower
    // than the box.
    m_label->setGeometry(Twips::rect(0, 120, 3615, 1095));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setFont(Twips::font(QStringLiteral("Tahoma"), 12, true));
    QPalette labelPal = m_label->palette();
    labelPal.setColor(QPalette::WindowText, Twips::color(0x0000FFFF));
    m_label->setPalette(labelPal);

    // Whichever timer fires first unloads the box.
    auto makeTimer = [this](const char *name, int ms) {
        auto *timer = new StepTimer(name, ms, true, this);
        connect(timer, &StepTimer::timeout, this, [this] { Forms::unload(this); });
        return timer;
    };
    m_timer1 = makeTimer("Timer1", Timing::kPleaseWait);
    m_timer2 = makeTimer("Timer2", Timing::kPleaseWaitLong);
    m_timer1->start();
}

PleaseWaitBox *PleaseWaitBox::showBox(const QString &text)
{
    auto *box = Forms::find<PleaseWaitBox>(QStringLiteral("meld"));
    if (!box) {
        box = new PleaseWaitBox;
        Forms::centreOnScreen(box);
    }
    // A box that is already open is shown again without restarting its timer, so it still closes
    // when that timer runs out.
    box->show();
    // Above the full-screen game windows, but never active: the box takes
    // no keys, and the window below it (a laying table) keeps the keyboard.
    Forms::SetTopMost(box, true, false);
    // A null string keeps the box's text, but an empty non-null one clears it.
    if (!text.isNull())
        box->setText(text);
    return box;
}

void PleaseWaitBox::setText(const QString &text)
{
    m_label->setText(text);
}

QString PleaseWaitBox::text() const
{
    return m_label->text();
}

void PleaseWaitBox::stayTwoSeconds()
{
    // Timer1 is stopped first, or it would still unload the box after Timing::kPleaseWait.
    m_timer1->stop();
    m_timer2->start();
}

/*
 * Shows the Cross's question prompt inside the main window and turns the user's answer into
 * opening the laying table. showPrompt reuses an already loaded prompt or makes one, then places
 * it. ask is reached by a left click on the label, Enter or Space; it changes the text and starts
 * the timer, whose timeout runs openTable. m_tableOpened makes the table open only once, however
 * often the user clicks.
 */
#include "CrossPrompt.h"

#include "Forms.h"
#include "GameMenu.h"
#include "LayingTable.h"
#include "SkyPicture.h"
#include "Timing.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

CrossPrompt::CrossPrompt()
{
    setObjectName(QStringLiteral("einfF"));
    setWindowTitle(QStringLiteral("Mirelune: Cross"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(4680, 2640));
    // Strong focus lets Enter and Space reach keyPressEvent without a click first.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Ask your question and click here!"));
    // Loaded at the screen's pixel ratio; paintEvent measures its source rectangle in device
    // pixels.
    m_sky = SkyPicture::pixmap(QStringLiteral("nebo2.jpg"), devicePixelRatioF());

    m_label = new QLabel(QStringLiteral("Ask your question and click here!"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(Twips::rect(120, 840, 4335, 1575));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(Twips::font(QStringLiteral("Tahoma"), 14.25, true));
    m_label->setCursor(Qt::PointingHandCursor);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Twips::color(0x0080FFFF));
    m_label->setPalette(pal);
    // Both filters route mouse releases on the label and on the prompt to eventFilter.
    m_label->installEventFilter(this);
    installEventFilter(this);

    m_timer = new StepTimer("Timer2", Timing::kLaunch, true, this);
    connect(m_timer, &StepTimer::timeout, this, &CrossPrompt::openTable);
}

CrossPrompt *CrossPrompt::showPrompt()
{
    auto *prompt = Forms::find<CrossPrompt>(QStringLiteral("einfF"));
    if (!prompt)
        prompt = new CrossPrompt;
    // In the middle of the main window: half its width less 2500 twips
    // across, half its height less the prompt's height down.
    QPoint place(0, 0);
    // Without a main window the prompt stays at the top left.
    if (QWidget *main = Forms::find(QStringLiteral("Startt")))
        place = QPoint(main->width() / 2 - Twips::toPixels(2500), main->height() / 2 - prompt->height());
    // A main window smaller than the prompt would give negative coordinates, which are clamped to
    // 0.
    Forms::showChild(prompt, QPoint(qMax(0, place.x()), qMax(0, place.y())));
    prompt->setFocus();
    return prompt;
}

void CrossPrompt::ask()
{
    // Each click moves the text down a little; the table opens only once.
    m_label->move(m_label->x(), m_label->y() + Twips::toPixels(200));
    m_label->setFont(Twips::font(QStringLiteral("Tahoma"), 12, true));
    m_label->setText(QStringLiteral("Wait while the cards are being shuffled!"));
    // A later click, while the timer runs or after the table opened, only moves the text down
    // again.
    if (!m_timer->isActive() && !m_tableOpened)
        m_timer->start();
}

void CrossPrompt::openTable()
{
    // Stopping the timer first means no further timeout can arrive, and the flag blocks a second
    // opening.
    m_timer->stop();
    if (m_tableOpened)
        return;
    m_tableOpened = true;
    // When the prompt sits in an MDI subwindow, that frame is hidden along with it.
    if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->hide();
    hide();
    LayingTable::showTable(QStringLiteral("legkreuz"));
}

void CrossPrompt::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Twips::color(0x00B0B18B));
    if (!m_sky.isNull())
        p.drawPixmap(rect(), m_sky, QRectF(QPointF(0, 0), QSizeF(size()) * m_sky.devicePixelRatio()));
}

void CrossPrompt::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        ask();
        return;
    case Qt::Key_Escape:
        GameMenu::goToStartPage();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CrossPrompt::closeEvent(QCloseEvent *event)
{
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    QWidget::closeEvent(event);
}

bool CrossPrompt::eventFilter(QObject *watched, QEvent *event)
{
    // Only button releases are handled; everything else passes to the base class.
    if ((watched == m_label || watched == this) && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A right click on either the label or the prompt opens the game menu at the pointer.
        if (mouse->button() == Qt::RightButton) {
            GameMenu::popup(mouse->globalPosition().toPoint(), this);
            return true;
        }
        // A left click on the bare background does nothing; only the label asks.
        if (watched == m_label && mouse->button() == Qt::LeftButton) {
            ask();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

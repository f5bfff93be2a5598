/*
 * A frameless tool window kept on top that asks for two names in turn and stores them in
 * gFirstName and gSecondName. After the second name it shows a waiting message and starts a timer.
 * The timeout opens the laying table "legBez" and unloads the prompt. Two OK buttons share one
 * place; one is shown and enabled at a time, and that one decides which name Enter takes. Escape
 * before the timer runs, a close by the window system, or a right-click on the question leads out
 * through GameMenu.
 */
#include "NamePrompt.h"

#include "Forms.h"
#include "GameMenu.h"
#include "LayingTable.h"
#include "ProgramValues.h"
#include "Timing.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString kEmptyName = QStringLiteral("Please enter a name!");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: #808080; color: black; border: 1px solid #4a4a4a; border-radius: 3px; }"
    "QPushButton:focus { border: 2px solid #ffd98a; }");
} // namespace

NamePrompt::NamePrompt()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // showPrompt finds the prompt by this name, and the game's backCloses list unloads it by the
    // same name.
    setObjectName(QStringLiteral("eingabe"));
    setWindowTitle(QStringLiteral("Mirelune: Relationship game"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(4050, 2940));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Twips::color(0x0033242B));
    setPalette(pal);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(Twips::rect(120, 120, 3735, 1095));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(Twips::font(QStringLiteral("Tahoma"), 12, true));
    QPalette labelPal = m_label->palette();
    labelPal.setColor(QPalette::WindowText, Twips::color(0x0000FFFF));
    m_label->setPalette(labelPal);
    m_label->installEventFilter(this);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(Twips::rect(480, 1320, 3015, 735));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFont(Twips::font(QStringLiteral("Tahoma"), 12, true));
    m_text->setAccessibleName(QStringLiteral("Name"));

    // Both buttons get the same rectangle, so they overlap, and their visibility decides which one
    // the user sees and clicks.
    auto makeButton = [this](const char *name) {
        auto *button = new QPushButton(QStringLiteral("OK"), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(Twips::rect(1560, 2160, 735, 495));
        button->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
        button->setStyleSheet(kButtonStyle);
        return button;
    };
    m_first = makeButton("Command1");
    m_second = makeButton("Command2");
    m_second->hide();
    m_second->setEnabled(false);
    connect(m_first, &QPushButton::clicked, this, &NamePrompt::takeFirstName);
    connect(m_second, &QPushButton::clicked, this, &NamePrompt::takeSecondName);
    // Enter clicks whichever OK is visible, so the same key takes the first name and then the
    // second.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        (m_first->isVisible() ? m_first : m_second)->click();
    });

    // Its timeout calls openTable once the Timing::kNamePromptLaunch interval has passed.
    m_timer = new StepTimer("Timer1", Timing::kNamePromptLaunch, true, this);
    connect(m_timer, &StepTimer::timeout, this, &NamePrompt::openTable);
    Forms::centreOnScreen(this);
}

NamePrompt *NamePrompt::showPrompt()
{
    // A prompt that is already loaded is shown again instead of creating a second one, and the
    // first question is set on every call.
    auto *prompt = Forms::find<NamePrompt>(QStringLiteral("eingabe"));
    if (!prompt)
        prompt = new NamePrompt;
    prompt->show();
    Forms::SetTopMost(prompt, true, true);
    prompt->m_label->setText(QStringLiteral("What is the name of the first person?"));
    prompt->m_label->setAccessibleName(prompt->m_label->text());
    prompt->m_text->setFocus();
    return prompt;
}

QString NamePrompt::question() const
{
    return m_label->text();
}

void NamePrompt::takeFirstName()
{
    // The global is written before the check. An empty entry therefore leaves gFirstName empty and
    // keeps the first question on screen.
    gFirstName = m_text->text();
    if (gFirstName.isEmpty()) {
        m_label->setText(kEmptyName);
        return;
    }
    m_label->setText(QStringLiteral("What is the name of the second person?"));
    m_text->clear();
    m_text->setFocus();
    m_first->hide();
    m_first->setEnabled(false);
    m_second->show();
    m_second->setEnabled(true);
}

void NamePrompt::takeSecondName()
{
    Forms::unload(QStringLiteral("anima"));
    gSecondName = m_text->text();
    if (gSecondName.isEmpty()) {
        m_label->setText(kEmptyName);
        return;
    }
    // The label grows downward to y 3755 twips (1100 + 2655), past the 2940-twip window, so it is
    // clipped to the widget's own rectangle.
    m_label->setGeometry(Twips::rect(120, 1100, 3735, 2655).intersected(rect()));
    m_label->setFont(Twips::font(QStringLiteral("Tahoma"), 12, true));
    m_label->setText(QStringLiteral("Just a moment, please! The cards are being shuffled!"));
    m_text->hide();
    m_first->hide();
    m_second->hide();
    // While the timer is active, keyPressEvent no longer treats Escape as leaving the game.
    m_timer->start();
}

void NamePrompt::openTable()
{
    // The timer is stopped first so that the table opens only once.
    m_timer->stop();
    // showTable may return nullptr, in which case no reading window is loaded, but the prompt is
    // unloaded either way.
    if (LayingTable *table = LayingTable::showTable(QStringLiteral("legBez")))
        table->loadReadingWindow();
    Forms::unload(this);
}

void NamePrompt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_timer->isActive()) {
        GameMenu::goToStartPage();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NamePrompt::closeEvent(QCloseEvent *event)
{
    // Closed by the window system while asking: back to the start page.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    QWidget::closeEvent(event);
}

bool NamePrompt::eventFilter(QObject *watched, QEvent *event)
{
    // Only a right-button release on the question label opens the game menu at the pointer, and
    // that event is consumed; everything else takes the normal path.
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        GameMenu::popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

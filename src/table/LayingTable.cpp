#include "LayingTable.h"

#include "CardPicture.h"
#include "Forms.h"
#include "GameMenu.h"
#include "LayingTableAccessible.h"
#include "PleaseWaitBox.h"
#include "ProgramValues.h"
#include "SkyPicture.h"
#include "ReadingWindows.h"
#include "SettingsStore.h"
#include "Timing.h"
#include "Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTable, "mirelune.table")

namespace {

constexpr int kLastCard = TableLayout::kCardCount - 1;
constexpr int kPatternInset = 120; // twips from the body's top-left corner to the back pattern

// Borders of bodies, patterns and frames: the dark default line of the window definitions.
const QColor kBorderColor(0, 0, 0);

// The keyboard focus: a gold halo around the card, as around the start page's offers.
const QColor kGlowColor(255, 214, 110);
const QColor kGlowLine(255, 200, 60);
const QColor kGlowEdge(110, 60, 0, 220);
constexpr int kGlowMargin = 6; // logical pixels the halo reaches beyond the body

QRect pixels(const TableLayout::Rect &r)
{
    return Twips::rect(r.x, r.y, r.width, r.height);
}

} // namespace

LayingTable::LayingTable(const TableLayout &layout)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_layout(layout)
{
    setObjectName(layout.objectName());
    setWindowTitle(QStringLiteral("Mirelune"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every pixel is painted here; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(Twips::size(12000, 9000));
    // The cards are picked by key as well as by click (keyPressEvent).
    setFocusPolicy(Qt::StrongFocus);
    LayingTableAccessible::install();

    m_clearCounter = layout.clearFrom;
    m_cardShown.fill(false);
    m_clickTargetShown.fill(true);
    m_slotShown = QList<bool>(layout.cardCount, false);
    m_slotPicture = QList<QImage>(layout.cardCount);
    m_slotScaled = QList<QPixmap>(layout.cardCount);

    m_dealTimer = makeTimer("Timer1", layout.dealMs, false);
    connect(m_dealTimer, &StepTimer::timeout, this, &LayingTable::dealTick);
    if (layout.dealPromptDelayMs > 0) {
        m_dealPromptTimer = makeTimer("Timer6", layout.dealPromptDelayMs, true);
        connect(m_dealPromptTimer, &StepTimer::timeout, this, [this] {
            if (m_layout.pickAllowedWithPrompt) {
                m_pickAllowed = true;
                if (m_focusedCard < 0)
                    setFocusedCard(kLastCard);
            }
            showDealPrompt();
        });
    }
    m_revealTimer = makeTimer("Timer4", layout.revealMs, true);
    connect(m_revealTimer, &StepTimer::timeout, this, &LayingTable::reveal);
    if (layout.turnPromptDelayMs > 0) {
        m_turnPromptTimer = makeTimer("Timer5", layout.turnPromptDelayMs, true);
        connect(m_turnPromptTimer, &StepTimer::timeout, this, &LayingTable::showTurnPrompt);
    }
    if (layout.clearing != TableLayout::Clearing::None) {
        m_clearingTimer = makeTimer(layout.clearingTimerName, layout.clearingMs, false);
        connect(m_clearingTimer, &StepTimer::timeout, this, &LayingTable::clearingTick);
    }
    if (layout.handOverMs > 0) {
        m_handOverTimer = makeTimer("Timer3", layout.handOverMs, true);
        connect(m_handOverTimer, &StepTimer::timeout, this, &LayingTable::handOver);
    }
}

LayingTable::~LayingTable() = default;

StepTimer *LayingTable::makeTimer(const char *name, int milliseconds, bool singleShot)
{
    return new StepTimer(name, milliseconds, singleShot, this);
}

LayingTableAnnouncer *LayingTable::announcer()
{
    static LayingTableAnnouncer announcer;
    return &announcer;
}

LayingTable *LayingTable::find(const QString &name)
{
    return Forms::find<LayingTable>(name);
}

LayingTable *LayingTable::showTable(const QString &name)
{
    const TableLayout *layout = TableLayout::find(name);
    if (!layout) {
        qCWarning(lcTable) << "There is no card-laying table named" << name;
        return nullptr;
    }
    LayingTable *table = find(name);
    if (!table) {
        table = new LayingTable(*layout);
        Forms::centreOnScreen(table);
        Q_EMIT announcer()->tableCreated(table);
        QPointer<LayingTable> guard(table);
        table->load();
        if (!guard || guard->m_unloading)
            return nullptr; // unloaded while its reading window was being loaded
    }
    table->show();
    // The keys reach the table without a click first.
    table->activateWindow();
    table->setFocus(Qt::ActiveWindowFocusReason);
    return table;
}

// ---------------------------------------------------------------- load

void LayingTable::load()
{
    for (const TableLayout::LoadStep step : m_layout.loadSteps)
        runLoadStep(step);
}

void LayingTable::runLoadStep(TableLayout::LoadStep step)
{
    using Step = TableLayout::LoadStep;
    switch (step) {
    case Step::ReadMusakt:
        gMusicStarted = SettingsStore().read(QString::fromLatin1(SettingsStore::Musakt));
        break;
    case Step::SetPicture:
        // A missing picture leaves the background colour alone.
        // The sky at the window's 800 x 600 logical size (the file is drawn
        // larger for high-DPI screens), shared with the other windows.
        m_background = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatioF());
        update();
        break;
    case Step::BringToFront:
        raise();
        break;
    case Step::LoadReadingWindow:
        loadReadingWindow();
        break;
    case Step::ResetCounters:
        m_pickCount = 0;
        m_clearCounter = m_layout.clearFrom;
        m_dealCounter = 0;
        break;
    case Step::FillSlots:
        fillSlots();
        break;
    case Step::SetTopMost:
        Forms::SetTopMost(this, true, true);
        break;
    }
}

QWidget *LayingTable::loadReadingWindow()
{
    if (m_readingWindowLoaded)
        return m_readingWindow;
    m_readingWindowLoaded = true;
    const ReadingWindowPlugin *plugin = ReadingWindows::plugin(objectName());
    if (!plugin || !plugin->load) {
        qCDebug(lcTable) << objectName() << "has no reading window to load";
        return nullptr;
    }
    // Copies: the plug-in may be registered anew while its window loads.
    const auto loadWindow = plugin->load;
    m_showReadingWindow = plugin->show;
    QPointer<LayingTable> self(this);
    LoadedReading loaded = loadWindow();
    if (!self)
        return nullptr;
    m_readingWindow = loaded.window;
    m_handedPictures = loaded.slotPictures;
    m_slotNames = loaded.slotNames;
    // A table that fills its slots at a later load step waits for it.
    if (!m_layout.loadSteps.contains(TableLayout::LoadStep::FillSlots))
        fillSlots();
    return m_readingWindow;
}

void LayingTable::fillSlots()
{
    for (int k = 1; k <= slotCount() && k <= m_handedPictures.size(); ++k)
        setSlotPicture(slotImageIndex(k), m_handedPictures.at(k - 1));
}

// ---------------------------------------------------------------- slots

void LayingTable::setSlotPicture(int imageIndex, const QImage &picture)
{
    const int k = imageIndex - m_layout.firstSlotImageIndex + 1;
    if (k < 1 || k > slotCount())
        return;
    m_slotPicture[k - 1] = picture;
    m_slotScaled[k - 1] = QPixmap();
    if (m_slotShown.at(k - 1))
        update(slotImageRect(k));
}

void LayingTable::setSlotPicture(int imageIndex, const QPixmap &picture)
{
    setSlotPicture(imageIndex, picture.toImage());
}

QImage LayingTable::slotPicture(int imageIndex) const
{
    const int k = imageIndex - m_layout.firstSlotImageIndex + 1;
    return (k < 1 || k > slotCount()) ? QImage() : m_slotPicture.at(k - 1);
}

bool LayingTable::isSlotShown(int k) const
{
    return k >= 1 && k <= slotCount() && m_slotShown.at(k - 1);
}

void LayingTable::showSlot(int k)
{
    if (k < 1 || k > slotCount() || m_slotShown.at(k - 1))
        return;
    m_slotShown[k - 1] = true;
    update(slotFrameRect(k).united(slotImageRect(k)));
}

// ---------------------------------------------------------------- the deal

void LayingTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The deal begins with the first tick once the window is on screen.
    if (!m_dealStarted) {
        m_dealStarted = true;
        m_dealTimer->start();
    }
}

void LayingTable::dealTick()
{
    // One card a tick, or several under reduced motion; the deal ends at the
    // step after the last card.
    QPointer<LayingTable> self(this);
    for (int step = 0; step < Timing::cardsPerTick() && self && !m_pickAllowed && m_dealTimer->isActive(); ++step) {
        ++m_dealCounter;
        if (m_dealCounter <= kLastCard) {
            // Card 0 comes with the first dealt card, so 77 ticks show all 78.
            if (m_dealCounter == 1)
                setCardShown(0, true);
            setCardShown(m_dealCounter, true);
            Q_EMIT cardDealt(m_dealCounter);
        }
        if (self && m_dealCounter > kLastCard) {
            endDeal();
            return;
        }
    }
}

void LayingTable::endDeal()
{
    m_dealTimer->stop();
    if (!m_layout.pickAllowedWithPrompt)
        m_pickAllowed = true;
    if (m_pickAllowed)
        setFocusedCard(kLastCard);
    if (m_dealPromptTimer)
        m_dealPromptTimer->start();
    else
        showDealPrompt();
    Q_EMIT dealFinished();
}

void LayingTable::showDealPrompt()
{
    const QString text = QString::fromUtf8(m_layout.dealPromptText);
    switch (m_layout.dealPrompt) {
    case TableLayout::DealPrompt::Text:
        showPrompt(text, m_layout.dealPromptStaysTwoSeconds);
        break;
    case TableLayout::DealPrompt::BoxText:
        showPrompt(QString(), m_layout.dealPromptStaysTwoSeconds);
        break;
    case TableLayout::DealPrompt::FirstPerson:
        showPrompt(gFirstName + text, m_layout.dealPromptStaysTwoSeconds);
        break;
    }
}

void LayingTable::showPrompt(const QString &text, bool staysTwoSeconds)
{
    // A null text keeps what the box shows (its initial "Please, draw seven cards!").
    const bool hadKeyboard = isActiveWindow();
    PleaseWaitBox *box = PleaseWaitBox::showBox(text);
    // The box takes no keys; where a window system activates it as it
    // shows anyway, the keyboard goes back to the table.
    if (hadKeyboard)
        activateWindow();
    if (staysTwoSeconds)
        box->stayTwoSeconds();
    m_prompt = box->text();
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    tell(m_prompt);
    Q_EMIT prompted(box->text());
}

// ---------------------------------------------------------------- picks

void LayingTable::pick(int index)
{
    if (!m_pickAllowed)
        return; // the deal is still running
    m_revealTimer->start();
    if (m_layout.handOverStart == TableLayout::HandOverStart::WithPick && m_handOverTimer)
        m_handOverTimer->start();
    ++m_pickCount;
    if (m_layout.personsTakeTurns) {
        const bool secondPersonNext = m_pickCount == 1 || m_pickCount == 3 || m_pickCount == 5;
        m_nextPersonName = secondPersonNext ? gSecondName : gFirstName;
    }
    setClickTargetShown(index, false);
    setCardShown(index, false);
    if (index == m_focusedCard) {
        // The focus goes on to the next card, or back to the one before at the end.
        const QList<int> cards = keyCards();
        const auto next = std::upper_bound(cards.begin(), cards.end(), index);
        setFocusedCard(next != cards.end() ? *next : (cards.isEmpty() ? -1 : cards.last()));
    }
    // A click after the last pick: the count stays at N, so no further slot
    // is shown (and the pick sound is cut short).
    const bool surplus = m_pickCount > slotCount();
    if (surplus)
        m_pickCount = slotCount();
    m_lastPickSurplus = surplus;
    // Only the pick that reaches N starts the clearing, never a surplus click.
    if (!surplus && m_pickCount == slotCount() && m_clearingTimer)
        m_clearingTimer->start();
    setEnabled(false);
    Q_EMIT cardPicked(index, surplus);
}

void LayingTable::reveal()
{
    showSlot(m_pickCount);
    const int left = slotCount() - m_pickCount;
    const QString remaining = left == 0 ? QStringLiteral("No cards left to pick.")
        : left == 1                     ? QStringLiteral("1 card left to pick.")
                                        : QStringLiteral("%1 cards left to pick.").arg(left);
    if (m_lastPickSurplus) {
        tell(remaining);
    } else {
        const QString name = slotName(m_pickCount);
        tell((name.isEmpty() ? QStringLiteral("A card is turned up") : name) + QStringLiteral(". ") + remaining);
    }
    // The news first: the card that takes the focus again carries it.
    if (!m_layout.disabledForGoodAfterPick) {
        setEnabled(true);
        keepFocusOnTable();
    }
    if (m_turnPromptTimer)
        m_turnPromptTimer->start();
    Q_EMIT slotRevealed(m_pickCount);
}

void LayingTable::showTurnPrompt()
{
    if (m_pickCount < slotCount())
        showPrompt(m_nextPersonName + QString::fromUtf8(m_layout.turnPromptText), false);
}

// ---------------------------------------------------------------- clearing and hand-over

void LayingTable::clearingTick()
{
    // One card a tick, or several under reduced motion.
    for (int step = 0; step < Timing::cardsPerTick(); ++step) {
        if (m_layout.clearing == TableLayout::Clearing::CardFirst77)
            setCardShown(kLastCard, false);
        --m_clearCounter;
        if (m_clearCounter >= 0)
            setCardShown(m_clearCounter, false);
        // The keyboard's focus steps down ahead of the clearing.
        if (m_focusedCard >= 0 && !isCardShown(m_focusedCard)) {
            const QList<int> cards = keyCards();
            setFocusedCard(cards.isEmpty() ? -1 : cards.last());
        }
        if (m_clearCounter <= 0) {
            endClearing();
            return;
        }
    }
}

void LayingTable::endClearing()
{
    // The click targets stay: a late click still lands on an emptied place.
    setCardShown(0, false);
    setCardShown(kLastCard, false);
    m_clearingTimer->stop();
    if (m_layout.handOverStart == TableLayout::HandOverStart::AfterClearing && m_handOverTimer)
        m_handOverTimer->start();
    Q_EMIT clearingFinished();
    if (m_layout.handOverStart == TableLayout::HandOverStart::AtClearingEnd)
        handOver();
}

void LayingTable::handOver()
{
    if (m_handOverTimer)
        m_handOverTimer->stop();
    using After = TableLayout::AfterHandOver;
    if (m_layout.afterHandOver == After::Hidden)
        hide();
    else if (m_layout.afterHandOver == After::Minimised)
        showMinimized();
    showReadingWindow();
    if (m_layout.showMainWindowAtHandOver) {
        if (QWidget *mainWindow = Forms::find(QStringLiteral("Startt")))
            mainWindow->show();
    }
    Q_EMIT handedOver();
    if (m_layout.afterHandOver == After::Unloaded)
        Forms::unload(this);
}

void LayingTable::showReadingWindow()
{
    if (!m_readingWindow)
        return;
    if (m_showReadingWindow) {
        m_showReadingWindow(m_readingWindow);
        return;
    }
    m_readingWindow->show();
    m_readingWindow->raise();
    m_readingWindow->activateWindow();
}

void LayingTable::closeEvent(QCloseEvent *event)
{
    m_unloading = true;
    m_pickAllowed = false;
    for (StepTimer *timer : findChildren<StepTimer *>(Qt::FindDirectChildrenOnly))
        timer->stop();
    Q_EMIT unloading();
    // Closed by the window system in the middle of a game: back to the start page.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    event->accept();
}

// ---------------------------------------------------------------- cards and places

bool LayingTable::isCardShown(int index) const
{
    return index >= 0 && index <= kLastCard && m_cardShown[size_t(index)];
}

bool LayingTable::isClickTargetShown(int index) const
{
    return index >= 0 && index <= kLastCard && m_clickTargetShown[size_t(index)];
}

int LayingTable::shownCardCount() const
{
    return int(std::count(m_cardShown.begin(), m_cardShown.end(), true));
}

void LayingTable::setCardShown(int index, bool shown)
{
    if (index < 0 || index > kLastCard || m_cardShown[size_t(index)] == shown)
        return;
    m_cardShown[size_t(index)] = shown;
    update(cardRect(index));
}

void LayingTable::setClickTargetShown(int index, bool shown)
{
    if (index >= 0 && index <= kLastCard)
        m_clickTargetShown[size_t(index)] = shown;
}

QRect LayingTable::cardRect(int index) const
{
    if (index < 0 || index > kLastCard)
        return {};
    const TableLayout::Point place = (*m_layout.chain)[size_t(index)];
    return Twips::rect(place.x, place.y, m_layout.bodyWidth, m_layout.bodyHeight);
}

QRect LayingTable::clickTargetRect(int index) const
{
    if (index < 0 || index > kLastCard)
        return {};
    const TableLayout::Point place = (*m_layout.chain)[size_t(index)];
    const TableLayout::Rect &target = m_layout.clickTarget;
    return Twips::rect(place.x + target.x, place.y + target.y, target.width, target.height);
}

QRect LayingTable::slotImageRect(int k) const
{
    return (k < 1 || k > slotCount()) ? QRect() : pixels(m_layout.slots.at(k - 1).image);
}

QRect LayingTable::slotFrameRect(int k) const
{
    return (k < 1 || k > slotCount()) ? QRect() : pixels(m_layout.slots.at(k - 1).frame);
}

LayingTable::Target LayingTable::targetAt(const QPoint &pos) const
{
    // Slot pictures lie above the deck; a higher card lies above a lower one.
    // Bodies, patterns and frames take no clicks.
    for (int k = slotCount(); k >= 1; --k) {
        if (m_slotShown.at(k - 1) && slotImageRect(k).contains(pos))
            return {Target::SlotImage, k};
    }
    for (int i = kLastCard; i >= 0; --i) {
        if (m_clickTargetShown[size_t(i)] && clickTargetRect(i).contains(pos))
            return {Target::Card, i};
    }
    return {};
}

int LayingTable::cardAt(const QPoint &pos) const
{
    const Target target = targetAt(pos);
    return target.kind == Target::Card ? target.index : -1;
}

// ---------------------------------------------------------------- mouse

void LayingTable::mousePressEvent(QMouseEvent *event)
{
    // The control a button goes down on receives its release, as a click.
    if (event->buttons() == event->button())
        m_pressTarget = targetAt(event->position().toPoint());
    event->accept();
    // A mouse user does not see the keyboard's focus.
    if (m_keyboardUsed) {
        m_keyboardUsed = false;
        if (m_focusedCard >= 0)
            update(focusGlowRect(m_focusedCard));
    }
}

void LayingTable::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressTarget || event->buttons() != Qt::NoButton)
        return;
    const Target pressed = *m_pressTarget;
    m_pressTarget.reset();
    if (event->button() == Qt::LeftButton) {
        if (pressed.kind == Target::Card && targetAt(event->position().toPoint()) == pressed)
            pick(pressed.index);
    } else if (event->button() == Qt::RightButton) {
        if (pressed.kind == Target::SlotImage && !m_layout.slotImagesTakeRightClick)
            return;
        popupMenu(event->globalPosition().toPoint());
    }
}

void LayingTable::popupMenu(const QPoint &globalPos)
{
    GameMenu::popup(globalPos, this);
}

// ---------------------------------------------------------------- keyboard and screen reader

QList<int> LayingTable::keyCards() const
{
    QList<int> cards;
    for (int i = 0; i <= kLastCard; ++i) {
        if (m_cardShown[size_t(i)] && m_clickTargetShown[size_t(i)])
            cards << i;
    }
    return cards;
}

bool LayingTable::isFocusGlowShown() const
{
    return m_keyboardUsed && hasFocus() && isEnabled() && isCardShown(m_focusedCard)
        && isClickTargetShown(m_focusedCard);
}

QString LayingTable::spokenName() const
{
    if (!m_prompt.isEmpty())
        return m_prompt;
    return m_pickAllowed ? QStringLiteral("Pick a card") : QStringLiteral("The cards are being dealt");
}

void LayingTable::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        break;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        // The menu key, or Shift+F10: the popup menu of a right click.
        if (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier) {
            const QRect card = cardRect(m_focusedCard);
            popupMenu(mapToGlobal(card.isValid() ? card.center() : rect().center()));
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // During the deal keys do nothing, as clicks do nothing.
    if (!m_pickAllowed)
        return;
    const QList<int> cards = keyCards();
    if (cards.isEmpty())
        return;
    if (!m_keyboardUsed) {
        m_keyboardUsed = true;
        if (m_focusedCard >= 0)
            update(focusGlowRect(m_focusedCard));
    }
    if (!cards.contains(m_focusedCard))
        setFocusedCard(cards.last());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        pickByKey(m_focusedCard);
    else
        moveFocus(event->key());
}

void LayingTable::pickByKey(int index)
{
    if (!m_pickAllowed || !isEnabled() || !keyCards().contains(index))
        return;
    setFocusedCard(index);
    pick(index);
}

void LayingTable::moveFocus(int key)
{
    const QList<int> cards = keyCards();
    const qsizetype at = cards.indexOf(m_focusedCard);
    if (at < 0 || cards.isEmpty())
        return;
    qsizetype to = at;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        to = qMax<qsizetype>(0, at - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = qMin(cards.size() - 1, at + 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = cards.size() - 1;
        break;
    default:
        break;
    }
    setFocusedCard(cards.at(to));
}

void LayingTable::setFocusedCard(int index)
{
    if (index == m_focusedCard)
        return;
    if (m_focusedCard >= 0)
        update(focusGlowRect(m_focusedCard));
    m_focusedCard = index;
    if (index >= 0)
        update(focusGlowRect(index));
    if (hasFocus())
        announceFocus();
}

void LayingTable::announceFocus()
{
    const qsizetype at = keyCards().indexOf(m_focusedCard);
    if (at < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(int(at));
    QAccessible::updateAccessibility(&focus);
}

void LayingTable::keepFocusOnTable()
{
    // Disabled for the reveal, the table lost the keyboard focus; it takes it
    // back when its window is still the active one.
    if (isActiveWindow() && !hasFocus() && !QApplication::focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void LayingTable::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_keyboardUsed = true;
    if (m_focusedCard >= 0) {
        update(focusGlowRect(m_focusedCard));
        announceFocus();
    }
}

void LayingTable::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (m_focusedCard >= 0)
        update(focusGlowRect(m_focusedCard));
}

void LayingTable::tell(const QString &news)
{
    m_news = news;
    // The table's description, and the focused card's, carry the news: a
    // screen reader speaks a change of the focused object's description.
    QAccessibleEvent tableChanged(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&tableChanged);
    const qsizetype at = keyCards().indexOf(m_focusedCard);
    if (at >= 0) {
        QAccessibleEvent cardChanged(this, QAccessible::DescriptionChanged);
        cardChanged.setChild(int(at));
        QAccessible::updateAccessibility(&cardChanged);
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    Q_EMIT spoken(news);
}

QRect LayingTable::focusGlowRect(int index) const
{
    return cardRect(index).adjusted(-kGlowMargin, -kGlowMargin, kGlowMargin, kGlowMargin);
}

void LayingTable::paintFocusGlow(QPainter &p, int index)
{
    // Drawn with the painter at the screen's pixel ratio: as sharp at a
    // scale factor of 2 as at 1. It lies above the cards that cover the
    // focused one, so the whole card shows where it is.
    const QRectF body = QRectF(cardRect(index)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = Twips::toPixels(150);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (int i = 3; i >= 1; --i) {
        QColor halo = kGlowColor;
        halo.setAlpha(60 * (4 - i));
        p.setPen(QPen(halo, 2.0 * i));
        p.drawRoundedRect(body.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
    // A thin dark line between halo and gold keeps the ring clear on the
    // white borders of the cards around it.
    p.setPen(QPen(kGlowEdge, 1));
    p.drawRoundedRect(body.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    p.setPen(QPen(kGlowLine, 2));
    p.drawRoundedRect(body, radius, radius);
    p.restore();
}

// ---------------------------------------------------------------- painting

const QPixmap &LayingTable::cardBack()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_cardBack.isNull() && m_cardBack.devicePixelRatio() == ratio)
        return m_cardBack;

    // One face-down card, drawn once at the screen's pixel ratio and then
    // copied pixel for pixel: sharp on high-DPI screens and cheap per tick.
    const QRect body(QPoint(0, 0), Twips::size(m_layout.bodyWidth, m_layout.bodyHeight));
    const QRect pattern(Twips::point(kPatternInset, kPatternInset),
                        Twips::size(m_layout.patternWidth, m_layout.patternHeight));
    const QRect bounds = body.united(pattern);
    QPixmap back(bounds.size() * ratio);
    back.setDevicePixelRatio(ratio);
    back.fill(Qt::transparent);

    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorderColor, 1));
    p.setBrush(Twips::color(m_layout.bodyColor, &palette()));
    const qreal radius = Twips::toPixels(150);
    p.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    p.setRenderHint(QPainter::Antialiasing, false);
    // The hatch keeps its spacing in logical pixels on any screen.
    p.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    p.fillRect(pattern, Twips::color(m_layout.patternColor));
    p.fillRect(pattern, QBrush(Twips::color(m_layout.hatchColor), Qt::DiagCrossPattern));
    const qreal border = m_layout.patternBorderWidth;
    QPen borderPen(kBorderColor, border);
    borderPen.setJoinStyle(Qt::MiterJoin);
    p.setPen(borderPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(pattern).adjusted(border / 2, border / 2, -border / 2, -border / 2));
    p.end();

    m_cardBack = back;
    return m_cardBack;
}

QPixmap LayingTable::scaledSlotPicture(int k)
{
    const qreal ratio = devicePixelRatioF();
    QPixmap &scaled = m_slotScaled[k - 1];
    if (scaled.isNull() || scaled.devicePixelRatio() != ratio) {
        const QImage &picture = m_slotPicture.at(k - 1);
        scaled = picture.isNull() ? QPixmap()
                                  : QPixmap::fromImage(ScaleCardToSlot(picture, slotImageRect(k).size(), ratio,
                                                                       CardFit::Stretch));
    }
    return scaled;
}

void LayingTable::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    QPainter p(this);
    p.fillRect(dirty, Twips::color(m_layout.backgroundColor, &palette()));
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);

    const QPixmap &back = cardBack();
    for (int i = 0; i <= kLastCard; ++i) {
        if (m_cardShown[size_t(i)]) {
            const QRect r = cardRect(i);
            if (r.intersects(dirty))
                p.drawPixmap(r.topLeft(), back);
        }
    }
    if (isFocusGlowShown() && focusGlowRect(m_focusedCard).intersects(dirty))
        paintFocusGlow(p, m_focusedCard);

    const QColor frameColor = Twips::color(0x80000005, &palette());
    for (int k = 1; k <= slotCount(); ++k) {
        if (!m_slotShown.at(k - 1))
            continue;
        const QRect frame = slotFrameRect(k);
        const QRect image = slotImageRect(k);
        if (!frame.united(image).intersects(dirty))
            continue;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kBorderColor, 1));
        p.setBrush(frameColor);
        const qreal radius = Twips::toPixels(150);
        p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPixmap picture = scaledSlotPicture(k);
        if (!picture.isNull())
            p.drawPixmap(image.topLeft(), picture);
    }
}

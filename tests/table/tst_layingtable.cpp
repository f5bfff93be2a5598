// The six card-laying tables driven through their real window: mouse clicks
// as QTest sends them, timers stepped on the manual clock, a fixture reading
// window that fills the slots with pictures it can recognise.

#include "BackgroundMusic.h"
#include "FixtureReading.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MMControl.h"
#include "PleaseWaitBox.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "TableTestSupport.h"
#include "StepClock.h"
#include "TableSounds.h"
#include "Timing.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// What each table must do, written down from the games' rules (not read
// from the tables' own values).
struct Expect
{
    // Matches the table's object name and serves as the data-row name built by tables().
    const char *name;
    // Number of slots, which is also the number of picks the table takes.
    int cards;
    // Nominal interval of the deal timer Timer1.
    int dealMs;
    // Reveal delay; clicksDuringDealDoNothing steps twice this span to show that no slot appears
    // late.
    int revealMs;
    const char *clearingTimer; // "" without clearing
    // Number of timeouts of the clearing timer; 0 keeps the table out of the clearingOrder rows.
    int clearingTicks;
    bool card77First;          // clearing: card 77 goes first (else last)
    // What the table must be after the hand-over; checked in handOver.
    enum After { Hidden, Minimised, Unloaded } after;
    int handOverMs;            // Timer3; 0 when the reading comes at the clearing's last tick
    // True when Timer3 is checked at the pick (the daily card), otherwise at clearingFinished.
    bool handOverWithPick;
    const char *prompt;        // with "Anna" as the first person
    int promptDelayMs;         // Timer6; 0 when the prompt comes at the deal's end
    // The prompt box has its Timer2 running and its Timer1 stopped when the prompt comes.
    bool promptTwoSeconds;
    // Whether pickAllowed() already holds when dealFinished is emitted.
    bool pickAllowedAtDealEnd;
    // The window stays disabled after the first reveal, so only one pick is ever taken.
    bool disabledForGood;
    // The pick sound must be closed by the time its slot is revealed.
    bool closesPickSoundAtReveal;
    // Offset into slotPicture() for slot k: slot k is slotPicture(firstImageIndex + k - 1), so
    // legZig counts from 0 and the others from 1.
    int firstImageIndex;
    // Whether a right-click on a revealed slot picture opens the popup menu.
    bool slotTakesRightClick;
};

// Six rows, one a table, in field order; tables() turns them into data rows.
const Expect kExpect[] = {
    {"legTag", 1, 50, 600, "", 0, false, Expect::Hidden, 2000, true, "Please, draw your card for today!", 30, true,
     false, true, false, 1, false},
    {"legkreuz", 4, 30, 700, "Timer5", 77, true, Expect::Unloaded, 500, false, "Please draw four cards!", 0, false,
     true, false, true, 1, false},
    {"legBez", 6, 30, 700, "Timer8", 78, true, Expect::Unloaded, 0, false, "Anna, draw please a card!", 500, false,
     true, false, true, 1, true},
    {"legKelt", 10, 30, 700, "Timer5", 77, false, Expect::Minimised, 500, false,
     "Please ask your question and draw ten cards!", 0, true, true, false, true, 1, false},
    {"legZig", 7, 30, 700, "Timer5", 77, false, Expect::Minimised, 2000, false, "Please, draw seven cards!", 0, false,
     true, false, true, 0, false},
    {"legEnt", 7, 30, 700, "Timer5", 77, false, Expect::Minimised, 2000, false, "Please, draw seven cards!", 0, false,
     true, false, true, 1, false},
};

// A linear search by name; qFatal ends the run on an unknown name, so nothing past the loop
// returns.
const Expect &expect(const QString &name)
{
    for (const Expect &e : kExpect) {
        if (name == QLatin1String(e.name))
            return e;
    }
    qFatal("no expectations for %s", qPrintable(name));
}

// The pick sound; the tests expect it to open backarte.wav on a pick.
MMControl *pickSound(LayingTable *table)
{
    return table->findChild<MMControl *>(QStringLiteral("MMControl1"));
}

// The deal sound, expected on zvuk.wav.
MMControl *dealSound(LayingTable *table)
{
    return table->findChild<MMControl *>(QStringLiteral("MMControl2"));
}

// Null when the table has no child of that name; handOver relies on this to tell whether Timer3
// exists.
StepTimer *timer(LayingTable *table, const char *name)
{
    return table->findChild<StepTimer *>(QString::fromLatin1(name));
}

// Steps the clock until the spy has recorded `count` signals.
bool stepUntilCount(const QSignalSpy &spy, qsizetype count)
{
    // Uses at least count, so extra signals still pass; callers pass count() + 1 to wait for one
    // more signal.
    return StepClock::stepUntil([&] { return spy.count() >= count; });
}

QMenu *visibleMenu(LayingTable *table)
{
    // The table can own more than one menu of this name, so the first visible one counts.
    const auto menus = table->findChildren<QMenu *>(QStringLiteral("mnuMeni"));
    for (QMenu *menu : menus) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

void closeMenus()
{
    // Looks through all top-level widgets, because a shown QMenu is a popup window; this also
    // closes menus the table does not own, so none stays open into the next test.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            menu->close();
    }
}

// What a click at p lands on by the table's stacking rule: -2 for a shown
// slot picture, else the highest-index card whose click target is there,
// else -1 (the background).
int uppermostAt(const LayingTable *table, const QPoint &p)
{
    // Slot pictures come first: where one is shown it is above every card, so a point on it gives
    // -2 even if cards lie beneath.
    for (int k = 1; k <= table->slotCount(); ++k) {
        if (table->isSlotShown(k) && table->slotImageRect(k).contains(p))
            return -2;
    }
    // Counts down from 77 because a higher index lies above a lower one: at a point that both 40
    // and 41 cover, 41 wins.
    for (int i = 77; i >= 0; --i) {
        if (table->isClickTargetShown(i) && table->clickTargetRect(i).contains(p))
            return i;
    }
    return -1;
}

// A point at which card i is the uppermost click target, if there is one.
std::optional<QPoint> pointOnTopOf(const LayingTable *table, int i)
{
    const QRect r = table->clickTargetRect(i);
    // A 3-pixel grid that starts 2 pixels inside and stops before the right and bottom edges; it
    // gives nullopt when other cards or a slot cover every sampled point.
    for (int y = r.top() + 2; y < r.bottom(); y += 3) {
        for (int x = r.left() + 2; x < r.right(); x += 3) {
            if (uppermostAt(table, {x, y}) == i)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// A random card that can be clicked, with a point on top of it, chosen
// among the cards for which `accept` holds.
template<typename Accept>
std::optional<std::pair<int, QPoint>> someCard(const LayingTable *table, QRandomGenerator &rng, Accept accept)
{
    // Only cards with a shown click target that pass `accept` are tried.
    QList<int> candidates;
    for (int i = 0; i < 78; ++i) {
        if (table->isClickTargetShown(i) && accept(i))
            candidates << i;
    }
    while (!candidates.isEmpty()) {
        // Each candidate is drawn once at random and removed, so the loop ends after at most one
        // try per card.
        const int i = candidates.takeAt(int(rng.bounded(candidates.size())));
        if (const auto p = pointOnTopOf(table, i))
            return std::make_pair(i, *p);
    }
    return std::nullopt;
}

// The same choice with no filter: any clickable card.
std::optional<std::pair<int, QPoint>> someCard(const LayingTable *table, QRandomGenerator &rng)
{
    return someCard(table, rng, [](int) { return true; });
}

std::array<bool, 78> shownCards(const LayingTable *table)
{
    // A snapshot of visibility, so that changes made by later ticks can be found against it.
    std::array<bool, 78> shown{};
    for (int i = 0; i < 78; ++i)
        shown[size_t(i)] = table->isCardShown(i);
    return shown;
}

} // namespace

// Every test with a _data slot runs once for each table row from kExpect.
class tst_LayingTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void deal_data() { tables(); }
    void deal();
    void clicksDuringDealDoNothing_data() { tables(); }
    void clicksDuringDealDoNothing();
    void picksRevealSlotsInOrder_data() { tables(); }
    void picksRevealSlotsInOrder();
    void clickWithinRevealDelayDoesNothing_data() { tables(); }
    void clickWithinRevealDelayDoesNothing();
    void surplusClicksAreAbsorbed_data() { tables(); }
    void surplusClicksAreAbsorbed();
    void clearingOrder_data() { tables(/*withClearing=*/true); }
    void clearingOrder();
    void handOver_data() { tables(); }
    void handOver();
    void dealPrompt_data() { tables(); }
    void dealPrompt();
    void relationshipPromptsNameThePersonsInTurn();
    void rightClickOpensPopupMenu_data() { tables(); }
    void rightClickOpensPopupMenu();
    void goToStartPageUnloadsTableAndReading();
    void music_data();
    void music();
    void openingByName();

private:
    void tables(bool withClearing = false);
    LayingTable *open(const QString &name);
    bool waitPickable(LayingTable *table);
    // Picks a card and waits for its reveal; returns the card.
    int pickAndReveal(LayingTable *table, QRandomGenerator &rng);

    QTemporaryDir m_programDir;
};

void tst_LayingTable::initTestCase()
{
    // Writes the background and both sounds before the variable names the folder, so every table
    // opened later finds its files there.
    QVERIFY(m_programDir.isValid());
    QVERIFY(TableTestSupport::writeProgramFolder(m_programDir.path()));
    qputenv("MIRELUNE_PROGRAM_DIR", m_programDir.path().toLocal8Bit());
    // With the manual clock, timers move only when StepClock steps them, so every tick count below
    // is exact.
    Timing::setManualClock(true);
    // Coloured faces let the slot tests check both the picture and the painted colour.
    FixtureReading::registerAll(FixtureReading::Faces::Colours);
    // As the main window does: every table gets its sounds.
    TableSounds::attachToEveryTable(this);
    // The names that the prompts in kExpect and the relationship test expect.
    gFirstName = QStringLiteral("Anna");
    gSecondName = QStringLiteral("Boris");
}

void tst_LayingTable::init()
{
    // Each test starts with music off and the stored music flag empty; music() sets its own values
    // on top of these.
    gMusicOn = false;
    QVERIFY(SettingsStore().write(QString::fromLatin1(SettingsStore::Musakt), QString()));
}

void tst_LayingTable::cleanup()
{
    // Menus are closed first, then all forms unloaded and their deferred deletes delivered, so
    // QPointers in the next test see no stale tables and showTable builds fresh ones.
    closeMenus();
    Forms::UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Drops the music test's counter, whose lambda captures locals of a finished test.
    BackgroundMusic::setStarter({});
}

void tst_LayingTable::tables(bool withClearing)
{
    QTest::addColumn<QString>("table");
    for (const Expect &e : kExpect) {
        // With withClearing, only tables whose clearing has ticks; legTag is left out.
        if (!withClearing || e.clearingTicks > 0)
            QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }
}

LayingTable *tst_LayingTable::open(const QString &name)
{
    LayingTable *table = LayingTable::showTable(name);
    // The relationship table's opener loads the reading window after showing it.
    if (table && table->layout().readingLoadedByOpener)
        table->loadReadingWindow();
    return table;
}

bool tst_LayingTable::waitPickable(LayingTable *table)
{
    // The table may be deleted while the clock steps; the guard makes the condition false instead
    // of touching a deleted object.
    QPointer<LayingTable> guard(table);
    return StepClock::stepUntil([&] { return guard && guard->pickAllowed(); });
}

int tst_LayingTable::pickAndReveal(LayingTable *table, QRandomGenerator &rng)
{
    // Returns -1 when no card can be clicked or when no reveal comes; callers check for a result
    // of 0 or more.
    const auto card = someCard(table, rng);
    if (!card)
        return -1;
    // The spy exists before the click, so a reveal emitted during the click is counted too.
    QSignalSpy revealed(table, &LayingTable::slotRevealed);
    QTest::mouseClick(table, Qt::LeftButton, {}, card->second);
    if (!stepUntilCount(revealed, 1))
        return -1;
    return card->first;
}

// ---------------------------------------------------------------- the deal

void tst_LayingTable::deal()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    LayingTable *t = open(table);
    QVERIFY(t);
    QCOMPARE(t->shownCardCount(), 0);
    StepTimer *timer1 = timer(t, "Timer1");
    QVERIFY(timer1);
    QCOMPARE(timer1->nominalInterval(), e.dealMs);

    QList<int> shownAfterTick;
    // Logs the number of shown cards after every deal tick; the assertions below read this log.
    connect(timer1, &StepTimer::timeout, t, [&] { shownAfterTick << t->shownCardCount(); });
    QSignalSpy finished(t, &LayingTable::dealFinished);
    // On a fresh spy this waits for the first dealFinished.
    QVERIFY(stepUntilCount(finished, finished.count() + 1));

    // Cards 0 and 1 with the first tick, one more a tick, all 78 after 77
    // ticks; the 78th tick ends the deal.
    QCOMPARE(shownAfterTick.size(), 78);
    // Tick n shows n + 1 cards: tick 1 shows cards 0 and 1, tick 40 shows 41, tick 77 shows all
    // 78.
    for (int tick = 1; tick <= 77; ++tick)
        QCOMPARE(shownAfterTick.at(tick - 1), tick + 1);
    QCOMPARE(shownAfterTick.at(77), 78);
    QVERIFY(!timer1->isActive());
    QCOMPARE(finished.count(), 1);

    QCOMPARE(dealSound(t)->fileName(), ProgramPaths::programFile(QStringLiteral("zvuk.wav")));
    QCOMPARE(dealSound(t)->deviceType(), QStringLiteral("waveaudio"));
    QVERIFY(!dealSound(t)->isPlaying());

    // The uppermost card is painted: its back pattern shows its colour or its hatch.
    const QImage shot = t->grab().toImage();
    const QRect body = t->cardRect(77);
    // A 20-pixel inset keeps the border of card 77 out of the sample.
    const QRect inner = body.adjusted(20, 20, -20, -20);
    int patternPixels = 0;
    for (int y = inner.top(); y < inner.bottom(); y += 2) {
        for (int x = inner.left(); x < inner.right(); x += 2) {
            // Maps widget coordinates to pixels of the grabbed image; at a device pixel ratio of
            // 2, x = 100 reads pixel 200.
            const QColor c = shot.pixelColor(x * shot.width() / t->width(), y * shot.height() / t->height());
            // Only pixels that are neither pure white nor pure black count as pattern.
            if (c != QColor(Qt::white) && c != QColor(Qt::black))
                ++patternPixels;
        }
    }
    QVERIFY2(patternPixels > 100, "the back of card 77 is not painted");
}

void tst_LayingTable::clicksDuringDealDoNothing()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    LayingTable *t = open(table);
    QVERIFY(t);
    QSignalSpy picked(t, &LayingTable::cardPicked);

    // Before the first tick, in the middle of the deal, and on the last tick.
    const auto clickTop = [&] {
        // Card 40's centre is used for every click; the check requires that a card lies there.
        const QPoint p = t->clickTargetRect(40).center();
        QVERIFY(uppermostAt(t, p) >= 0);
        QTest::mouseClick(t, Qt::LeftButton, {}, p);
    };
    clickTop();
    // These clicks happen inside tick handlers, at deal counters 40 and 77.
    connect(timer(t, "Timer1"), &StepTimer::timeout, t, [&] {
        if (t->dealCounter() == 40 || t->dealCounter() == 77)
            clickTop();
    });
    // legTag takes no pick until its prompt shows, a moment after the deal.
    bool clickedAtDealEnd = false;
    // Where picks are allowed as the deal ends, a click at dealFinished would be a real pick, so
    // only tables without that get one there.
    if (!e.pickAllowedAtDealEnd) {
        connect(t, &LayingTable::dealFinished, t, [&] {
            clickTop();
            clickedAtDealEnd = true;
        });
    }
    QSignalSpy finished(t, &LayingTable::dealFinished);
    QVERIFY(stepUntilCount(finished, finished.count() + 1));
    QCOMPARE(clickedAtDealEnd, !e.pickAllowedAtDealEnd);

    QCOMPARE(picked.count(), 0);
    QCOMPARE(t->pickCount(), 0);
    // Every target still shown means no click took a card.
    for (int i = 0; i < 78; ++i)
        QVERIFY(t->isClickTargetShown(i));
    QVERIFY(t->isEnabled());
    // No pick sound was even opened.
    QVERIFY(pickSound(t)->fileName().isEmpty());
    QVERIFY(!pickSound(t)->isOpen());
    // Twice the reveal delay passes, and no slot may show from a click during the deal.
    StepClock::step(e.revealMs * 2);
    QVERIFY(!t->isSlotShown(1));
}

// ---------------------------------------------------------------- picks and reveals

void tst_LayingTable::picksRevealSlotsInOrder()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    LayingTable *t = open(table);
    QVERIFY(t);
    // The reading window that open() just loaded; held weakly because a hand-over can delete it.
    QPointer<FixtureReading> reading = FixtureReading::lastLoaded();
    QVERIFY(reading);
    QVERIFY(waitPickable(t));
    QSignalSpy revealed(t, &LayingTable::slotRevealed);
    // The seed depends on the card count, so each table gets its own repeatable sequence of cards.
    QRandomGenerator rng(e.cards * 31 + 5);
    QPoint firstPoint;

    for (int k = 1; k <= e.cards; ++k) {
        std::optional<std::pair<int, QPoint>> card;
        // The second pick clicks the place of the first again: it takes the
        // card that lay under the first one.
        if (k == 2 && uppermostAt(t, firstPoint) >= 0)
            card = std::make_pair(uppermostAt(t, firstPoint), firstPoint);
        else
            card = someCard(t, rng);
        QVERIFY(card);
        if (k == 1)
            firstPoint = card->second;
        const int clicked = card->first;

        QTest::mouseClick(t, Qt::LeftButton, {}, card->second);
        QCOMPARE(t->pickCount(), k);
        QVERIFY(!t->isClickTargetShown(clicked));
        QVERIFY(!t->isCardShown(clicked));
        // Between the click and its reveal the window takes no input.
        QVERIFY(!t->isEnabled());
        QCOMPARE(pickSound(t)->fileName(), ProgramPaths::programFile(QStringLiteral("backarte.wav")));
        QVERIFY(!t->isSlotShown(k));

        // Waits for exactly k reveals, so a second reveal from the same click would make this wait
        // fail.
        QVERIFY(StepClock::stepUntil([&] { return revealed.count() == k; }));
        QCOMPARE(revealed.last().at(0).toInt(), k);
        // Slots 1 to k are shown and none beyond, so reveals happen strictly in order.
        for (int s = 1; s <= e.cards; ++s)
            QCOMPARE(t->isSlotShown(s), s <= k);
        QCOMPARE(t->isEnabled(), !e.disabledForGood);
        if (e.closesPickSoundAtReveal)
            QVERIFY(!pickSound(t)->isOpen());

        // Slot k shows position k's face, whichever card was clicked.
        QCOMPARE(t->slotPicture(e.firstImageIndex + k - 1), reading->positionPicture(k));
        const QImage shot = t->grab().toImage();
        // 20 pixels below the slot's centre stays below the position number that the plain face
        // draws in its top band.
        const QPoint centre = t->slotImageRect(k).center() + QPoint(0, 20);
        const qreal ratio = shot.devicePixelRatio();
        const QColor painted = shot.pixelColor(int(centre.x() * ratio), int(centre.y() * ratio));
        // Each channel may differ by at most 12 from colourOf(k).
        QVERIFY2(TableTestSupport::near(painted, FixtureReading::colourOf(k)),
                 qPrintable(QStringLiteral("slot %1 shows %2").arg(k).arg(painted.name())));
        // The reading stays hidden until the hand-over; only the last slot of a table that hands
        // over at its clearing's end skips this check.
        if (k < e.cards || e.handOverMs > 0)
            QVERIFY(!reading->isVisible());
    }
}

void tst_LayingTable::clickWithinRevealDelayDoesNothing()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    LayingTable *t = open(table);
    QVERIFY(t);
    QVERIFY(waitPickable(t));
    QRandomGenerator rng(11);
    QSignalSpy picked(t, &LayingTable::cardPicked);
    QSignalSpy revealed(t, &LayingTable::slotRevealed);

    const auto first = someCard(t, rng);
    QVERIFY(first);
    QTest::mouseClick(t, Qt::LeftButton, {}, first->second);
    QCOMPARE(t->pickCount(), 1);

    const auto second = someCard(t, rng);
    QVERIFY(second);
    // The second card is clicked with both buttons during the reveal delay; neither the pick nor
    // the menu may happen.
    QTest::mouseClick(t, Qt::LeftButton, {}, second->second);
    QTest::mouseClick(t, Qt::RightButton, {}, second->second);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(t->pickCount(), 1);
    QVERIFY(t->isClickTargetShown(second->first));
    QVERIFY(!visibleMenu(t));
    QCOMPARE(revealed.count(), 0);

    // After the first reveal the same second card is clicked again; only the daily card still
    // refuses it.
    QVERIFY(stepUntilCount(revealed, revealed.count() + 1));
    QTest::mouseClick(t, Qt::LeftButton, {}, second->second);
    if (e.disabledForGood) {
        // The daily card: one pick only, before or after its reveal.
        QCOMPARE(t->pickCount(), 1);
        QVERIFY(t->isClickTargetShown(second->first));
    } else {
        QCOMPARE(t->pickCount(), 2);
        QVERIFY(!t->isClickTargetShown(second->first));
    }
}

void tst_LayingTable::surplusClicksAreAbsorbed()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QVERIFY(waitPickable(t));
    QRandomGenerator rng(23);
    QSignalSpy handedOver(t.data(), &LayingTable::handedOver);

    // The daily card has no clearing: after its one pick, a click on another card must change
    // nothing until the hand-over.
    if (e.disabledForGood) {
        QVERIFY(pickAndReveal(t, rng) >= 0);
        const auto other = someCard(t, rng);
        QVERIFY(other);
        QTest::mouseClick(t, Qt::LeftButton, {}, other->second);
        QCOMPARE(t->pickCount(), 1);
        QVERIFY(t->isClickTargetShown(other->first));
        QVERIFY(!t->isSlotShown(2));
        QVERIFY(stepUntilCount(handedOver, handedOver.count() + 1));
        return;
    }

    // Picks every card but the last, so the handlers below are in place before the final pick
    // starts the clearing.
    for (int k = 1; k < e.cards; ++k)
        QVERIFY(pickAndReveal(t, rng) >= 0);

    StepTimer *clearing = timer(t, e.clearingTimer);
    QVERIFY(clearing);
    QSignalSpy clearingTicks(clearing, &StepTimer::timeout);
    QSignalSpy clearingFinished(t.data(), &LayingTable::clearingFinished);

    // Two surplus clicks: the first on a card still on the table, as soon as
    // the last card is revealed; the second on a place the clearing has
    // emptied, once the clearing is over and the hand-over is pending (on
    // legBez, which hands over at the clearing's last tick, during the
    // clearing).
    int surplus = 0;
    bool firstWhileClearing = false;
    bool secondAfterClearing = false;
    bool secondDue = false;
    QString failure;
    const auto clickSurplus = [&](bool onEmptiedPlace) {
        ++surplus;
        // With onEmptiedPlace false this takes a card still shown; with true, a click target whose
        // card the clearing has already taken away.
        auto card = someCard(t, rng, [&](int i) { return t->isCardShown(i) != onEmptiedPlace; });
        if (!card) {
            failure = QStringLiteral("nothing left to click");
            return;
        }
        QTest::mouseClick(t, Qt::LeftButton, {}, card->second);
        // The first failed check is recorded and reported after the hand-over, because these
        // clicks run inside signal handlers.
        if (t->pickCount() != e.cards)
            failure = QStringLiteral("pick count %1 after a surplus click").arg(t->pickCount());
        else if (t->isClickTargetShown(card->first))
            failure = QStringLiteral("the surplus click did not take card %1").arg(card->first);
        else if (pickSound(t)->isOpen())
            failure = QStringLiteral("the pick sound of a surplus click was not cut");
        else if (t->isEnabled())
            failure = QStringLiteral("the window takes clicks right after a surplus click");
    };
    // Tables with no Timer3 hand over at the clearing's last tick, so their second surplus click
    // must come during the clearing.
    const bool secondDuringClearing = e.handOverMs == 0;
    // The first surplus click comes at the last card's reveal; the second comes at a later reveal,
    // once it is due or on a table that hands over during clearing.
    connect(t, &LayingTable::slotRevealed, t, [&] {
        if (t->pickCount() != e.cards)
            return;
        if (surplus == 0) {
            firstWhileClearing = clearing->isActive();
            clickSurplus(false);
        } else if (surplus == 1 && (secondDue || secondDuringClearing)) {
            secondAfterClearing = !clearing->isActive();
            clickSurplus(true);
        }
    });
    // When the clearing ends, an enabled window gets the second click at once; otherwise the click
    // waits for the next reveal through secondDue.
    connect(t, &LayingTable::clearingFinished, t, [&] {
        if (surplus != 1 || secondDuringClearing)
            return;
        if (t->isEnabled()) {
            secondAfterClearing = true;
            clickSurplus(true);
        } else {
            secondDue = true; // right after the first one's reveal
        }
    });

    int slotsShownAtHandOver = 0;
    connect(t, &LayingTable::handedOver, t, [&] {
        // Counts up to cards + 1, so a slot shown by a surplus click would push the total past
        // e.cards.
        for (int k = 1; k <= e.cards + 1; ++k)
            slotsShownAtHandOver += t->isSlotShown(k) ? 1 : 0;
    });

    QVERIFY(pickAndReveal(t, rng) >= 0);
    QVERIFY(StepClock::stepUntil([&] { return handedOver.count() == 1; }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(surplus, 2);
    QVERIFY(firstWhileClearing);
    if (!secondDuringClearing)
        QVERIFY(secondAfterClearing);
    QCOMPARE(slotsShownAtHandOver, e.cards);
    QCOMPARE(clearingFinished.count(), 1);
    // The clearing timer ticks exactly as often as the table's rule says, with the surplus clicks
    // included.
    QCOMPARE(clearingTicks.count(), e.clearingTicks);
    // Nothing starts the clearing again later.
    StepClock::step(3000);
    QCOMPARE(clearingTicks.count(), e.clearingTicks);
    QCOMPARE(handedOver.count(), 1);
}

// ---------------------------------------------------------------- clearing and hand-over

void tst_LayingTable::clearingOrder()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QVERIFY(waitPickable(t));
    QRandomGenerator rng(3);
    QList<int> picked;
    for (int k = 1; k < e.cards; ++k)
        picked << pickAndReveal(t, rng);

    const auto last = someCard(t, rng);
    QVERIFY(last);
    picked << last->first;
    // The last card is clicked without waiting for its reveal, so the handlers below are connected
    // before the clearing's first tick.
    QTest::mouseClick(t, Qt::LeftButton, {}, last->second);
    QVERIFY(!picked.contains(-1));

    std::array<bool, 78> before = shownCards(t);
    std::array<int, 78> vanishedAt{};
    int tick = 0;
    bool targetsStay = true;
    // Records for each card the tick at which it disappears from the snapshot.
    connect(timer(t, e.clearingTimer), &StepTimer::timeout, t, [&] {
        ++tick;
        for (int i = 0; i < 78; ++i) {
            if (before[size_t(i)] && !t->isCardShown(i)) {
                vanishedAt[size_t(i)] = tick;
                before[size_t(i)] = false;
            }
        }
    });
    connect(t, &LayingTable::clearingFinished, t, [&] {
        for (int i = 0; i < 78; ++i)
            targetsStay = targetsStay && (t->isClickTargetShown(i) != picked.contains(i));
    });
    QSignalSpy finished(t.data(), &LayingTable::clearingFinished);
    QVERIFY(stepUntilCount(finished, finished.count() + 1));

    // Worked example: legBez ticks 78 times with card 77 first, so card 77 vanishes at tick 1,
    // card 76 at tick 2 and card 0 at tick 78; legKelt ticks 77 times with card 77 last, so card
    // 76 goes at tick 1 and cards 0 and 77 at tick 77.
    QCOMPARE(tick, e.clearingTicks);
    // One card a tick from the top down, card 0 at the last tick, card 77
    // first or last as the table has it.
    for (int i = 0; i < 77; ++i) {
        // Picked cards left the table at their pick, so they have no clearing tick.
        if (!picked.contains(i))
            QCOMPARE(vanishedAt[size_t(i)], e.clearingTicks - i);
    }
    if (!picked.contains(77))
        QCOMPARE(vanishedAt[77], e.card77First ? 1 : e.clearingTicks);
    QVERIFY2(targetsStay, "the clearing must leave the click targets of the remaining cards");
}

void tst_LayingTable::handOver()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    QWidget *mainWindow = nullptr;
    // legkreuz brings back the main window after its hand-over, so a widget named Startt is there
    // for it to find and show.
    if (table == QLatin1String("legkreuz")) {
        mainWindow = new QWidget;
        mainWindow->setObjectName(QStringLiteral("Startt"));
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QPointer<FixtureReading> reading = FixtureReading::lastLoaded();
    QVERIFY(reading);
    QCOMPARE(reading->tableName(), table);
    QVERIFY(waitPickable(t));

    StepTimer *timer3 = timer(t, "Timer3");
    // Timer3 exists only on tables that wait a delay before the hand-over.
    QCOMPARE(timer3 != nullptr, e.handOverMs > 0);
    bool hiddenUntilHandOver = true;
    bool timer3Started = false;
    bool readingShownAtLastClearingTick = false;
    // Runs once, at the pick or at the clearing's end; it notes whether Timer3 is running with the
    // expected interval and whether the reading is still hidden.
    const auto noteTimer3 = [&] {
        timer3Started = timer3 && timer3->isActive() && timer3->nominalInterval() == e.handOverMs;
        hiddenUntilHandOver = hiddenUntilHandOver && !reading->isVisible();
    };
    if (e.handOverWithPick)
        connect(t, &LayingTable::cardPicked, t, noteTimer3);
    else
        connect(t, &LayingTable::clearingFinished, t, noteTimer3);
    if (e.clearingTicks > 0) {
        // The clearing tick that leaves no card shown is the last one, where tables without Timer3
        // must show the reading.
        connect(timer(t, e.clearingTimer), &StepTimer::timeout, t, [&] {
            if (t->shownCardCount() == 0)
                readingShownAtLastClearingTick = reading->isVisible();
        });
    }
    connect(t, &LayingTable::slotRevealed, t, [&] { hiddenUntilHandOver = hiddenUntilHandOver && !reading->isVisible(); });

    QSignalSpy handedOver(t.data(), &LayingTable::handedOver);
    QRandomGenerator rng(5);
    for (int k = 1; k <= e.cards; ++k) {
        const auto card = someCard(t, rng);
        QVERIFY(card);
        QTest::mouseClick(t, Qt::LeftButton, {}, card->second);
        // Between picks the test waits for the window to take input again; after the last pick it
        // waits only for the hand-over.
        if (k < e.cards)
            QVERIFY(StepClock::stepUntil([&] { return t->isEnabled(); }));
    }
    QVERIFY(stepUntilCount(handedOver, handedOver.count() + 1));
    QVERIFY(reading);
    QVERIFY(reading->isVisible());
    // The reading is shown exactly once, so no second show comes from the hand-over path.
    QCOMPARE(reading->showCount(), 1);
    QVERIFY(hiddenUntilHandOver);
    if (e.handOverMs > 0)
        QVERIFY2(timer3Started, "the hand-over waits its own delay");
    else
        QVERIFY2(readingShownAtLastClearingTick, "the reading shows at the tick the last card vanishes");

    switch (e.after) {
    case Expect::Hidden:
        QCOMPARE(LayingTable::find(table), t.data());
        QVERIFY(!t->isVisible());
        break;
    case Expect::Minimised:
        QCOMPARE(LayingTable::find(table), t.data());
        QVERIFY(t->isMinimized());
        break;
    case Expect::Unloaded:
        QCOMPARE(LayingTable::find(table), nullptr);
        // Lets the deferred delete run, so the QPointer is null afterwards.
        StepClock::settle();
        QVERIFY(t.isNull());
        break;
    }
    if (mainWindow)
        QVERIFY(mainWindow->isVisible());
}

// ---------------------------------------------------------------- prompts

void tst_LayingTable::dealPrompt()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    // The please-wait box must not exist before the deal, so any box found below belongs to this
    // table's prompt.
    QVERIFY(!Forms::isLoaded(QStringLiteral("meld")));
    LayingTable *t = open(table);
    QVERIFY(t);
    QSignalSpy prompted(t, &LayingTable::prompted);

    int promptsWhenDealEnded = -1;
    bool pickAllowedAtDealEnd = false;
    bool promptTimerStarted = false;
    connect(t, &LayingTable::dealFinished, t, [&] {
        pickAllowedAtDealEnd = t->pickAllowed();
        if (StepTimer *timer6 = timer(t, "Timer6"))
            promptTimerStarted = timer6->isActive() && timer6->nominalInterval() == e.promptDelayMs;
    });
    // At the deal's last tick this counts the prompts already emitted: 0 for a delayed prompt, 1
    // for one that comes with the deal's end.
    connect(timer(t, "Timer1"), &StepTimer::timeout, t, [&] {
        if (t->dealCounter() == 78)
            promptsWhenDealEnded = int(prompted.count());
    });
    QString boxText;
    bool boxStaysTwoSeconds = false;
    bool pickAllowedAtPrompt = false;
    connect(t, &LayingTable::prompted, t, [&] {
        const auto *box = Forms::find<PleaseWaitBox>(QStringLiteral("meld"));
        boxText = box ? box->text() : QString();
        // For the box to stay two seconds, its Timer2 must be running and its Timer1 stopped.
        boxStaysTwoSeconds = box && box->timer2()->isActive() && !box->timer1()->isActive();
        pickAllowedAtPrompt = t->pickAllowed();
    });

    QVERIFY(StepClock::stepUntil([&] { return prompted.count() == 1; }));
    QCOMPARE(prompted.first().at(0).toString(), QString::fromUtf8(e.prompt));
    QCOMPARE(boxText, QString::fromUtf8(e.prompt));
    QCOMPARE(boxStaysTwoSeconds, e.promptTwoSeconds);
    QCOMPARE(pickAllowedAtDealEnd, e.pickAllowedAtDealEnd);
    QVERIFY(pickAllowedAtPrompt);
    if (e.promptDelayMs > 0) {
        QCOMPARE(promptsWhenDealEnded, 0);
        QVERIFY(promptTimerStarted);
    } else {
        QCOMPARE(promptsWhenDealEnded, 1);
    }
}

void tst_LayingTable::relationshipPromptsNameThePersonsInTurn()
{
    QPointer<LayingTable> t = open(QStringLiteral("legBez"));
    QVERIFY(t);
    QStringList log;
    connect(t, &LayingTable::prompted, t, [&](const QString &text) { log << text; });
    connect(t, &LayingTable::slotRevealed, t, [&](int k) { log << QStringLiteral("reveal %1").arg(k); });
    QSignalSpy handedOver(t.data(), &LayingTable::handedOver);
    QVERIFY(waitPickable(t));
    // The log holds only the first prompt at this point.
    QVERIFY(StepClock::stepUntil([&] { return log.size() == 1; }));

    QRandomGenerator rng(8);
    for (int k = 1; k <= 6; ++k) {
        QVERIFY(pickAndReveal(t, rng) >= 0);
        // Each reveal but the last is followed by a prompt, so after reveal k the log holds 2k + 1
        // entries.
        if (k < 6)
            QVERIFY(StepClock::stepUntil([&] { return log.size() == 2 * k + 1; }));
    }
    QVERIFY(stepUntilCount(handedOver, 1));
    // Long enough for a prompt after the sixth reveal, if one were due.
    StepClock::step(300 * 3);

    // The first prompt words the request differently from the later ones; after it, the names
    // alternate, starting with the second person.
    const QStringList expected{
        QStringLiteral("Anna, draw please a card!"),
        QStringLiteral("reveal 1"), QStringLiteral("Boris, please, draw a card!"),
        QStringLiteral("reveal 2"), QStringLiteral("Anna, please, draw a card!"),
        QStringLiteral("reveal 3"), QStringLiteral("Boris, please, draw a card!"),
        QStringLiteral("reveal 4"), QStringLiteral("Anna, please, draw a card!"),
        QStringLiteral("reveal 5"), QStringLiteral("Boris, please, draw a card!"),
        QStringLiteral("reveal 6"),
    };
    QCOMPARE(log, expected);
}

// ---------------------------------------------------------------- popup menu

void tst_LayingTable::rightClickOpensPopupMenu()
{
    QFETCH(QString, table);
    const Expect &e = expect(table);
    LayingTable *t = open(table);
    QVERIFY(t);
    QVERIFY(waitPickable(t));
    QRandomGenerator rng(17);

    // On a card: the menu, and the card stays.
    const auto card = someCard(t, rng);
    QVERIFY(card);
    QTest::mouseClick(t, Qt::RightButton, {}, card->second);
    QMenu *menu = visibleMenu(t);
    QVERIFY(menu);
    // The start-page action inside the menu shows that this is the table's popup menu.
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("mnuHaupt")));
    QCOMPARE(t->pickCount(), 0);
    QVERIFY(t->isClickTargetShown(card->first));
    closeMenus();

    // On the table's background.
    std::optional<QPoint> background;
    // An 8-pixel grid, stopping at the first point where no card or slot lies.
    for (int y = 4; y < t->height() && !background; y += 8) {
        for (int x = 4; x < t->width() && !background; x += 8) {
            if (uppermostAt(t, {x, y}) == -1)
                background = QPoint(x, y);
        }
    }
    QVERIFY(background);
    QTest::mouseClick(t, Qt::RightButton, {}, *background);
    QVERIFY(visibleMenu(t));
    closeMenus();

    // On a revealed slot picture: only the relationship table answers.
    QVERIFY(pickAndReveal(t, rng) >= 0);
    QTest::mouseClick(t, Qt::RightButton, {}, t->slotImageRect(1).center());
    // A right-click on the first slot opens the menu only on the table that takes right-clicks on
    // slots.
    QCOMPARE(visibleMenu(t) != nullptr, e.slotTakesRightClick);
    closeMenus();
}

void tst_LayingTable::goToStartPageUnloadsTableAndReading()
{
    QPointer<LayingTable> t = open(QStringLiteral("legKelt"));
    QVERIFY(t);
    // The reading window for legKelt is loaded along with the table.
    QVERIFY(Forms::isLoaded(QStringLiteral("DeutKelt")));
    QSignalSpy ticks(timer(t, "Timer1"), &StepTimer::timeout);
    // Goes to the start page during the deal, between 10 and 77 dealt cards.
    QVERIFY(StepClock::stepUntil([&] { return t->dealCounter() >= 10; }));
    QVERIFY(t->dealCounter() < 78);

    QTest::mouseClick(t, Qt::RightButton, {}, t->clickTargetRect(5).center());
    QMenu *menu = visibleMenu(t);
    QVERIFY(menu);
    menu->findChild<QAction *>(QStringLiteral("mnuHaupt"))->trigger();
    StepClock::settle();
    QVERIFY(!Forms::isLoaded(QStringLiteral("legKelt")));
    QVERIFY(!Forms::isLoaded(QStringLiteral("DeutKelt")));
    const qsizetype ticksAtUnload = ticks.count();
    // After the unload, a second of clock time must bring no more deal ticks.
    StepClock::step(1000);
    QVERIFY(t.isNull());
    QCOMPARE(ticks.count(), ticksAtUnload);
}

// ---------------------------------------------------------------- background music

void tst_LayingTable::music_data()
{
    QTest::addColumn<bool>("musicOn");
    QTest::addColumn<QString>("musakt");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("musaktAfter");
    // Rows: music on with no stored flag starts the music once and stores the flag, a stored flag
    // prevents a start, and music off neither starts it nor writes the flag.
    QTest::newRow("first table of the run starts it once") << true << QString() << 1 << QStringLiteral("ja");
    QTest::newRow("already started in this run") << true << QStringLiteral("ja") << 0 << QStringLiteral("ja");
    QTest::newRow("music switched off") << false << QString() << 0 << QString();
}

void tst_LayingTable::music()
{
    QFETCH(bool, musicOn);
    QFETCH(QString, musakt);
    QFETCH(int, starts);
    QFETCH(QString, musaktAfter);
    const QString key = QString::fromLatin1(SettingsStore::Musakt);
    gMusicOn = musicOn;
    QVERIFY(SettingsStore().write(key, musakt));
    int started = 0;
    int startedBeforeDealEnd = 0;
    // Replaces the real music start with a counter, so the test can count starts.
    BackgroundMusic::setStarter([&] { ++started; });

    // Two games in a row: only the first deal of the run may start the music.
    for (const QString &name : {QStringLiteral("legKelt"), QStringLiteral("legTag")}) {
        QPointer<LayingTable> t = open(name);
        QVERIFY(t);
        // When a table opens, the run's started flag equals the stored setting.
        QCOMPARE(gMusicStarted, SettingsStore().read(key));
        connect(timer(t, "Timer1"), &StepTimer::timeout, t, [&] {
            if (t->dealCounter() == 77)
                startedBeforeDealEnd = started;
        });
        QSignalSpy finished(t.data(), &LayingTable::dealFinished);
        QVERIFY(stepUntilCount(finished, finished.count() + 1));
        // At legKelt's tick 77 nothing has started yet, so its start comes with the deal's end; at
        // legTag's tick 77 the count is still the number of starts from legKelt.
        QCOMPARE(startedBeforeDealEnd, name == QLatin1String("legKelt") ? 0 : starts);
        QCOMPARE(started, starts);
        QCOMPARE(SettingsStore().read(key), musaktAfter);
        // Unloads each table before the next one opens, so the second game begins with only the
        // setting left behind by the first.
        Forms::unload(t);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---------------------------------------------------------------- opening

void tst_LayingTable::openingByName()
{
    // The warning is declared as expected before the call, so the test does not fail on it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no card-laying table named.*legFoo")));
    QCOMPARE(LayingTable::showTable(QStringLiteral("legFoo")), nullptr);

    // Opening a loaded table shows it again; it is not loaded twice.
    LayingTable *t = open(QStringLiteral("legZig"));
    QVERIFY(t);
    QCOMPARE(t->objectName(), QStringLiteral("legZig"));
    QPointer<FixtureReading> reading = FixtureReading::lastLoaded();
    // A second showTable returns the same window and loads no new reading window.
    QCOMPARE(LayingTable::showTable(QStringLiteral("legZig")), t);
    QCOMPARE(FixtureReading::lastLoaded(), reading.data());
    QCOMPARE(LayingTable::find(QStringLiteral("legZig")), t);
    QVERIFY(t->isVisible());
    // A borderless window of 800 x 600 pixels, without a task-bar button.
    QCOMPARE(t->size(), QSize(800, 600));
    QVERIFY(t->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(t->windowType(), Qt::Tool);
}

// Creates the application object and runs every test slot of the class.
QTEST_MAIN(tst_LayingTable)
#include "tst_layingtable.moc"

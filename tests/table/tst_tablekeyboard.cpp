// The laying tables played with the keyboard and heard through the
// accessibility interface: key events only, timers stepped on the manual
// clock, a fixture reading window whose cards carry known names.

#include "FixtureReading.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MMControl.h"
#include "PleaseWaitBox.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "TableSounds.h"
#include "TableTestSupport.h"
#include "Timing.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

MMControl *pickSound(LayingTable *table)
{
    return table->findChild<MMControl *>(QStringLiteral("MMControl1"));
}

QString leftToPick(int left)
{
    if (left == 0)
        return QStringLiteral("No cards left to pick");
    if (left == 1)
        return QStringLiteral("1 card left to pick");
    return QStringLiteral("%1 cards left to pick").arg(left);
}

} // namespace

class tst_TableKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keysPickTheFocusedCard_data() { tables(); }
    void keysPickTheFocusedCard();
    void keysDuringTheDealDoNothing_data() { tables(); }
    void keysDuringTheDealDoNothing();
    void focusGlowOnlyForKeyboardUsers();
    void menuKeyOpensThePopupMenu_data();
    void menuKeyOpensThePopupMenu();
    void screenReaderHearsPromptAndPicks_data();
    void screenReaderHearsPromptAndPicks();
    void reducedMotionShortensDealAndClearing_data();
    void reducedMotionShortensDealAndClearing();

private:
    void tables();
    LayingTable *open(const QString &name);

    QTemporaryDir m_programDir;
};

void tst_TableKeyboard::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    QVERIFY(TableTestSupport::writeProgramFolder(m_programDir.path()));
    qputenv("MIRELUNE_PROGRAM_DIR", m_programDir.path().toLocal8Bit());
    Timing::setManualClock(true);
    FixtureReading::registerAll(FixtureReading::Faces::Colours);
    TableSounds::attachToEveryTable(this);
    gFirstName = QStringLiteral("Anna");
    gSecondName = QStringLiteral("Boris");
}

void tst_TableKeyboard::init()
{
    gMusicOn = false;
    Timing::setReducedMotion(false);
}

void tst_TableKeyboard::cleanup()
{
    Timing::setReducedMotion(false);
    Forms::UnloadAllForms();
    StepClock::settle();
}

void tst_TableKeyboard::tables()
{
    QTest::addColumn<QString>("table");
    for (const QString &name : TableLayout::names())
        QTest::newRow(qPrintable(name)) << name;
}

LayingTable *tst_TableKeyboard::open(const QString &name)
{
    LayingTable *table = LayingTable::showTable(name);
    if (table && table->layout().readingLoadedByOpener)
        table->loadReadingWindow();
    return table;
}

// Arrows move along the cards still on the table; Enter and Space pick the
// focused one with the signals and the sound of a click; after the last pick
// a key pick is a surplus pick, as a click is.
void tst_TableKeyboard::keysPickTheFocusedCard()
{
    QFETCH(QString, table);
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed(); }));
    QSignalSpy picked(t.data(), &LayingTable::cardPicked);
    QSignalSpy revealed(t.data(), &LayingTable::slotRevealed);
    const int n = t->slotCount();
    const bool oneShot = t->layout().disabledForGoodAfterPick;

    for (int k = 1; k <= n; ++k) {
        QVERIFY(StepClock::stepUntil([&] { return t->isEnabled(); }));
        const QList<int> before = t->keyCards();
        QCOMPARE(before.size(), 78 - (k - 1));
        // From the last card k steps back along the list, then one forward again.
        QTest::keyClick(t, Qt::Key_End);
        for (int i = 0; i < k; ++i)
            QTest::keyClick(t, i % 2 ? Qt::Key_Up : Qt::Key_Left);
        QTest::keyClick(t, Qt::Key_Right);
        const int focused = t->focusedCard();
        QCOMPARE(before.indexOf(focused), before.size() - k);
        QVERIFY(t->isCardShown(focused));

        QTest::keyClick(t, k % 2 ? Qt::Key_Return : Qt::Key_Space);
        QCOMPARE(picked.count(), k);
        QCOMPARE(picked.last().at(0).toInt(), focused);
        QCOMPARE(picked.last().at(1).toBool(), false);
        QCOMPARE(t->pickCount(), k);
        QVERIFY(!t->isCardShown(focused));
        QVERIFY(!t->isClickTargetShown(focused));
        QCOMPARE(pickSound(t)->fileName(), ProgramPaths::programFile(QStringLiteral("backarte.wav")));
        // The focus went on to a card still there.
        QVERIFY(t->keyCards().contains(t->focusedCard()));

        // While the card turns up, keys pick nothing more.
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(picked.count(), k);
        QVERIFY(StepClock::stepUntil([&] { return revealed.count() == k; }));
        QVERIFY(t->isSlotShown(k));
        if (oneShot)
            break;
    }

    if (oneShot) {
        // The daily card: one pick only.
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(t->pickCount(), 1);
        return;
    }
    // A surplus pick by key: the card goes, the count stays. The focus
    // stayed on a card the clearing has not taken yet.
    const int surplusCard = t->focusedCard();
    QVERIFY(t->isCardShown(surplusCard));
    QVERIFY(t->shownCardCount() < 78 - n);
    QTest::keyClick(t, Qt::Key_Enter);
    QCOMPARE(picked.count(), n + 1);
    QCOMPARE(picked.last().at(0).toInt(), surplusCard);
    QCOMPARE(picked.last().at(1).toBool(), true);
    QCOMPARE(t->pickCount(), n);
    QVERIFY(!t->isClickTargetShown(surplusCard));
    QVERIFY(!pickSound(t)->isOpen());
}

void tst_TableKeyboard::keysDuringTheDealDoNothing()
{
    QFETCH(QString, table);
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QSignalSpy picked(t.data(), &LayingTable::cardPicked);
    const auto pressAll = [&] {
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_Return, Qt::Key_Space,
                                  Qt::Key_Enter})
            QTest::keyClick(t, key);
    };
    pressAll(); // before the first card
    StepTimer *deal = t->findChild<StepTimer *>(QStringLiteral("Timer1"));
    QVERIFY(deal);
    connect(deal, &StepTimer::timeout, t, [&] {
        if (t->dealCounter() == 40)
            pressAll();
    });
    // The daily table takes picks only once its prompt shows, after the deal.
    bool pressedAtDealEnd = false;
    connect(t, &LayingTable::dealFinished, t, [&] {
        if (!t->pickAllowed()) {
            pressAll();
            pressedAtDealEnd = true;
        }
    });
    QSignalSpy finished(t.data(), &LayingTable::dealFinished);
    QVERIFY(StepClock::stepUntil([&] { return finished.count() == 1; }));
    QCOMPARE(pressedAtDealEnd, t->layout().pickAllowedWithPrompt);

    QCOMPARE(picked.count(), 0);
    QCOMPARE(t->pickCount(), 0);
    for (int i = 0; i < 78; ++i)
        QVERIFY(t->isClickTargetShown(i));
    QVERIFY(pickSound(t)->fileName().isEmpty());
    QVERIFY(!t->isFocusGlowShown());
    StepClock::step(2000);
    QVERIFY(!t->isSlotShown(1));
}

// The glow appears with the first key and goes with a mouse press, so the
// table looks to a mouse user as it always did.
void tst_TableKeyboard::focusGlowOnlyForKeyboardUsers()
{
    QPointer<LayingTable> t = open(QStringLiteral("legKelt"));
    QVERIFY(t);
    QVERIFY(QTest::qWaitForWindowActive(t));
    QCOMPARE(QApplication::focusWidget(), t.data());
    QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed(); }));
    // The prompt box that came up did not take the keys away.
    QVERIFY(Forms::isLoaded(QStringLiteral("meld")));
    QCOMPARE(QApplication::focusWidget(), t.data());

    // The pixels of one row just outside the card's body, in screen pixels.
    const int card = 30;
    const auto rowAboveCard = [&] {
        const QImage shot = t->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect body = t->cardRect(card);
        const int y = body.top() >= 2 ? body.top() - 2 : body.bottom() + 3;
        QList<QColor> row;
        for (int x = body.left() + 20; x <= body.right() - 20; ++x)
            row << shot.pixelColor(int(x * ratio), int(y * ratio));
        return row;
    };
    const QList<QColor> before = rowAboveCard();
    QTest::keyClick(t, Qt::Key_Home);
    for (int i = 0; i < card; ++i)
        QTest::keyClick(t, Qt::Key_Right);
    QCOMPARE(t->focusedCard(), card);
    QVERIFY(t->isFocusGlowShown());
    // Along the whole edge the halo turned the pixels towards gold.
    const QList<QColor> glowing = rowAboveCard();
    int golder = 0;
    for (qsizetype x = 0; x < before.size(); ++x) {
        const QColor &a = before.at(x);
        const QColor &b = glowing.at(x);
        golder += (b.red() - b.blue()) > (a.red() - a.blue()) + 40 ? 1 : 0;
    }
    QCOMPARE(golder, int(before.size()));

    // A press on the background: no pick, and the glow goes.
    const QPoint background(t->width() - 3, t->height() - 3);
    QCOMPARE(t->cardAt(background), -1);
    QTest::mousePress(t, Qt::LeftButton, {}, background);
    QTest::mouseRelease(t, Qt::LeftButton, {}, background);
    QVERIFY(!t->isFocusGlowShown());
    QCOMPARE(rowAboveCard(), before);
    QCOMPARE(t->pickCount(), 0);
}

void tst_TableKeyboard::menuKeyOpensThePopupMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
    QTest::newRow("shift F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
}

// The keyboard's right click: the table's popup menu ("Go to the start
// page"), beside the focused card; no card is picked.
void tst_TableKeyboard::menuKeyOpensThePopupMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    QPointer<LayingTable> t = open(QStringLiteral("legEnt"));
    QVERIFY(t);
    QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed(); }));
    QTest::keyClick(t, Qt::Key_Left);
    QTest::keyClick(t, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *shown = nullptr;
    for (QMenu *menu : t->findChildren<QMenu *>(QStringLiteral("mnuMeni"))) {
        if (menu->isVisible())
            shown = menu;
    }
    QCOMPARE(shown != nullptr, opens);
    QCOMPARE(t->pickCount(), 0);
    if (shown) {
        QVERIFY(shown->findChild<QAction *>(QStringLiteral("mnuHaupt")));
        const QRect card(t->mapToGlobal(t->cardRect(t->focusedCard()).topLeft()), t->cardRect(t->focusedCard()).size());
        QVERIFY(card.contains(shown->pos()));
        shown->close();
    }
}

void tst_TableKeyboard::screenReaderHearsPromptAndPicks_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("daily card") << "legTag" << "Please, draw your card for today!";
    QTest::newRow("celtic cross") << "legKelt" << "Please ask your question and draw ten cards!";
    QTest::newRow("relationship") << "legBez" << "Anna, draw please a card!";
}

// What a screen reader reads through the accessibility interface: the list
// of cards named by the prompt, its focused item, and after each pick the
// card turned up (with its orientation) and how many remain to pick.
void tst_TableKeyboard::screenReaderHearsPromptAndPicks()
{
    QFETCH(QString, table);
    QFETCH(QString, prompt);
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QPointer<FixtureReading> reading = FixtureReading::lastLoaded();
    QVERIFY(reading);
    QSignalSpy spoken(t.data(), &LayingTable::spoken);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(t);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(!list->text(QAccessible::Name).isEmpty());

    // Keys during the deal: nothing is picked, nothing is said.
    StepClock::step(300);
    QVERIFY(list->childCount() > 0);
    QTest::keyClick(t, Qt::Key_Right);
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(spoken.count(), 0);
    QCOMPARE(t->pickCount(), 0);
    QVERIFY(!list->focusChild());

    QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed() && spoken.count() > 0; }));
    QCOMPARE(spoken.first().at(0).toString(), prompt);
    QCOMPARE(list->text(QAccessible::Name), prompt);
    QCOMPARE(list->childCount(), 78);

    // The focused card is an item of the list with a name.
    QTest::keyClick(t, Qt::Key_End);
    QTest::keyClick(t, Qt::Key_Left);
    QAccessibleInterface *card = list->focusChild();
    QVERIFY(card);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QVERIFY(card->state().focused);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Face-down card 77 of 78"));
    QCOMPARE(list->indexOfChild(card), 76);
    QCOMPARE(list->child(76), card);
    QVERIFY(card->rect().intersects(QRect(t->mapToGlobal(t->cardRect(76).topLeft()), t->cardRect(76).size())));

    // Each pick: the card turned up with its orientation, and how many remain.
    const int n = t->slotCount();
    const int picks = qMin(n, 2);
    for (int k = 1; k <= picks; ++k) {
        QVERIFY(StepClock::stepUntil([&] { return t->isEnabled(); }));
        spoken.clear();
        if (k == 1) {
            QTest::keyClick(t, Qt::Key_Space);
        } else {
            // The screen reader's own press action on an item picks that card.
            QAccessibleInterface *item = list->child(5);
            QVERIFY(item && item->actionInterface());
            const int chosen = t->keyCards().at(5);
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(!t->isCardShown(chosen));
            QVERIFY(!item->isValid());
        }
        QCOMPARE(t->pickCount(), k);
        QCOMPARE(list->childCount(), 78 - k);
        QVERIFY(StepClock::stepUntil([&] { return t->isSlotShown(k); }));
        const QString news = reading->positionName(k) + QStringLiteral(". ") + leftToPick(n - k) + u'.';
        // (On the relationship table the prompt for the next person came before.)
        QCOMPARE(spoken.last().at(0).toString(), news);
        QCOMPARE(list->text(QAccessible::Description), news);
        // The focused card carries the news too: a reader speaks it there.
        if (QAccessibleInterface *focused = list->focusChild())
            QCOMPARE(focused->text(QAccessible::Description), news);
    }
    // The fixture gives every second card reversed; the names say so.
    if (n >= 2)
        QVERIFY(reading->positionName(2).endsWith(QStringLiteral(", reversed")));
}

void tst_TableKeyboard::reducedMotionShortensDealAndClearing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("clearingTimer");
    QTest::newRow("cross, card 77 first") << "legkreuz" << "Timer5";
    QTest::newRow("celtic cross") << "legKelt" << "Timer5";
    QTest::newRow("relationship, reading at the last tick") << "legBez" << "Timer8";
}

void tst_TableKeyboard::reducedMotionShortensDealAndClearing()
{
    QFETCH(QString, table);
    QFETCH(QString, clearingTimer);
    Timing::setReducedMotion(true);
    const int perTick = Timing::kReducedMotionCardsPerTick;
    const int mostTicks = (78 + perTick - 1) / perTick;
    QPointer<LayingTable> t = open(table);
    QVERIFY(t);
    QSignalSpy dealt(t.data(), &LayingTable::cardDealt);
    QSignalSpy dealTicks(t->findChild<StepTimer *>(QStringLiteral("Timer1")), &StepTimer::timeout);
    QSignalSpy finished(t.data(), &LayingTable::dealFinished);
    QVERIFY(StepClock::stepUntil([&] { return finished.count() == 1; }));
    // Every card is dealt, with its signal (and its sound), in a few ticks.
    QCOMPARE(t->shownCardCount(), 78);
    QCOMPARE(dealt.count(), 77);
    QVERIFY2(dealTicks.count() <= mostTicks, qPrintable(QString::number(dealTicks.count())));

    QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed(); }));
    QSignalSpy clearingTicks(t->findChild<StepTimer *>(clearingTimer), &StepTimer::timeout);
    QSignalSpy cleared(t.data(), &LayingTable::clearingFinished);
    QSignalSpy handedOver(t.data(), &LayingTable::handedOver);
    for (int k = 1; k <= t->slotCount(); ++k) {
        QVERIFY(StepClock::stepUntil([&] { return t->isEnabled(); }));
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(t->pickCount(), k);
    }
    QVERIFY(StepClock::stepUntil([&] { return cleared.count() == 1; }));
    QVERIFY2(clearingTicks.count() <= mostTicks, qPrintable(QString::number(clearingTicks.count())));
    if (t)
        QCOMPARE(t->shownCardCount(), 0);
    QVERIFY(StepClock::stepUntil([&] { return handedOver.count() == 1; }));
    QVERIFY(FixtureReading::lastLoaded() && FixtureReading::lastLoaded()->isVisible());
}

QTEST_MAIN(tst_TableKeyboard)
#include "tst_tablekeyboard.moc"

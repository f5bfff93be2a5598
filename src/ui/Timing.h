#pragma once

#include <QObject>

// Every timer interval of the program lives here, in the milliseconds the
// windows define, and every timer runs through StepTimer below.
//
// MIRELUNE_TIME_SCALE (a factor, default 1) divides every interval, so a
// demonstration or a screenshot run can play the animations quickly; unset,
// the intervals are exactly the nominal ones. Tests do not scale time: they
// switch to the manual clock and step it (Timing::advance), so no test waits
// on the wall clock.
namespace Timing {

// Laying tables.
inline constexpr int kDealTick = 30;        // one face-down card dealt
inline constexpr int kDailyDealTick = 50;   // the daily card's table deals slower
inline constexpr int kClearingTick = 30;    // one card taken off after the last pick
inline constexpr int kCrossClearingTick = 50;
inline constexpr int kReveal = 700;         // from a pick to the turned-up slot
inline constexpr int kDailyReveal = 600;
inline constexpr int kDailyDealPrompt = 30; // the daily table's prompt after its deal
inline constexpr int kFirstPersonPrompt = 500; // relationship table: first prompt after the deal
inline constexpr int kNextPersonPrompt = 300;  // relationship table: prompt after each reveal
inline constexpr int kHandOverShort = 500;  // table cleared -> reading shown (Cross, Celtic Cross)
inline constexpr int kHandOverLong = 2000;  // the same for the daily card, Gypsy Oracle, Deciding Match

// Main window and prompts.
inline constexpr int kLaunch = 1000;        // start-page click -> laying table
inline constexpr int kNamePromptLaunch = 600; // second name entered -> laying table
inline constexpr int kPleaseWait = 1500;    // the please-wait box closes itself
inline constexpr int kPleaseWaitLong = 2000;
// Start page painted -> the font of its kept lettering looked up (the start
// goes on and the program takes input first).
inline constexpr int kKeptFontCheck = 1000;

// Intro.
inline constexpr int kIntroReveal = 200;    // one card of the arc appears
inline constexpr int kIntroMusic = 300;     // intro shown -> its tune starts
inline constexpr int kIntroLogo = 1000;     // last card -> the logo replaces the cards
inline constexpr int kIntroEnd = 1000;      // logo -> main window

// Reading windows.
inline constexpr int kTextStep = 55;        // load step -> texts positioned

// Reduced motion, for users who find the long animations hard: the deal and
// the clearing move this many cards a tick instead of one, so each is over
// in a few ticks. The intervals stay as they are (a faster tick would only
// flicker); sounds and signals still come once per card.
inline constexpr int kReducedMotionCardsPerTick = 13;

// The user's choice ("ReducedMotion" in the settings), set at start and by
// the settings window; off by default.
void setReducedMotion(bool on);
bool reducedMotion();
// Cards the deal or the clearing moves in one tick: 1, or
// kReducedMotionCardsPerTick under reduced motion.
int cardsPerTick();

double timeScale();
// The interval a timer of nominal `milliseconds` runs with (scaled).
int interval(int milliseconds);

// The manual clock: while it is on, StepTimers do not run by themselves;
// advance() moves the clock on and fires each timer that falls due, in time
// order (timers due at the same moment in the order they were started).
// Intervals are nominal on the manual clock.
void setManualClock(bool on);
bool isManualClock();
void advance(int milliseconds);
// Milliseconds until the next active StepTimer falls due, or -1 when none runs.
int nextDue();
// The manual clock's time since it was switched on.
qint64 manualNow();

} // namespace Timing

class QTimer;

// A timer of a window, by the name the window gives it ("Timer1"): a QTimer
// on the real clock, a stepped one on the manual clock.
class StepTimer : public QObject
{
    Q_OBJECT
public:
    StepTimer(const char *name, int nominalMs, bool singleShot, QObject *parent);
    ~StepTimer() override;

    void start();
    void stop();
    bool isActive() const;
    bool isSingleShot() const { return m_singleShot; }
    int nominalInterval() const { return m_nominalMs; }
    void setNominalInterval(int milliseconds);

Q_SIGNALS:
    void timeout();

private:
    friend struct ManualClockAccess;
    void fire();

    int m_nominalMs;
    bool m_singleShot;
    QTimer *m_timer = nullptr; // on the real clock
    // On the manual clock:
    bool m_manualActive = false;
    qint64 m_due = 0;
    quint64 m_startOrder = 0;
};

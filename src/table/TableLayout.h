#pragma once

#include "Timing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The values of one card-laying table. There is one machine (LayingTable)
// and six of these tables, one per game; everything in which the tables
// differ is written here as data, in the units of the window definitions:
// twips for places and sizes, &H00BBGGRR& or &H800000nn& for colours,
// milliseconds for timer intervals (the named intervals of Timing.h).
struct TableLayout
{
    static constexpr int kCardCount = 78;

    struct Point
    {
        int x;
        int y;
    };
    struct Rect
    {
        int x;
        int y;
        int width;
        int height;
    };
    using Chain = std::array<Point, kCardCount>;

    // One slot: the picture of the k-th pick (`Imag` or `Image1`) and its
    // frame `Shape3` k behind it.
    struct Slot
    {
        Rect image;
        Rect frame;
    };

    // The steps of a table's load, in the order each table runs them.
    enum class LoadStep {
        ReadMusakt,         // the "musakt" setting into gMusicStarted
        SetPicture,         // the background picture nebo3.jpg
        BringToFront,       // raise the table in the window order
        LoadReadingWindow,  // the game's reading window, hidden (ReadingWindows.h)
        ResetCounters,      // PickCount, ClearCounter, DealCounter
        FillSlots,          // the slots take the faces the reading window handed over
        SetTopMost,         // the table stays above all windows that are not topmost
    };

    enum class DealPrompt {
        Text,        // `dealPromptText`
        BoxText,     // whatever the please-wait box shows (its initial text)
        FirstPerson, // gFirstName + `dealPromptText`
    };

    enum class Clearing {
        None,          // no clearing (one pick)
        CountDown,     // cards ClearCounter-1 ... 0 vanish; 0 and 77 at the last tick
        CardFirst77,   // as CountDown, but card 77 is hidden at every tick
    };

    enum class HandOverStart {
        AfterClearing, // hand-over timer started when the clearing ends
        WithPick,      // hand-over timer started by the (only) pick
        AtClearingEnd, // no hand-over timer: the reading is shown at the last clearing tick
    };

    enum class AfterHandOver { Hidden, Minimised, Unloaded };

    // The tables below state what sets each table apart; the values written
    // here are those most tables share.
    const char *name;          // object name of the window
    const char *readingWindow; // object name of the game's reading window
    int cardCount;             // N, the cards the user picks

    // Window.
    quint32 backgroundColor;

    // The 78 cards: body `Shape1`, back pattern `Shape2` (120 twips in from
    // the body's top-left corner, with a diagonal-cross hatch) and click
    // target `Label1` (placed relative to the body).
    int bodyWidth;
    int bodyHeight;
    quint32 bodyColor;
    int patternWidth;
    int patternHeight;
    quint32 patternColor;
    quint32 hatchColor;
    int patternBorderWidth;
    Rect clickTarget; // x, y relative to the body's top-left corner
    const Chain *chain;

    // Slots, in reveal order: slots[k - 1] is the slot the k-th pick reveals.
    QList<Slot> slots;
    const char *slotImageName = "Imag"; // "Imag", or "Image1" on the relationship table
    int firstSlotImageIndex = 1;   // index of the first pick's image (0 on the gypsy table)

    // Timers (0: the table has no such timer).
    int dealMs = Timing::kDealTick;  // Timer1, one card a tick
    int dealPromptDelayMs = 0;  // Timer6: prompt after the deal (0: at the deal's end)
    int revealMs = Timing::kReveal;  // Timer4, one-shot
    int turnPromptDelayMs = 0;  // Timer5 on the relationship table: prompt after a reveal
    int clearingMs = Timing::kClearingTick; // one card a tick
    const char *clearingTimerName = "Timer5";
    int handOverMs;         // Timer3, one-shot
    Clearing clearing;
    int clearFrom = 77;          // ClearCounter at load: 77, or 78 when card 77 goes first
    HandOverStart handOverStart;
    AfterHandOver afterHandOver;

    // Prompts in the please-wait box.
    DealPrompt dealPrompt;
    const char *dealPromptText = "";
    bool dealPromptStaysTwoSeconds = false;
    const char *turnPromptText = ""; // after NextPersonName (relationship table)

    // Further differences.
    bool pickAllowedWithPrompt = false;   // picks allowed only when the delayed prompt shows
    bool disabledForGoodAfterPick = false;
    bool closePickSoundAtReveal = true;  // otherwise at the hand-over (TableSounds)
    bool personsTakeTurns = false;        // NextPersonName alternates between the two persons
    bool readingLoadedByOpener = false;   // the opener loads the reading window after showing the table
    bool slotImagesTakeRightClick = false;
    bool showMainWindowAtHandOver = false;
    QList<LoadStep> loadSteps;

    // The table of that name, or nullptr.
    static const TableLayout *find(const QString &name);
    // legTag, legkreuz, legBez, legKelt, legZig, legEnt.
    static const QList<const TableLayout *> &all();
    static QStringList names();

    QString objectName() const { return QString::fromLatin1(name); }
    // The image index that the k-th pick reveals (k from 1 to cardCount).
    int slotImageIndex(int k) const { return firstSlotImageIndex + k - 1; }
};

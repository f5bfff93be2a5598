/*
 * Defines the six laying-table layouts as constant aggregates. Each has its own 78-place chain of
 * card positions, its slots built by slot(), colours, sizes, timer intervals, behaviour choices
 * and an ordered list of load steps. Fields a table does not name keep TableLayout's defaults, so
 * each initialiser lists only what sets that table apart. all() exposes the six in a fixed order,
 * and find() and names() walk that list.
 */
#include "TableLayout.h"

// The six card-laying tables. Places and sizes in twips, colours as in the
// window definitions, intervals in milliseconds.

namespace {

using Chain = TableLayout::Chain;
using Slot = TableLayout::Slot;
using Step = TableLayout::LoadStep;

// Each table lays its 78 cards along a winding chain of its own; a card lies
// above its predecessor. The Celtic Cross chain runs round the whole window
// and inwards; the others keep to their own ranges and courses.

// legTag
constexpr Chain kTagChain{{
    {120, 3240}, {480, 3480}, {720, 3840}, {960, 3960}, {1200, 3960}, {1320, 3840},  // 0-5
    {1560, 3600}, {1800, 3600}, {2040, 3840}, {2280, 4080}, {2400, 4440}, {2640, 4680},  // 6-11
    {2880, 4560}, {3120, 4440}, {3360, 4680}, {3600, 4800}, {3840, 4920}, {4080, 4920},  // 12-17
    {4320, 4920}, {4560, 4920}, {4800, 4920}, {5040, 4920}, {5280, 4920}, {5520, 5040},  // 18-23
    {5760, 5160}, {6000, 5400}, {6360, 5040}, {6720, 4560}, {6960, 4080}, {7080, 3720},  // 24-29
    {7200, 3360}, {7200, 2880}, {7320, 2400}, {7440, 2040}, {7560, 1680}, {7800, 1200},  // 30-35
    {8160, 720}, {8520, 360}, {8760, 720}, {9000, 1200}, {9360, 1560}, {9600, 1800},  // 36-41
    {9840, 2040}, {10080, 2280}, {9840, 2760}, {9600, 3120}, {9360, 3600}, {9000, 3960},  // 42-47
    {8760, 4440}, {8520, 4800}, {8280, 5280}, {7680, 5040}, {7080, 4680}, {6360, 4200},  // 48-53
    {5760, 3720}, {5160, 3120}, {4440, 2880}, {3720, 2520}, {2880, 2160}, {2160, 1680},  // 54-59
    {1440, 1080}, {1440, 1800}, {1320, 2400}, {1200, 3120}, {960, 3840}, {720, 4440},  // 60-65
    {360, 5160}, {960, 5400}, {1560, 5280}, {2040, 4920}, {2640, 4800}, {3240, 5040},  // 66-71
    {3840, 4800}, {4440, 4680}, {5040, 4560}, {5640, 4560}, {6240, 4560}, {6840, 4680},  // 72-77
}};

// legkreuz
constexpr Chain kKreuzChain{{
    {480, 5400}, {960, 5160}, {1320, 4680}, {1680, 4680}, {2040, 5160}, {2400, 5520},  // 0-5
    {2760, 5520}, {3120, 5040}, {3480, 4560}, {3840, 4560}, {4200, 5040}, {4560, 5520},  // 6-11
    {4920, 5520}, {5280, 5040}, {5640, 4560}, {6000, 4560}, {6360, 5040}, {6720, 5520},  // 12-17
    {7080, 5520}, {7440, 5040}, {7800, 4440}, {8160, 4440}, {8520, 4920}, {8880, 5400},  // 18-23
    {9240, 5400}, {9600, 4920}, {9480, 5040}, {9240, 5040}, {9120, 4920}, {9000, 4560},  // 24-29
    {8760, 4200}, {8640, 3960}, {8520, 3840}, {8400, 3960}, {8160, 4080}, {8040, 4200},  // 30-35
    {7920, 4200}, {7680, 3960}, {7560, 3600}, {7440, 3600}, {7200, 3600}, {6960, 3840},  // 36-41
    {6840, 4200}, {6720, 4560}, {6480, 4800}, {6240, 4920}, {6120, 4800}, {6000, 4680},  // 42-47
    {5760, 4800}, {5520, 5040}, {5400, 5400}, {5280, 5520}, {5040, 5520}, {4920, 5280},  // 48-53
    {4680, 4800}, {4560, 4560}, {4320, 4560}, {4200, 4680}, {4080, 4800}, {3840, 4800},  // 54-59
    {3720, 4560}, {3480, 4080}, {3360, 3840}, {3120, 3840}, {3000, 3960}, {2880, 3840},  // 60-65
    {2640, 3840}, {2520, 3960}, {2400, 4320}, {2160, 4560}, {2040, 4800}, {1920, 4920},  // 66-71
    {1800, 4920}, {1560, 4800}, {1440, 4680}, {1320, 4800}, {1080, 4920}, {960, 5280},  // 72-77
}};

// legBez
constexpr Chain kBezChain{{
    {360, 4320}, {600, 4560}, {840, 4440}, {1200, 4320}, {1440, 4320}, {1800, 4320},  // 0-5
    {2040, 4440}, {2280, 4560}, {2640, 4680}, {2880, 4800}, {3240, 4920}, {3480, 4920},  // 6-11
    {3720, 4800}, {4080, 4680}, {4320, 4560}, {4680, 4440}, {4920, 4320}, {5280, 4320},  // 12-17
    {5520, 4320}, {5760, 4440}, {6120, 4560}, {6360, 4800}, {6720, 4920}, {6960, 4920},  // 18-23
    {7200, 4920}, {7560, 4920}, {7800, 4800}, {8160, 4560}, {8400, 4440}, {8640, 4440},  // 24-29
    {9000, 4320}, {9240, 4440}, {9600, 4560}, {9840, 4680}, {9720, 4320}, {9480, 3960},  // 30-35
    {9360, 3600}, {8760, 3720}, {8280, 3720}, {7680, 3600}, {7200, 3360}, {6600, 3240},  // 36-41
    {6120, 3240}, {5520, 3360}, {5040, 3480}, {4440, 3600}, {3960, 3480}, {3360, 3240},  // 42-47
    {2880, 3840}, {2400, 4440}, {1920, 5040}, {1440, 5640}, {1680, 5760}, {2040, 5880},  // 48-53
    {2400, 5880}, {2640, 5760}, {2880, 5640}, {3240, 5400}, {3600, 5280}, {3840, 5280},  // 54-59
    {4080, 5280}, {4440, 5400}, {4800, 5640}, {5040, 5760}, {5280, 5760}, {5640, 5640},  // 60-65
    {6000, 5520}, {6240, 5400}, {6480, 5160}, {6840, 5040}, {7200, 5160}, {7440, 5280},  // 66-71
    {7680, 5400}, {8040, 5520}, {8400, 5640}, {8640, 5640}, {8880, 5520}, {9240, 5280},  // 72-77
}};

// legKelt
constexpr Chain kKeltChain{{
    {240, 6000}, {480, 5520}, {720, 4680}, {960, 4440}, {840, 5040}, {1200, 4800},  // 0-5
    {960, 4560}, {2400, 3360}, {3000, 2880}, {3240, 2400}, {3600, 2040}, {3840, 1560},  // 6-11
    {4200, 1200}, {4320, 720}, {4680, 360}, {5040, 120}, {5280, 360}, {5640, 720},  // 12-17
    {5760, 960}, {6000, 1320}, {6240, 1560}, {6600, 1800}, {6840, 1200}, {7080, 720},  // 18-23
    {7320, 360}, {7680, 600}, {8040, 840}, {8160, 600}, {8760, 240}, {8760, 240},  // 24-29
    {9120, 120}, {9360, 360}, {9480, 480}, {9840, 600}, {10080, 960}, {9720, 1200},  // 30-35
    {9600, 1440}, {9360, 1680}, {9000, 2040}, {8760, 2640}, {9120, 2880}, {9480, 3120},  // 36-41
    {9840, 3360}, {10080, 3720}, {9960, 4080}, {9360, 4200}, {9720, 4560}, {9480, 4920},  // 42-47
    {9720, 5160}, {9960, 5640}, {9480, 6000}, {8880, 5640}, {8400, 5520}, {8160, 5880},  // 48-53
    {7800, 6120}, {7320, 6000}, {6960, 5760}, {6480, 6000}, {6120, 5760}, {5880, 6120},  // 54-59
    {5520, 5880}, {5160, 6000}, {4800, 6000}, {4440, 5760}, {4080, 5880}, {3360, 6120},  // 60-65
    {2760, 5760}, {2160, 5160}, {2520, 4080}, {2880, 3720}, {3120, 3120}, {3480, 2520},  // 66-71
    {3840, 2760}, {4200, 3120}, {4680, 3360}, {5160, 3840}, {5640, 4080}, {6360, 3360},  // 72-77
}};

// legZig
constexpr Chain kZigChain{{
    {2400, 5040}, {2520, 4800}, {2760, 4560}, {3000, 4320}, {3240, 3960}, {3600, 3720},  // 0-5
    {3960, 3480}, {4320, 3240}, {4680, 3240}, {5040, 3360}, {5520, 3480}, {5880, 3480},  // 6-11
    {6240, 3720}, {6600, 3840}, {7080, 3960}, {7440, 4200}, {7800, 4440}, {7800, 4560},  // 12-17
    {7800, 4800}, {7680, 4920}, {7560, 5160}, {7440, 5280}, {7200, 5520}, {6960, 5640},  // 18-23
    {6600, 5640}, {6360, 5760}, {6000, 5760}, {5760, 5760}, {5400, 5760}, {5160, 5760},  // 24-29
    {4800, 5760}, {4560, 5760}, {4200, 5760}, {3960, 5520}, {3720, 5160}, {3600, 4920},  // 30-35
    {3360, 4680}, {3240, 4560}, {3120, 4320}, {3000, 4080}, {2880, 3960}, {2880, 3840},  // 36-41
    {2760, 3720}, {2760, 3840}, {2640, 4080}, {2640, 4200}, {2640, 4440}, {2520, 4560},  // 42-47
    {2520, 4800}, {2400, 4920}, {2400, 5160}, {2400, 5280}, {2280, 5520}, {2280, 5640},  // 48-53
    {2520, 5640}, {2640, 5520}, {2880, 5520}, {3120, 5280}, {3360, 5160}, {3480, 4920},  // 54-59
    {3720, 4680}, {3960, 4680}, {4200, 4560}, {4440, 4440}, {4680, 4320}, {4920, 4080},  // 60-65
    {5160, 3840}, {5400, 3600}, {5880, 3840}, {6240, 4080}, {6480, 4320}, {6720, 4560},  // 66-71
    {6840, 4800}, {7080, 4680}, {7200, 4440}, {7320, 4320}, {7320, 4080}, {7200, 3960},  // 72-77
}};

// legEnt
constexpr Chain kEntChain{{
    {1080, 5400}, {1320, 5760}, {1680, 5520}, {2040, 5280}, {2400, 5280}, {2760, 5280},  // 0-5
    {3120, 5520}, {3480, 5760}, {3840, 6000}, {4200, 6120}, {4560, 6120}, {4920, 6120},  // 6-11
    {5280, 6000}, {5640, 5760}, {6000, 5400}, {6360, 5280}, {6720, 5160}, {7080, 5280},  // 12-17
    {7440, 5400}, {7800, 5640}, {8160, 5880}, {8520, 6120}, {8880, 6120}, {9240, 6120},  // 18-23
    {9600, 5880}, {9960, 5640}, {9840, 5400}, {9720, 5160}, {9600, 4800}, {9480, 4560},  // 24-29
    {9360, 4320}, {9240, 4080}, {9000, 3840}, {8760, 3720}, {8520, 3600}, {8280, 3600},  // 30-35
    {8040, 3600}, {7800, 3600}, {7680, 3840}, {7560, 3960}, {7440, 4200}, {7320, 4320},  // 36-41
    {7200, 4560}, {7080, 4680}, {6960, 4920}, {6720, 5040}, {6600, 5280}, {6360, 5400},  // 42-47
    {6240, 5640}, {6000, 5760}, {5760, 6000}, {5520, 5880}, {5400, 5640}, {5280, 5520},  // 48-53
    {5040, 5400}, {4800, 5160}, {4680, 5040}, {4560, 5040}, {4320, 4920}, {4080, 4800},  // 54-59
    {3960, 4680}, {3840, 4680}, {3600, 4680}, {3360, 4560}, {3240, 4560}, {3000, 4560},  // 60-65
    {2880, 4560}, {2640, 4680}, {2520, 4800}, {2280, 4920}, {2040, 5160}, {1920, 5520},  // 66-71
    {1680, 5760}, {1440, 5880}, {1320, 6000}, {1080, 6120}, {960, 6120}, {720, 6120},  // 72-77
}};

// A slot's frame lies 120 twips left of and above its picture.
Slot slot(int x, int y, int width, int frameWidth = 1785, int frameHeight = 2940)
{
    // The picture is always 2655 twips high; only its width varies. For example, slot(5160, 240,
    // 1545) gives the picture {5160, 240, 1545, 2655} and the frame {5040, 120, 1785, 2940}.
    // kKelt's first three slots pass a 2955-high frame, and kZig passes frame widths of 1770 or
    // 1800.
    return {{x, y, width, 2655}, {x - 120, y - 120, frameWidth, frameHeight}};
}

constexpr quint32 kWindowColor = 0x80000005;    // the system's window background
constexpr quint32 kHighlightColor = 0x8000000D; // the system's highlight colour
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kBlack = 0x00000000;

// The daily table has one card and one slot, and no clearing. The hand-over is started by the
// single pick itself, and afterwards the table is only hidden. Picks are taken while the prompt is
// still up, and once the card is picked the table stays disabled. Its load steps set the picture
// and read the music before the reading window is loaded; the counters are reset last. clearingMs
// is zero because nothing is cleared.
const TableLayout kTag{
    .name = "legTag",
    .readingWindow = "deutTag",
    .cardCount = 1,
    .backgroundColor = kHighlightColor,
    .bodyWidth = 1740, .bodyHeight = 2940, .bodyColor = kWhite,
    .patternWidth = 1485, .patternHeight = 2685, .patternColor = 0x000000FF, .hatchColor = 0x0000FFFF,
    .patternBorderWidth = 1,
    .clickTarget = {0, 0, 1740, 2940},
    .chain = &kTagChain,
    .slots = {slot(5160, 240, 1545)},
    .dealMs = Timing::kDailyDealTick, .dealPromptDelayMs = Timing::kDailyDealPrompt, .revealMs = Timing::kDailyReveal,
    .clearingMs = 0, .clearingTimerName = "", .handOverMs = Timing::kHandOverLong,
    .clearing = TableLayout::Clearing::None,
    .handOverStart = TableLayout::HandOverStart::WithPick,
    .afterHandOver = TableLayout::AfterHandOver::Hidden,
    .dealPrompt = TableLayout::DealPrompt::Text,
    .dealPromptText = "Please, draw your card for today!",
    .dealPromptStaysTwoSeconds = true,
    .pickAllowedWithPrompt = true,
    .disabledForGoodAfterPick = true,
    .closePickSoundAtReveal = false, // the pick sound plays on until the hand-over
    .loadSteps = {Step::SetPicture, Step::ReadMusakt, Step::LoadReadingWindow, Step::ResetCounters},
};

// Four slots lie in one row at y 360, 2400 twips apart. Here LoadReadingWindow is the first load
// step, ahead of FillSlots and SetTopMost. The cards are cleared card-first-77 style. The
// hand-over follows the clearing after the short delay, shows the main window and unloads the
// table. The click target starts 120 twips in from the body's left and top edges; inside the 1785
// by 2790 body it leaves 90 twips on the right and 60 at the bottom.
const TableLayout kKreuz{
    .name = "legkreuz",
    .readingWindow = "kreuz",
    .cardCount = 4,
    .backgroundColor = kHighlightColor,
    .bodyWidth = 1785, .bodyHeight = 2790, .bodyColor = kWindowColor,
    .patternWidth = 1560, .patternHeight = 2565, .patternColor = 0x00B0B18B, .hatchColor = kBlack,
    .patternBorderWidth = 2,
    .clickTarget = {120, 120, 1575, 2610},
    .chain = &kKreuzChain,
    .slots = {slot(1560, 360, 1575), slot(3960, 360, 1575), slot(6360, 360, 1575), slot(8760, 360, 1575)},
    .clearingMs = Timing::kCrossClearingTick, .handOverMs = Timing::kHandOverShort,
    .clearing = TableLayout::Clearing::CardFirst77,
    .handOverStart = TableLayout::HandOverStart::AfterClearing,
    .afterHandOver = TableLayout::AfterHandOver::Unloaded,
    .dealPrompt = TableLayout::DealPrompt::Text,
    .dealPromptText = "Please draw four cards!",
    .showMainWindowAtHandOver = true,
    .loadSteps = {Step::LoadReadingWindow, Step::ReadMusakt, Step::ResetCounters, Step::SetPicture,
                  Step::FillSlots, Step::SetTopMost},
};

// Six slots run along y 240, 1800 twips apart, and their images go by the name Image1 with index
// k. No LoadReadingWindow step appears because the opener loads the reading window after showing
// the table. Persons take turns: a first-person prompt follows the deal and a next-person prompt
// follows each pick, each with its own delay; both texts begin with a comma. Clearing counts down
// from 78 on Timer8, and the hand-over runs at its end with no further delay.
const TableLayout kBez{
    .name = "legBez",
    .readingWindow = "bezi",
    .cardCount = 6,
    .backgroundColor = kHighlightColor,
    .bodyWidth = 1785, .bodyHeight = 2790, .bodyColor = kWindowColor,
    .patternWidth = 1560, .patternHeight = 2565, .patternColor = 0x00C00000, .hatchColor = 0x00FFFF00,
    .patternBorderWidth = 2,
    .clickTarget = {0, 0, 1815, 2730},
    .chain = &kBezChain,
    .slots = {slot(720, 240, 1545), slot(2520, 240, 1545), slot(4320, 240, 1545), slot(6120, 240, 1545),
              slot(7920, 240, 1545), slot(9720, 240, 1545)},
    .slotImageName = "Image1",
    .dealPromptDelayMs = Timing::kFirstPersonPrompt, .turnPromptDelayMs = Timing::kNextPersonPrompt,
    .clearingTimerName = "Timer8", .handOverMs = 0,
    .clearing = TableLayout::Clearing::CountDown, .clearFrom = 78,
    .handOverStart = TableLayout::HandOverStart::AtClearingEnd,
    .afterHandOver = TableLayout::AfterHandOver::Unloaded,
    .dealPrompt = TableLayout::DealPrompt::FirstPerson,
    .dealPromptText = ", draw please a card!",
    .turnPromptText = ", please, draw a card!",
    .personsTakeTurns = true,
    .readingLoadedByOpener = true,
    .slotImagesTakeRightClick = true,
    .loadSteps = {Step::SetPicture, Step::ReadMusakt, Step::ResetCounters},
};

// Ten slots; the first three are given a 2955-high frame, the other seven keep the default 2940.
// Here ReadMusakt runs before SetPicture, and the reading window is loaded before the counters are
// reset. Clearing counts down from the default start (no clearFrom is given). The hand-over comes
// after the short delay and leaves the table minimised. The deal prompt stays two seconds. The
// click target is 30 twips wider and 60 shorter than the 1785 by 2790 body.
const TableLayout kKelt{
    .name = "legKelt",
    .readingWindow = "DeutKelt",
    .cardCount = 10,
    .backgroundColor = 0x00938A7A,
    .bodyWidth = 1785, .bodyHeight = 2790, .bodyColor = kWindowColor,
    .patternWidth = 1560, .patternHeight = 2565, .patternColor = 0x000000C0, .hatchColor = 0x00800000,
    .patternBorderWidth = 2,
    .clickTarget = {0, 0, 1815, 2730},
    .chain = &kKeltChain,
    .slots = {slot(240, 960, 1500, 1785, 2955), slot(2040, 120, 1500, 1785, 2955), slot(3840, 960, 1500, 1785, 2955),
              slot(8400, 120, 1500), slot(10200, 1440, 1500), slot(10200, 4440, 1500), slot(8400, 4920, 1500),
              slot(6600, 4320, 1500), slot(2040, 4920, 1500), slot(240, 3960, 1500)},
    .handOverMs = Timing::kHandOverShort,
    .clearing = TableLayout::Clearing::CountDown,
    .handOverStart = TableLayout::HandOverStart::AfterClearing,
    .afterHandOver = TableLayout::AfterHandOver::Minimised,
    .dealPrompt = TableLayout::DealPrompt::Text,
    .dealPromptText = "Please ask your question and draw ten cards!",
    .dealPromptStaysTwoSeconds = true,
    .loadSteps = {Step::ReadMusakt, Step::SetPicture, Step::LoadReadingWindow, Step::ResetCounters},
};

// firstSlotImageIndex 0 makes slot k use image k-1. The reveal order is not left to right: slot 3
// at x 7440 lies right of slot 4 at 5280, and slots 6 and 7 sit low at y 4680 on opposite sides.
// The BoxText prompt needs no dealPromptText. BringToFront runs between SetPicture and
// LoadReadingWindow. Clearing counts down, and after the long hand-over delay the table is
// minimised.
const TableLayout kZig{
    .name = "legZig",
    .readingWindow = "Zig",
    .cardCount = 7,
    .backgroundColor = 0x0078417B,
    .bodyWidth = 1740, .bodyHeight = 2940, .bodyColor = kWhite,
    .patternWidth = 1485, .patternHeight = 2685, .patternColor = 0x009E9A8A, .hatchColor = 0x00C00000,
    .patternBorderWidth = 1,
    .clickTarget = {0, 0, 1740, 2940},
    .chain = &kZigChain,
    .slots = {slot(1080, 1440, 1515, 1770), slot(3120, 480, 1545, 1800), slot(7440, 360, 1545, 1800),
              slot(5280, 360, 1545, 1800), slot(9480, 1440, 1515, 1770), slot(480, 4680, 1545, 1770),
              slot(9840, 4680, 1515, 1770)},
    .firstSlotImageIndex = 0,
    .handOverMs = Timing::kHandOverLong,
    .clearing = TableLayout::Clearing::CountDown,
    .handOverStart = TableLayout::HandOverStart::AfterClearing,
    .afterHandOver = TableLayout::AfterHandOver::Minimised,
    .dealPrompt = TableLayout::DealPrompt::BoxText,
    .loadSteps = {Step::ReadMusakt, Step::SetPicture, Step::BringToFront, Step::LoadReadingWindow,
                  Step::ResetCounters},
};

// Six of the seven slots form an arch along the top, at heights 1680, 960, 600, 600, 960 and 1680;
// the seventh lies below, at 5280, 4680. The body, pattern sizes and click target are the same as
// kKreuz's. The prompt is BoxText. Clearing counts down, and after the long hand-over delay the
// table is minimised.
const TableLayout kEnt{
    .name = "legEnt",
    .readingWindow = "ent",
    .cardCount = 7,
    .backgroundColor = 0x0033242B,
    .bodyWidth = 1785, .bodyHeight = 2790, .bodyColor = kWindowColor,
    .patternWidth = 1560, .patternHeight = 2565, .patternColor = 0x00B0B18B, .hatchColor = kBlack,
    .patternBorderWidth = 2,
    .clickTarget = {120, 120, 1575, 2610},
    .chain = &kEntChain,
    .slots = {slot(720, 1680, 1545), slot(2520, 960, 1545), slot(4320, 600, 1545), slot(6120, 600, 1545),
              slot(7920, 960, 1545), slot(9720, 1680, 1545), slot(5280, 4680, 1545)},
    .handOverMs = Timing::kHandOverLong,
    .clearing = TableLayout::Clearing::CountDown,
    .handOverStart = TableLayout::HandOverStart::AfterClearing,
    .afterHandOver = TableLayout::AfterHandOver::Minimised,
    .dealPrompt = TableLayout::DealPrompt::BoxText,
    .loadSteps = {Step::ReadMusakt, Step::SetPicture, Step::LoadReadingWindow, Step::ResetCounters},
};

} // namespace

const QList<const TableLayout *> &TableLayout::all()
{
    // The list is built once on first call and points at this file's constants, which live as long
    // as the program. Its order fixes the order of find() and names().
    static const QList<const TableLayout *> tables{&kTag, &kKreuz, &kBez, &kKelt, &kZig, &kEnt};
    return tables;
}

const TableLayout *TableLayout::find(const QString &name)
{
    for (const TableLayout *table : all()) {
        // The comparison is exact and case-sensitive, so "legKreuz" finds nothing: that table is
        // "legkreuz". An unknown name falls through to nullptr.
        if (name == QLatin1String(table->name))
            return table;
    }
    return nullptr;
}

QStringList TableLayout::names()
{
    QStringList result;
    // This gives one objectName() per table, in the order of all(): six entries in all.
    for (const TableLayout *table : all())
        result << table->objectName();
    return result;
}

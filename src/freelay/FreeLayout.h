#pragma once

#include <QPoint>
#include <QSize>

#include <array>

// Where the free laying table puts things, in twips as the window defines
// them: the 78 cards in a row of small overlapping heaps along the top
// (a higher index lies above a lower one), the card size, the keyword box.
namespace FreeLayout {

inline constexpr int kCardCount = 78;
inline constexpr int kTurnLimit = 15;

inline constexpr QSize kWindowTwips{11910, 8340};
inline constexpr QSize kCardTwips{1500, 2655};
inline constexpr QPoint kKeywordBoxTwips{8400, 6600};
inline constexpr QSize kKeywordBoxSizeTwips{2895, 1575};

// The top-left corner of card `index` (0 to 77) at the start, in twips.
QPoint heapPlaceTwips(int index);

} // namespace FreeLayout

#include "FreeLayout.h"

namespace FreeLayout {

namespace {

// Nine heaps of six cards and a tenth of two (indexes 0 to 55): each heap
// begins at its left x and stacks its cards up and to the right.
constexpr std::array<int, 10> kHeapLeft{120, 960, 1800, 2760, 3600, 4440, 5400, 6240, 7080, 7920};
constexpr std::array<QPoint, 6> kInHeap{{{0, 720}, {120, 600}, {240, 480}, {240, 600}, {360, 480}, {480, 360}}};

// Indexes 56 to 77 lie over the row, across it from left to right.
constexpr std::array<QPoint, 22> kOverRow{{
    {2820, 480},  {3240, 840},  {3660, 240},  {4080, 720},  {4500, 360},  {4920, 600},
    {5340, 840},  {5760, 240},  {6180, 480},  {6600, 720},  {7020, 360},  {7440, 840},
    {7860, 240},  {8280, 600},  {8700, 360},  {9120, 480},  {9320, 720},  {9520, 240},
    {9720, 600},  {9920, 360},  {10120, 840}, {10320, 480},
}};

} // namespace

QPoint heapPlaceTwips(int index)
{
    if (index < 0 || index >= kCardCount)
        return {};
    if (index >= 56)
        return kOverRow[size_t(index - 56)];
    return QPoint(kHeapLeft[size_t(index / 6)], 0) + kInHeap[size_t(index % 6)];
}

} // namespace FreeLayout

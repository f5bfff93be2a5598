#include "GalleryLayout.h"

#include <QtGlobal>

namespace GalleryLayout {

namespace {
constexpr int kRowTops[kRows] = {105, 1515, 2940, 4380, 5820, 7260};
constexpr int kFirstLeft = 480;
constexpr int kColumnStep = 840;
// The first card of the fifth row stands a little further left than its column.
constexpr int kCard53Left = 465;
constexpr int kBoxLeftMin = 120;
constexpr int kBoxLeftMax = 7920;
constexpr int kFirstBoxAbove = 52; // from card 53 on the box stands above the card
} // namespace

QRect thumbnailRect(int index)
{
    const int row = index / kColumns;
    const int column = index % kColumns;
    const int left = index == kFirstBoxAbove ? kCard53Left : kFirstLeft + kColumnStep * column;
    return QRect(QPoint(left, kRowTops[qBound(0, row, kRows - 1)]), kThumbnailTwips);
}

QPoint keywordBoxPlace(int index)
{
    const QRect thumbnail = thumbnailRect(index);
    const int left = qBound(kBoxLeftMin, thumbnail.left(), kBoxLeftMax);
    const int top = index < kFirstBoxAbove ? thumbnail.top() + 1300 : thumbnail.top() - 2000;
    return {left, top};
}

} // namespace GalleryLayout

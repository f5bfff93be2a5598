#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where things stand on the gallery "alleBilder", in twips (15 to a pixel):
// 78 thumbnails in 6 rows of 13, and the keyword box that follows the card
// pressed last.
namespace GalleryLayout {

inline constexpr int kColumns = 13;
inline constexpr int kRows = 6;
inline constexpr QSize kWindowTwips{12000, 9000};
inline constexpr QSize kThumbnailTwips{735, 1335};
inline constexpr QSize kKeywordBoxTwips{3015, 1935};
inline constexpr QPoint kKeywordBoxStart{480, 1440};

// Thumbnail `index` (0 to 77, showing card index + 1).
QRect thumbnailRect(int index);

// Where the keyword box goes when thumbnail `index` is pressed: at the
// thumbnail's left edge, kept between 120 and 7920 so the box stays inside
// the window; below the top of cards 1 to 52 so it covers the row beneath,
// above cards 53 to 78 so it stays inside the window.
QPoint keywordBoxPlace(int index);

} // namespace GalleryLayout

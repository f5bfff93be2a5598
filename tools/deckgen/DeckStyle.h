#pragma once

#include <QList>
#include <QString>

// The standard deck's one design: palette, fonts and the small painting
// helpers every card shares.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace DeckStyle {

// Card geometry (pixels of the 360 x 630 picture).
inline constexpr int kWidth = 360;
inline constexpr int kHeight = 630;
// The picture window between the numeral band and the name plate.
inline const QRectF kWindow(40, 86, 280, 440);

// Frame colours.
inline const QColor kNight(0x1d, 0x20, 0x40);      // outer border, ink of the lettering
inline const QColor kInk(0x26, 0x27, 0x45);
inline const QColor kGold(0xc9, 0xa3, 0x4c);
inline const QColor kGoldLight(0xf0, 0xd9, 0x8c);
inline const QColor kGoldDark(0x7d, 0x5b, 0x1e);
inline const QColor kParchment(0xf7, 0xf0, 0xdc);
inline const QColor kParchmentDeep(0xec, 0xdf, 0xc0);
inline const QColor kIvory(0xfb, 0xf6, 0xe6);

struct SuitColours
{
    QColor accent;  // name plate, band ornaments, court ground
    QColor deep;    // the darkest shade of the accent
    QColor wash;    // the pale ground of the pip window
};

// 0: major arcana, then Wands, Cups, Swords, Pentacles.
const SuitColours &coloursOf(int suit);

// Fonts from the Debian packages the install script lists; registered once
// from their files so that every build draws the same letters.
// The fonts the deck is drawn with, as fontconfig names them.
struct FontNeed
{
    const char *family;
    const char *style;
    const char *package; // where Debian ships it
};
const QList<FontNeed> &fontsNeeded();

// Finds the fonts through fontconfig and registers them; false with a
// sentence naming each missing font when one is not installed.
bool loadFonts(QString *error);
QFont titleFont(qreal pixelSize);   // EB Garamond
QFont numeralFont(qreal pixelSize); // Linux Libertine
QFont symbolFont(qreal pixelSize);  // DejaVu Sans (astrological signs)

// Roman numeral, "0" for zero.
QString roman(int n);

// A vertical gold gradient over a rectangle, light at the top.
QLinearGradient goldGradient(const QRectF &r);
QLinearGradient goldAcross(qreal x0, qreal x1);

// Draws text centred in `box` with extra letter spacing, shrinking it until
// it fits the box's width.
void drawSpacedText(QPainter &p, const QRectF &box, const QString &text, QFont font, qreal spacingPercent,
                    const QColor &colour);

// A small four-pointed star centred at c.
void drawStarlet(QPainter &p, QPointF c, qreal r, const QColor &colour);
// A regular star with `points` points (outer radius r, inner radius r * inner), point up.
QPainterPath starPath(QPointF c, qreal r, qreal inner, int points, qreal rotationDeg = 0);

} // namespace DeckStyle

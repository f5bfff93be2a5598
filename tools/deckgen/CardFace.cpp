/*
 * Composes one face of the standard deck in a fixed order: the parchment background, the card's
 * picture clipped to the arched window, then the window's frame, the numeral band and the name
 * plate on top. A card number is first decoded into a suit and a rank, and every later step reads
 * that CardInfo. Major arcana hand their picture to MajorEmblems and court cards to CourtEmblems.
 * Aces and numbered minors are drawn here from suit symbols: a sheaf for wands, a compass rose for
 * swords, and a grid of pips for cups and pentacles.
 */
#include "CardFace.h"

#include "CourtEmblems.h"
#include "DeckStyle.h"
#include "MajorEmblems.h"
#include "SuitSymbols.h"

#include "CardNames.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <cmath>
#include <numbers>

using namespace DeckStyle;

namespace CardFace {

namespace {

// The decoded card; suit 0 with rank 0 marks a major arcanum.
struct CardInfo
{
    int number = 0;
    int suit = 0; // 0 major, 1 wands ... 4 pentacles
    int rank = 0; // minors: 1 ace ... 10, 11 page, 12 knight, 13 queen, 14 king
    QString name;
};

// Card numbers 1 to 22 stay major. From 23 on, each suit takes a run of 14 cards. For example, 37
// gives (37 - 23) / 14 = 1, so suit 2, and 14 % 14 + 1 = 1, so rank 1 (the ace of cups). The last
// card, 78, gives suit 4 and rank 14.
CardInfo infoOf(int number)
{
    CardInfo info;
    info.number = number;
    const std::string_view name = CardNames::english(number);
    info.name = QString::fromLatin1(name.data(), qsizetype(name.size()));
    if (number >= 23) {
        info.suit = 1 + (number - 23) / 14;
        info.rank = (number - 23) % 14 + 1;
    }
    return info;
}

// The window's outline: straight sides rise to 62 px below the top, then two cubic curves meet at
// the top centre to form the arch. The same path clips the picture and is later stroked as the
// frame.
QPainterPath windowPath()
{
    const QRectF r = kWindow;
    const double arch = 62;
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + arch);
    path.cubicTo(r.left(), r.top() + arch * 0.25, r.center().x() - r.width() * 0.32, r.top(), r.center().x(),
                 r.top());
    path.cubicTo(r.center().x() + r.width() * 0.32, r.top(), r.right(), r.top() + arch * 0.25, r.right(),
                 r.top() + arch);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// sx and sy are each ±1 and mirror the one fleuron shape, so that the same design points inward
// from each corner.
void drawCorner(QPainter &p, QPointF c, double sx, double sy)
{
    // A small gold fleuron pointing into the card.
    p.save();
    p.translate(c);
    p.scale(sx, sy);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(10, 2, 16, 8, 18, 18);
    leaf.cubicTo(8, 16, 2, 10, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(leaf);
    p.drawEllipse(QPointF(20.5, 20.5), 2.2, 2.2);
    p.restore();
}

// Each layer covers the one before it: the night ground, the outer gold rule, the parchment, the
// vignette, and then the two inner gold rules with their corners.
void drawBackground(QPainter &p)
{
    p.fillRect(QRectF(0, 0, kWidth, kHeight), kNight);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6.5, 6.5, kWidth - 13, kHeight - 13), 12, 12);

    const QRectF face(14, 14, kWidth - 28, kHeight - 28);
    QLinearGradient parchment(face.topLeft(), face.bottomRight());
    parchment.setColorAt(0, kParchment);
    parchment.setColorAt(1, kParchmentDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(parchment);
    p.drawRoundedRect(face, 10, 10);
    // A soft darkening towards the edges, as on old paper.
    QRadialGradient vignette(face.center(), face.height() * 0.62);
    vignette.setColorAt(0.7, QColor(120, 90, 40, 0));
    vignette.setColorAt(1.0, QColor(120, 90, 40, 40));
    // The vignette is clear out to 70 % of its radius, so it is drawn over the parchment with the
    // same rounded rectangle and only tints the rim.
    p.setBrush(vignette);
    p.drawRoundedRect(face, 10, 10);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, 2.2));
    p.drawRect(QRectF(24, 24, kWidth - 48, kHeight - 48));
    p.setPen(QPen(kGold, 0.8));
    p.drawRect(QRectF(28.5, 28.5, kWidth - 57, kHeight - 57));
    drawCorner(p, QPointF(30, 30), 1, 1);
    drawCorner(p, QPointF(kWidth - 30, 30), -1, 1);
    drawCorner(p, QPointF(30, kHeight - 30), 1, -1);
    drawCorner(p, QPointF(kWidth - 30, kHeight - 30), -1, -1);
}

// A thick dark stroke first, then a thin light one along the same path, gives the frame a two-tone
// edge. It is drawn after the clip is lifted so the full width of the stroke shows.
void drawWindowFrame(QPainter &p)
{
    const QPainterPath window = windowPath();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark, 3.2));
    p.drawPath(window);
    p.setPen(QPen(kGoldLight, 1.2));
    p.drawPath(window);
}

// The numeral band above the window: the numeral between two flourishes
// that end in the suit's mark.
void drawTopBand(QPainter &p, const CardInfo &card)
{
    const double cy = 58;
    // Majors show their number, except card 22, which shows 0. Minors show ACE, a numeral for 2 to
    // 10, or the court title picked by rank - 11.
    QString text;
    if (card.suit == 0)
        text = roman(card.number == 22 ? 0 : card.number);
    else if (card.rank == 1)
        text = QStringLiteral("ACE");
    else if (card.rank <= 10)
        text = roman(card.rank);
    else
        text = QStringList{QStringLiteral("PAGE"), QStringLiteral("KNIGHT"), QStringLiteral("QUEEN"),
                           QStringLiteral("KING")}[card.rank - 11];

    const SuitColours &colours = coloursOf(card.suit);
    // Longer labels get a smaller font: "XVIII" (5 letters) gets 22 px, "KING" 24 px and "VII" 28
    // px.
    QFont font = numeralFont(text.size() > 4 ? 22 : text.size() > 3 ? 24 : 28);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    // Half the text's width plus 16, so each flourish begins 16 px clear of the numeral.
    const double gap = QFontMetricsF(font).horizontalAdvance(text) / 2 + 16;

    // Flourishes.
    p.setPen(QPen(kGold, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        QPainterPath curl;
        const double x0 = kWidth / 2.0 + side * gap;
        const double x1 = kWidth / 2.0 + side * 118;
        curl.moveTo(x0, cy);
        curl.cubicTo(x0 + side * 20, cy - 7, x1 - side * 40, cy + 7, x1, cy);
        p.drawPath(curl);
        p.drawEllipse(QPointF(x0 + side * 6, cy), 1.5, 1.5);
    }

    // The marks at the flourishes' ends: stars for the major arcana, the
    // suit's symbol for the minor ones.
    for (int side : {-1, 1}) {
        // The marks sit at ±128 from the centre, just past where the flourishes end at ±118.
        const QPointF at(kWidth / 2.0 + side * 128, cy);
        if (card.suit == 0) {
            drawStarlet(p, at, 7, kGold);
        } else {
            p.save();
            p.translate(at);
            // Long symbols are tilted outward, in opposite directions on the two sides; the round
            // pentacle is drawn at 17 instead of 26 to match their visual weight.
            if (card.suit == SuitSymbols::Wands || card.suit == SuitSymbols::Swords)
                p.rotate(side * 35);
            SuitSymbols::drawSymbol(p, card.suit, card.suit == SuitSymbols::Pentacles ? 17 : 26);
            p.restore();
        }
    }

    // The text goes on last, over the flourishes.
    p.setFont(font);
    p.setPen(card.suit == 0 ? kInk : colours.deep);
    p.drawText(QRectF(0, cy - 22, kWidth, 44), Qt::AlignCenter, text);
}

void drawNamePlate(QPainter &p, const CardInfo &card)
{
    const QRectF plate(44, 540, kWidth - 88, 50);
    const SuitColours &colours = coloursOf(card.suit);
    // A banner with notched ends.
    QPainterPath banner;
    const double notch = 12;
    // The banner juts 8 px past the plate on each side, and each end is cut 12 px inward at
    // mid-height to form the notch.
    banner.moveTo(plate.left() - 8, plate.top());
    banner.lineTo(plate.right() + 8, plate.top());
    banner.lineTo(plate.right() + 8 - notch, plate.center().y());
    banner.lineTo(plate.right() + 8, plate.bottom());
    banner.lineTo(plate.left() - 8, plate.bottom());
    banner.lineTo(plate.left() - 8 + notch, plate.center().y());
    banner.closeSubpath();
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, colours.accent);
    fill.setColorAt(1, colours.deep);
    p.setBrush(fill);
    p.setPen(QPen(kGoldDark, 2.4));
    p.drawPath(banner);
    // A second, lighter outline over the dark one, as on the window frame.
    p.setPen(QPen(kGoldLight, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(banner);
    p.setPen(QPen(QColor(kGoldLight.red(), kGoldLight.green(), kGoldLight.blue(), 150), 0.8));
    p.drawLine(QPointF(plate.left() + 14, plate.top() + 5), QPointF(plate.right() - 14, plate.top() + 5));
    p.drawLine(QPointF(plate.left() + 14, plate.bottom() - 5), QPointF(plate.right() - 14, plate.bottom() - 5));

    // The name gets 9 % extra letter spacing inside the plate less 18 px a side; drawSpacedText
    // shrinks the font until the name fits.
    drawSpacedText(p, plate.adjusted(18, 0, -18, 2), card.name.toUpper(), titleFont(21), 9,
                   card.suit == 0 ? kGoldLight : kIvory);
}

// --- Minor arcana -----------------------------------------------------------

void fillPipWindow(QPainter &p, const CardInfo &card)
{
    const SuitColours &colours = coloursOf(card.suit);
    const QRectF r = kWindow;
    // The glow's centre is raised 40 px, so the top of the window is lighter.
    QRadialGradient ground(r.center() - QPointF(0, 40), r.height() * 0.7);
    ground.setColorAt(0, colours.wash.lighter(104));
    ground.setColorAt(1, colours.wash.darker(106));
    p.fillRect(r, ground);
    // A faint lattice in the suit's colour.
    QColor line = colours.accent;
    line.setAlpha(22);
    p.setPen(QPen(line, 1));
    // Each pass draws one line of each 45° diagonal, 22 px apart. Starting d at minus the height
    // and running past the width plus the height lets the lines cover every corner of the
    // rectangle; the window clip trims them.
    for (double d = -r.height(); d < r.width() + r.height(); d += 22) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d - r.height(), r.top()), QPointF(r.left() + d, r.bottom()));
    }
}

// Moves the frame to at and turns it by angle degrees before drawing the symbol; save and restore
// keep the transform from leaking to the next pip.
void place(QPainter &p, int suit, QPointF at, double angle, double size)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    SuitSymbols::drawSymbol(p, suit, size);
    p.restore();
}

// The insets are 40 px at the top and 18 px at the bottom, so (0.5, 0.5) lands 11 px below the
// window's own centre.
QPointF inWindow(double x, double y)
{
    // Pip positions in window fractions, kept clear of the arch and frame.
    const QRectF area = kWindow.adjusted(22, 40, -22, -18);
    return QPointF(area.left() + x * area.width(), area.top() + y * area.height());
}

// The classic arrangement of round symbols (cups, pentacles) by number.
std::vector<QPointF> gridLayout(int n)
{
    // Three columns at 22 %, 50 % and 78 % of the pip area. Counts from 2 to 10 have their own
    // layout; any other count gets a single central point.
    const double l = 0.22, m = 0.5, rr = 0.78;
    switch (n) {
    case 2: return {{m, 0.2}, {m, 0.8}};
    case 3: return {{m, 0.12}, {m, 0.5}, {m, 0.88}};
    case 4: return {{l, 0.2}, {rr, 0.2}, {l, 0.8}, {rr, 0.8}};
    case 5: return {{l, 0.14}, {rr, 0.14}, {m, 0.5}, {l, 0.86}, {rr, 0.86}};
    case 6: return {{l, 0.12}, {rr, 0.12}, {l, 0.5}, {rr, 0.5}, {l, 0.88}, {rr, 0.88}};
    case 7: return {{l, 0.1}, {rr, 0.1}, {m, 0.3}, {l, 0.5}, {rr, 0.5}, {l, 0.9}, {rr, 0.9}};
    case 8: return {{l, 0.1}, {rr, 0.1}, {m, 0.3}, {l, 0.5}, {rr, 0.5}, {m, 0.7}, {l, 0.9}, {rr, 0.9}};
    case 9: return {{l, 0.08}, {rr, 0.08}, {l, 0.36}, {rr, 0.36}, {m, 0.5}, {l, 0.64}, {rr, 0.64}, {l, 0.92}, {rr, 0.92}};
    case 10:
        return {{l, 0.08}, {rr, 0.08}, {m, 0.22}, {l, 0.36}, {rr, 0.36}, {l, 0.64}, {rr, 0.64}, {m, 0.78}, {l, 0.92}, {rr, 0.92}};
    default: return {{m, 0.5}};
    }
}

// Sizes shrink as the count grows, and cups always get a larger size than pentacles. For example,
// seven cups are drawn at 94 and seven pentacles at 86.
double roundSymbolSize(int suit, int n)
{
    const bool cup = suit == SuitSymbols::Cups;
    if (n == 2)
        return cup ? 150 : 134;
    if (n == 3)
        return cup ? 122 : 112;
    if (n <= 6)
        return cup ? 108 : 98;
    if (n <= 8)
        return cup ? 94 : 86;
    return cup ? 86 : 78;
}

// Draws around at: two tails, then a band width px wide, then the loops and knot on top, so the
// bow covers the wands' crossing.
void drawRibbon(QPainter &p, QPointF at, double width, const QColor &colour)
{
    p.save();
    p.translate(at);
    QPen edge(colour.darker(170), 1.2);
    // Two tails and a bow.
    QPainterPath tails;
    tails.moveTo(-4, 4);
    tails.cubicTo(-14, 22, -26, 26, -30, 40);
    tails.lineTo(-22, 38);
    tails.lineTo(-18, 46);
    tails.cubicTo(-14, 30, -4, 22, 2, 6);
    tails.closeSubpath();
    QPainterPath tail2;
    tail2.moveTo(4, 4);
    tail2.cubicTo(14, 22, 26, 24, 32, 36);
    tail2.lineTo(24, 35);
    tail2.lineTo(22, 44);
    tail2.cubicTo(14, 30, 4, 22, -2, 6);
    tail2.closeSubpath();
    p.setPen(edge);
    p.setBrush(colour.darker(115));
    p.drawPath(tails);
    p.drawPath(tail2);
    // The band around the bundle.
    QLinearGradient band(0, -7, 0, 7);
    band.setColorAt(0, colour.lighter(135));
    band.setColorAt(1, colour.darker(120));
    p.setBrush(band);
    p.drawRoundedRect(QRectF(-width / 2, -7, width, 14), 4, 4);
    // Bow loops.
    QPainterPath loops;
    loops.moveTo(0, 0);
    loops.cubicTo(-12, -18, -30, -10, -22, 2);
    loops.cubicTo(-16, 8, -6, 4, 0, 0);
    loops.cubicTo(6, 4, 16, 8, 22, 2);
    loops.cubicTo(30, -10, 12, -18, 0, 0);
    p.setBrush(colour);
    p.drawPath(loops);
    p.setBrush(colour.darker(130));
    p.drawEllipse(QPointF(0, 0), 5, 5);
    p.restore();
}

// Wands lie in a bound sheaf: they cross at the ribbon and fan out above it.
void drawWandPips(QPainter &p, int n, const SuitColours &colours)
{
    // Two wands simply cross at ±24° through the centre, with the bow on the crossing.
    if (n == 2) {
        const QPointF c = inWindow(0.5, 0.5);
        place(p, SuitSymbols::Wands, c, -24, 370);
        place(p, SuitSymbols::Wands, c, 24, 370);
        drawRibbon(p, c, 40, colours.accent);
        return;
    }
    const QPointF tie = inWindow(0.5, 0.74);
    // Wands are shorter from seven up, so the wider fan stays inside the window.
    const double length = n > 6 ? 340 : 370;
    // The fan is capped at 70° overall. Three wands get 14° (70 / 2 = 35 is capped), while ten get
    // 70 / 9 ≈ 7.8°.
    const double spread = std::min(14.0, 70.0 / (n - 1)); // degrees between neighbours
    for (int i = 0; i < n; ++i) {
        // Angles are symmetric about zero. For five wands at 14° they run -28, -14, 0, 14 and 28.
        const double angle = (i - (n - 1) / 2.0) * spread;
        const double a = angle * std::numbers::pi / 180;
        // The tie sits 70 % of the way down each wand.
        const double offset = length * (0.70 - 0.5);
        // Each wand's centre lies 0.2 of its length beyond the tie along its own slant (74 px for
        // a 370 px wand), so all the wands pass through the tie.
        const QPointF centre(tie.x() + offset * std::sin(a), tie.y() - offset * std::cos(a));
        p.save();
        p.translate(centre);
        p.rotate(angle);
        // A crowded sheaf keeps only the top shoots, one to each side.
        SuitSymbols::drawWand(p, length, n > 7 ? 1 : (n > 4 ? 2 : 4), n > 6 ? 0.82 : 1.0);
        p.restore();
    }
    // The band widens with the sheaf: 26 + 10 × 4.5 = 71 px for ten wands.
    drawRibbon(p, tie, 26 + n * 4.5, colours.accent);
}

// Swords form a compass rose, the winds of their element: the points meet
// at a star in the middle, the hilts lie on an oval around it.
void drawSwordPips(QPainter &p, int n)
{
    const QPointF c = inWindow(0.5, 0.5);
    if (n == 2) {
        place(p, SuitSymbols::Swords, c, -26, 360);
        place(p, SuitSymbols::Swords, c, 26, 360);
        return;
    }
    // The hilts lie on an ellipse 132 px wide and 200 px tall as half-axes; the points stop on a
    // 30 px circle around the centre.
    const double rx = 132, ry = 200, inner = 30;
    // The compass ring behind the blades.
    p.save();
    QColor ring = kGold;
    ring.setAlpha(150);
    p.setPen(QPen(ring, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 62, 62);
    p.setPen(QPen(ring, 0.8));
    p.drawEllipse(c, 56, 56);
    QColor rose = kGold;
    rose.setAlpha(45);
    p.setPen(Qt::NoPen);
    p.setBrush(rose);
    // Two faint four-point stars, the second turned 45°, make an eight-point rose behind the
    // blades.
    p.drawPath(starPath(c, 118, 0.16, 4));
    p.drawPath(starPath(c, 80, 0.2, 4, 45));
    p.restore();
    for (int i = 0; i < n; ++i) {
        // The first hilt stands straight up; odd counts stay symmetric.
        const double angle = i * 360.0 / n;
        const double a = angle * std::numbers::pi / 180;
        const double dx = std::sin(a), dy = -std::cos(a);
        // The ellipse's radius in direction (dx, dy). Straight up it is 200 and sideways it is
        // 132.
        const double radius = 1.0 / std::sqrt((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry));
        const double length = radius - inner;
        // The blade spans from the inner circle to the hilt's ellipse; its centre is halfway
        // along. Straight up, length = 170 and mid = 30 + 85 = 115.
        const double mid = inner + length / 2;
        p.save();
        p.translate(c.x() + dx * mid, c.y() + dy * mid);
        p.rotate(angle + 180); // the point faces the middle
        // The width ratio is 90 % of each sword's share of the circle a quarter of the way in from
        // the hilt, divided by the length, and capped at 0.34.
        SuitSymbols::drawSword(p, length, std::min(0.34, 0.9 * (2 * std::numbers::pi * (radius - length * 0.25) / n) / length));
        p.restore();
    }
    // The star where the points meet.
    p.save();
    p.setPen(QPen(kGoldDark, 1.2));
    p.setBrush(goldGradient(QRectF(c.x() - 24, c.y() - 24, 48, 48)));
    p.drawPath(starPath(c, 26, 0.38, 8, 22.5));
    p.setBrush(coloursOf(SuitSymbols::Swords).accent);
    p.drawEllipse(c, 7, 7);
    p.restore();
}

// The window ground is painted first; then wands and swords get their own arrangements, and cups
// and pentacles use the grid.
void drawPips(QPainter &p, const CardInfo &card)
{
    const SuitColours &colours = coloursOf(card.suit);
    fillPipWindow(p, card);
    if (card.suit == SuitSymbols::Wands) {
        drawWandPips(p, card.rank, colours);
    } else if (card.suit == SuitSymbols::Swords) {
        drawSwordPips(p, card.rank);
    } else {
        const double size = roundSymbolSize(card.suit, card.rank);
        for (const QPointF &at : gridLayout(card.rank))
            place(p, card.suit, inWindow(at.x(), at.y()), 0, size);
    }
}

void drawAce(QPainter &p, const CardInfo &card)
{
    const SuitColours &colours = coloursOf(card.suit);
    fillPipWindow(p, card);
    const QPointF c = inWindow(0.5, 0.47);
    // A glory of rays behind the single symbol.
    p.save();
    p.translate(c);
    // 36 rays, 10° apart. Even ones are long (205) and stronger, odd ones are short (150) and
    // fainter.
    for (int i = 0; i < 36; ++i) {
        p.save();
        p.rotate(i * 10);
        QPainterPath ray;
        const double len = (i % 2) ? 150 : 205;
        ray.moveTo(-5, 0);
        ray.lineTo(0, -len);
        ray.lineTo(5, 0);
        ray.closeSubpath();
        QColor gold = kGold;
        gold.setAlpha((i % 2) ? 70 : 110);
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawPath(ray);
        p.restore();
    }
    // The halo fades to clear at 120 px, softening the rays' inner ends behind the symbol.
    QRadialGradient halo(QPointF(0, 0), 120);
    halo.setColorAt(0, QColor(255, 250, 225, 235));
    halo.setColorAt(1, QColor(255, 250, 225, 0));
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), 120, 120);
    p.restore();

    switch (card.suit) {
    case SuitSymbols::Wands: place(p, card.suit, c, 0, 390); break;
    case SuitSymbols::Cups: place(p, card.suit, c, 0, 250); break;
    case SuitSymbols::Swords: place(p, card.suit, c, 0, 390); break;
    default: place(p, card.suit, c, 0, 200); break;
    }
    Q_UNUSED(colours);
}

} // namespace

// Card numbers come from infoOf. The picture is clipped to the arch, and restore lifts the clip
// before the frame, band and plate, which lie partly outside it.
QImage draw(int cardNumber)
{
    const CardInfo card = infoOf(cardNumber);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    drawBackground(p);
    p.save();
    p.setClipPath(windowPath());
    if (card.suit == 0)
        MajorEmblems::draw(p, card.number, kWindow);
    else if (card.rank == 1)
        drawAce(p, card);
    else if (card.rank <= 10)
        drawPips(p, card);
    else
        CourtEmblems::draw(p, card.suit, card.rank, kWindow);
    p.restore();
    drawWindowFrame(p);
    drawTopBand(p, card);
    drawNamePlate(p, card);
    return image;
}

} // namespace CardFace

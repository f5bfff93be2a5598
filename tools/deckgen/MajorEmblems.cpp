/*
 * Paints the twenty-two emblem pictures, each into a fixed 280 x 440 space that draw() maps onto
 * the card's picture window. draw() checks the card number, saves the painter, translates and
 * scales it, calls one painting function from a table indexed by card number, and then restores
 * the painter. Each painting function starts with a sky and then layers scenery and symbols back
 * to front, so later shapes cover earlier ones. Shared helpers build the skies, hills, glows,
 * shaded bars and pillars, using the deck's palette and fonts and the shape helpers of the other
 * deck modules. The random scatters here come from generators seeded with fixed numbers, and
 * nothing is kept between calls.
 */
#include "MajorEmblems.h"

#include "DeckStyle.h"
#include "Ornaments.h"
#include "SuitSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>

using namespace DeckStyle;
using namespace Ornaments;

namespace MajorEmblems {

namespace {

// Every emblem is drawn in the window's own 280 x 440 space.
constexpr double W = 280;
// Height of the emblem space. draw() scales this and W onto the real window, so every coordinate
// below is in these units whatever the card's size.
constexpr double H = 440;
// Horizontal centre (140). Most emblems are laid out symmetrically about it, often by multiplying
// a side of -1 or 1 into offsets from CX.
constexpr double CX = W / 2;
constexpr double kPi = std::numbers::pi;

// Colours local to the scenes; the frame's gold, night and parchment tones come from DeckStyle.
const QColor kRed(0xb0, 0x3a, 0x2a);
const QColor kBlue(0x3a, 0x6c, 0xb0);
const QColor kGreen(0x4a, 0x86, 0x46);
const QColor kWhite(0xf6, 0xf1, 0xe4);
const QColor kSilver(0xc9, 0xcf, 0xda);
const QColor kStone(0x8a, 0x86, 0x80);
const QColor kHill(0x1b, 0x1f, 0x3c);
const QColor kPaleGold(0xf4, 0xdf, 0x9a);

// Dark outline pen with round caps and joins, so thick outlines get no spiky corners; a width of
// 1.4 suits most shapes.
QPen edgePen(double w = 1.4) { return QPen(QColor(0x1a, 0x16, 0x20), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
// Outline for gold objects, a darker shade of the deck's dark gold, so gold fills keep a visible
// edge against the sky.
QPen goldPen(double w = 1.4) { return QPen(kGoldDark.darker(140), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The night sky behind every emblem: deep blue above, a dusk glow at the
// horizon, a scatter of stars that differs per card.
void sky(QPainter &p, int card, const QColor &top, const QColor &low, int stars = 26)
{
    // The gradient runs from the top to the bottom of the emblem space: the top colour brightens a
    // little until 62% of the height, then blends into the low colour at the bottom.
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(0.62, top.lighter(135));
    g.setColorAt(1, low);
    p.fillRect(QRectF(0, 0, W, H), g);
    // Seeding from the card number gives each card its own star field, the same on every run; the
    // calls below must stay in this order or the stars move.
    QRandomGenerator random(quint32(card * 7919));
    for (int i = 0; i < stars; ++i) {
        // Stars land anywhere across the width but only in the upper 70% of the height (y below
        // 308), above most horizons.
        const QPointF at(random.bounded(W), random.bounded(H * 0.7));
        // The radius lies between 0.6 and 2.0. Above 1.6, about 2 stars in 7, a four-pointed
        // starlet of 2.4 times the radius is drawn (r = 1.8 gives 4.32); smaller stars become dots
        // of 0.7 times the radius.
        const double r = 0.6 + random.bounded(1.4);
        QColor c = kPaleGold;
        // Alpha from 110 to 249, so the stars differ in brightness.
        c.setAlpha(110 + int(random.bounded(140)));
        if (r > 1.6)
            drawStarlet(p, at, r * 2.4, c);
        else {
            // The dot branch leaves the pen off and the brush at the star colour, so code drawn
            // after sky() must choose its own pen and brush rather than rely on earlier state.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(at, r * 0.7, r * 0.7);
        }
    }
}

// The shared deep-blue-to-violet sky; cards with a different mood call sky() with their own
// colours.
void nightSky(QPainter &p, int card, int stars = 26)
{
    sky(p, card, QColor(0x12, 0x17, 0x3a), QColor(0x6c, 0x52, 0x7c), stars);
}

// Rolling hills along the bottom.
void hills(QPainter &p, double y, const QColor &colour, double amplitude = 14, double phase = 0)
{
    // The outline starts at the bottom-left corner, climbs to height y, follows the ridge and then
    // drops to the bottom-right corner, so the fill covers everything below the ridge.
    QPainterPath path;
    path.moveTo(0, H);
    path.lineTo(0, y);
    // The ridge is sampled every 4 px (71 points for W = 280). The second sine is zero at both
    // edges, so the ridge meets y at x = 0 and x = W whatever the phase. At x = 140 with phase 0
    // the offset is 14 * sin(0.8 pi) * 1, about 8.2, so the crest there sits 8.2 px above y. A
    // negative product dips the ridge below y.
    for (int x = 0; x <= int(W); x += 4)
        path.lineTo(x, y - amplitude * std::sin((x / W) * kPi * 1.6 + phase) * std::sin((x / W) * kPi));
    path.lineTo(W, H);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Soft halo: a radial gradient from the given colour at the centre to the same colour, fully
// transparent, at radius r. colour is a by-value copy, so clearing its alpha for the outer stop
// leaves the caller's value unchanged.
void glow(QPainter &p, QPointF c, double r, QColor colour)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Horizontal shading that makes flat shapes read as rounded bars: darker at both ends, a highlight
// 35% of the way from x0, and the x1 end darkest. The coordinates are absolute, so they must span
// the shape being filled; outside x0..x1 the end colours carry on.
QLinearGradient across(double x0, double x1, const QColor &c)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, c.darker(135));
    g.setColorAt(0.35, c.lighter(125));
    g.setColorAt(1, c.darker(150));
    return g;
}

// Column whose shaft runs from top + 16 to bottom, with a bud-shaped capital that rises a little
// above top and a base slab in the last 10 px. The capital is drawn after the shaft, so it covers
// the shaft's upper end.
void pillar(QPainter &p, double x, double top, double bottom, double w, const QColor &c, const QString &letter)
{
    p.setPen(edgePen(1.2));
    p.setBrush(across(x - w / 2, x + w / 2, c));
    p.drawRect(QRectF(x - w / 2, top + 16, w, bottom - top - 16));
    // Capital like a lotus bud, base in steps.
    QPainterPath capital;
    capital.moveTo(x - w * 0.5, top + 18);
    capital.cubicTo(x - w * 0.9, top + 6, x - w * 0.7, top - 8, x, top - 4);
    capital.cubicTo(x + w * 0.7, top - 8, x + w * 0.9, top + 6, x + w * 0.5, top + 18);
    capital.closeSubpath();
    p.setBrush(across(x - w, x + w, c));
    p.drawPath(capital);
    // Base slab 0.72 w either side of x, so it is 1.44 times as wide as the shaft.
    p.drawRect(QRectF(x - w * 0.72, bottom - 10, w * 1.44, 10));
    // An empty letter draws no lettering. Otherwise the ink contrasts with the pillar: the dark
    // pillar (lightness about 47) gets white letters and the pale one (about 221) the night
    // colour.
    if (!letter.isEmpty()) {
        p.setFont(numeralFont(22));
        p.setPen(c.lightness() > 128 ? kNight : kWhite);
        p.drawText(QRectF(x - w / 2, top + 40, w, 30), Qt::AlignCenter, letter);
    }
}

// --- The 22 emblems ---------------------------------------------------------

void magician(QPainter &p)
{
    // Card 1's star field. The scene builds back to front: sky, glow and infinity sign, the wand,
    // the hanging roses, the table and lilies, and last the four suit tools, so they sit on the
    // tablecloth.
    nightSky(p, 1);
    glow(p, QPointF(CX, 115), 80, QColor(255, 230, 150, 90));
    drawInfinity(p, QPointF(CX, 112), 120, 7, kGold);
    // The raised wand, white at both ends: as above, so below.
    p.setPen(goldPen(1.2));
    p.setBrush(across(CX - 5, CX + 5, kWhite));
    p.drawRoundedRect(QRectF(CX - 4.5, 160, 9, 140), 4, 4);
    // Glow over the wand's upper end at y 160, drawn after the wand so it lightens its tip.
    glow(p, QPointF(CX, 160), 22, QColor(255, 255, 230, 160));
    // Roses and lilies hanging from the top.
    for (int i = 0; i < 5; ++i)
        drawRose(p, QPointF(28 + i * 56, 66 - (i == 2 ? 12 : std::abs(i - 2) * -2.0)), 10, kRed, kPaleGold);
    // The table and its cloth.
    QPainterPath cloth;
    // Cloth trapezoid from the table top to the bottom edge of the emblem space, 4 px wider at
    // each side below, so it drapes outward.
    cloth.moveTo(18, 318);
    cloth.lineTo(262, 318);
    cloth.lineTo(266, 440);
    cloth.lineTo(14, 440);
    cloth.closeSubpath();
    QLinearGradient red(0, 318, 0, 440);
    red.setColorAt(0, kRed.lighter(115));
    red.setColorAt(1, kRed.darker(160));
    p.setPen(edgePen(1.2));
    p.setBrush(red);
    p.drawPath(cloth);
    // The table top is painted after the cloth, and its 14 px slab covers the cloth's top edge.
    p.setBrush(QColor(0x6a, 0x45, 0x26));
    p.drawRect(QRectF(12, 306, 256, 14));
    p.setPen(QPen(kGold, 1.4));
    p.drawLine(QPointF(20, 334), QPointF(260, 334));
    p.drawLine(QPointF(20, 338), QPointF(260, 338));
    // Four lilies at x 50, 110, 170 and 230, each a stem and three petals fanning left, up and
    // right (k = -1, 0, 1).
    for (int i = 0; i < 4; ++i) {
        const QPointF lily(50 + i * 60, 386);
        p.setPen(QPen(kGold, 1.6));
        p.drawLine(lily + QPointF(0, 14), lily + QPointF(0, 30));
        p.setBrush(kWhite);
        p.setPen(QPen(kGoldDark, 1));
        for (int k = -1; k <= 1; ++k) {
            QPainterPath petal;
            petal.moveTo(lily + QPointF(0, 14));
            // Each petal is two quadratic curves from the stem top out to a tip and back; the side
            // petals (|k| = 1) end 6 px lower than the middle one.
            petal.quadTo(lily + QPointF(k * 14 - 4, 0), lily + QPointF(k * 10, -8 + std::abs(k) * 6));
            petal.quadTo(lily + QPointF(k * 14 + 4, 2), lily + QPointF(0, 14));
            p.drawPath(petal);
        }
    }
    // The four tools of the suits upon the table.
    p.save();
    p.translate(44, 252);
    SuitSymbols::drawWand(p, 108, 3);
    p.restore();
    p.save();
    p.translate(94, 268);
    SuitSymbols::drawCup(p, 76);
    p.restore();
    p.save();
    p.translate(186, 276);
    SuitSymbols::drawPentacle(p, 56);
    p.restore();
    p.save();
    p.translate(240, 252);
    SuitSymbols::drawSword(p, 108);
    p.restore();
}

void highPriestess(QPainter &p)
{
    // Card 2's star field, with 34 stars. The veil is painted first, so the pillars, moons and
    // scroll all lie over it.
    nightSky(p, 2, 34);
    // The veil between the pillars, sown with pomegranates.
    p.setPen(Qt::NoPen);
    QLinearGradient veil(0, 120, 0, 420);
    veil.setColorAt(0, QColor(0x2d, 0x3d, 0x7a));
    veil.setColorAt(1, QColor(0x1b, 0x25, 0x52));
    p.setBrush(veil);
    p.drawRect(QRectF(62, 120, 156, 300));
    QRandomGenerator random(2);
    // Six rows of four pomegranates, 41 px apart, with 46 px between rows. Odd rows shift 20 px
    // right, giving a staggered pattern; row 1, column 0 sits at (98, 186). Each is two leaves, a
    // red fruit and a dark crown.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QPointF at(78 + col * 41 + (row % 2) * 20, 140 + row * 46);
            p.setBrush(QColor(0x3f, 0x74, 0x3e));
            p.drawEllipse(at + QPointF(-6, -8), 5, 2.5);
            p.drawEllipse(at + QPointF(6, -8), 5, 2.5);
            p.setBrush(QColor(0xb8, 0x34, 0x3a));
            p.drawEllipse(at, 7, 7);
            p.setBrush(QColor(0x7a, 0x1e, 0x22));
            p.drawRect(QRectF(at.x() - 2, at.y() - 9, 4, 3));
        }
    }
    // The pillars overlap the veil's sides (the dark one spans x 29 to 63 and the veil starts at
    // 62), so the veil seems to hang between them.
    pillar(p, 46, 110, 430, 34, QColor(0x2a, 0x2a, 0x34), QStringLiteral("B"));
    pillar(p, 234, 110, 430, 34, QColor(0xe8, 0xe2, 0xd2), QStringLiteral("J"));
    // The triple moon: waxing, full, waning.
    const QColor moon(0xe6, 0xea, 0xf4);
    // The full moon sits between two crescents 34 px to either side.
    glow(p, QPointF(CX, 100), 60, QColor(220, 230, 255, 90));
    p.setBrush(moon);
    p.setPen(QPen(moon.darker(150), 1));
    p.drawEllipse(QPointF(CX, 100), 17, 17);
    drawCrescent(p, QPointF(CX - 34, 100), 16, -0.55, 0, moon);
    drawCrescent(p, QPointF(CX + 34, 100), 16, 0.55, 0, moon);
    // The scroll of the hidden law.
    p.setPen(edgePen(1.1));
    p.setBrush(kWhite);
    // The scroll is a rounded rectangle with an ellipse at each end for the rolled edges, drawn
    // before its lettering.
    p.drawRoundedRect(QRectF(CX - 42, 220, 84, 40), 4, 4);
    p.drawEllipse(QPointF(CX - 42, 240), 5, 20);
    p.drawEllipse(QPointF(CX + 42, 240), 5, 20);
    p.setFont(titleFont(20));
    p.setPen(kNight);
    p.drawText(QRectF(CX - 40, 220, 80, 40), Qt::AlignCenter, QStringLiteral("TORA"));
    // The crescent at her feet.
    drawCrescent(p, QPointF(CX, 372), 38, 0.25, -90, moon);
}

void empress(QPainter &p)
{
    // Card 3: a sky with a warm low colour and 16 stars, then hills at 330 for the ground behind
    // the shield and wheat.
    sky(p, 3, QColor(0x18, 0x2a, 0x4a), QColor(0xb0, 0x86, 0x6a), 16);
    // Forest and a falling stream behind a field of ripe wheat.
    hills(p, 330, QColor(0x2d, 0x4a, 0x2d), 20, 0.6);
    // Crown of twelve stars.
    for (int i = 0; i < 12; ++i) {
        // Twelve stars on an arc of radius 92 about (CX, 185), from -75 to 75 degrees in steps of
        // 150/11 (about 13.6). With an even count no star lands on the top centre. The first, at
        // -75 degrees, sits at about (51.1, 161.2).
        const double a = (-75 + i * (150.0 / 11)) * kPi / 180;
        drawStar(p, QPointF(CX + 92 * std::sin(a), 185 - 92 * std::cos(a)), 8, 6, 0.45, kPaleGold, kGoldDark);
    }
    // Heart-shaped shield with the sign of Venus.
    QPainterPath heart;
    // The heart runs from its point at (CX, 300) up both sides to the dip at (CX, 185), built from
    // two mirrored cubic curves.
    heart.moveTo(CX, 300);
    heart.cubicTo(CX - 90, 240, CX - 70, 150, CX, 185);
    heart.cubicTo(CX + 70, 150, CX + 90, 240, CX, 300);
    QRadialGradient copper(QPointF(CX - 20, 200), 110);
    copper.setColorAt(0, QColor(0xf0, 0xb8, 0x98));
    copper.setColorAt(1, QColor(0xa8, 0x5a, 0x48));
    p.setBrush(copper);
    p.setPen(goldPen(2.5));
    p.drawPath(heart);
    // The sign in thick gold: a ring of radius 20 centred at y 214, a stem from its bottom (234)
    // down to 276, and a crossbar at 258.
    p.setPen(QPen(kGold, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(CX, 214), 20, 20);
    p.drawLine(QPointF(CX, 234), QPointF(CX, 276));
    p.drawLine(QPointF(CX - 15, 258), QPointF(CX + 15, 258));
    // Wheat ears.
    for (int i = 0; i < 9; ++i) {
        // Nine ears from x 14 to 266, 31.5 px apart; odd ears start 12 px lower, so the heads
        // alternate in height.
        const double x = 14 + i * 31.5;
        const double top = 350 + (i % 2) * 12;
        p.setPen(QPen(QColor(0xb8, 0x94, 0x3c), 2));
        p.drawLine(QPointF(x, 440), QPointF(x + 4, top + 30));
        p.setPen(QPen(QColor(0x8a, 0x68, 0x20), 0.8));
        p.setBrush(QColor(0xe8, 0xc4, 0x5a));
        // Five pairs of grains along each ear, the right grain 8 px over and 3 px lower than the
        // left, then one grain at the tip.
        for (int k = 0; k < 5; ++k) {
            p.drawEllipse(QPointF(x + 4 - 4, top + 8 + k * 6), 3.2, 5);
            p.drawEllipse(QPointF(x + 4 + 4, top + 8 + k * 6 + 3), 3.2, 5);
        }
        p.drawEllipse(QPointF(x + 4, top + 2), 3, 5.5);
    }
}

void emperor(QPainter &p)
{
    // Card 4: a red dusk sky with 12 stars, then the mountains, the throne and its carved inner
    // outline, the arms and seat, the horns, the sign, and last the crown, sceptre and orb.
    sky(p, 4, QColor(0x2a, 0x16, 0x22), QColor(0xd0, 0x6a, 0x3a), 12);
    // Barren red mountains.
    QPainterPath mountains;
    // A closed jagged polygon whose lowest edge runs along the bottom of the emblem space, so it
    // fills the ground.
    mountains.moveTo(0, 440);
    mountains.lineTo(0, 300);
    mountains.lineTo(46, 232);
    mountains.lineTo(84, 280);
    mountains.lineTo(138, 210);
    mountains.lineTo(196, 288);
    mountains.lineTo(236, 240);
    mountains.lineTo(280, 296);
    mountains.lineTo(280, 440);
    mountains.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6e, 0x2a, 0x1e));
    p.drawPath(mountains);
    // The stone throne, its back arched and carved with rams' heads.
    QPainterPath back;
    back.moveTo(74, 420);
    back.lineTo(74, 236);
    back.quadTo(74, 196, CX, 192);
    back.quadTo(206, 196, 206, 236);
    back.lineTo(206, 420);
    back.closeSubpath();
    p.setPen(edgePen(1.4));
    p.setBrush(across(74, 206, kStone));
    p.drawPath(back);
    p.setPen(QPen(kGoldDark, 1.6));
    p.setBrush(Qt::NoBrush);
    // Inner carving: the back's own outline scaled by 0.86 across and 0.9 down about the point
    // (CX, 300), so it shrinks toward the middle of the back; the corner (74, 236) maps to about
    // (83.2, 242.4).
    p.drawPath(QTransform().translate(CX, 300).scale(0.86, 0.9).translate(-CX, -300).map(back));
    // Arms and seat.
    p.setPen(edgePen(1.4));
    p.setBrush(across(40, 90, kStone.darker(110)));
    p.drawRect(QRectF(44, 330, 40, 90));
    p.setBrush(across(196, 240, kStone.darker(110)));
    p.drawRect(QRectF(196, 330, 40, 90));
    // The seat spans x 60 to 220, across the inner edges of both arms, and is drawn after them so
    // it lies on top.
    p.setBrush(across(60, 220, kStone.lighter(112)));
    p.drawRect(QRectF(60, 372, 160, 16));
    // Rams' horns curling at the arms.
    for (int side : {-1, 1}) {
        // Each horn sits on top of an arm, at the arm's centre (x 64 or 216) and its top edge (y
        // 330); side mirrors the curve.
        const QPointF at(CX + side * 76, 330);
        QPainterPath horn;
        horn.moveTo(at + QPointF(-side * 16, 0));
        horn.cubicTo(at + QPointF(-side * 16, -30), at + QPointF(side * 24, -30), at + QPointF(side * 20, -8));
        horn.cubicTo(at + QPointF(side * 16, 6), at + QPointF(0, 4), at + QPointF(side * 2, -8));
        p.setBrush(Qt::NoBrush);
        // Each horn is stroked twice, a wide dark line and then a narrower gold one, which leaves
        // a dark outline round the gold. The same two-pass stroke is used below for rings, wheels,
        // staffs and the serpent.
        p.setPen(QPen(kGoldDark.darker(130), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(horn);
        p.setPen(QPen(kGold, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(horn);
    }
    // A sign character in the symbol font, centred in the throne back.
    p.setFont(symbolFont(84));
    p.setPen(QColor(0xd8, 0xb0, 0x56));
    p.drawText(QRectF(74, 220, 132, 120), Qt::AlignCenter, QStringLiteral("\u2648"));
    // The crown above, the ankh sceptre and the orb beside.
    drawClosedCrown(p, QPointF(CX, 176), 100, kRed);
    // Sceptre on the left, from its own origin at (32, 300): shaft from -44 to 106, crossbar at
    // -48, and a loop centred at -64 stroked in two passes.
    p.save();
    p.translate(32, 300);
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(-8, -80, 16, 200)));
    p.drawRect(QRectF(-4, -44, 8, 150));
    p.drawRect(QRectF(-18, -48, 36, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark.darker(140), 9));
    p.drawEllipse(QPointF(0, -64), 10, 15);
    p.setPen(QPen(kGold, 5));
    p.drawEllipse(QPointF(0, -64), 10, 15);
    p.restore();
    // Orb on the right: a disc at (250, 330) topped by a small cross of two rectangles.
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(232, 300, 36, 36)));
    p.drawEllipse(QPointF(250, 330), 17, 17);
    p.drawRect(QRectF(247, 302, 6, 14));
    p.drawRect(QRectF(242, 306, 16, 5));
}

void hierophant(QPainter &p)
{
    // Card 5: plain grey pillars without letters frame a staff, the triple crown and the crossed
    // keys.
    nightSky(p, 5, 20);
    pillar(p, 36, 120, 430, 30, QColor(0x9a, 0x94, 0x8a), QString());
    pillar(p, 244, 120, 430, 30, QColor(0x9a, 0x94, 0x8a), QString());
    // The staff with the triple cross, held beside the crown.
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(78, 80, 8, 340)));
    p.drawRect(QRectF(78.5, 106, 7, 300));
    // Three crossbars, 22, 34 and 46 px wide, at y 112, 128 and 144, centred on x 82, the shaft's
    // middle; they widen downward.
    for (int i = 0; i < 3; ++i) {
        const double w = 22 + i * 12;
        p.drawRect(QRectF(82 - w / 2, 112 + i * 16, w, 6));
    }
    // The triple crown: a tall white tiara girt with three golden crowns.
    const QPointF base(158, 286);
    QPainterPath tiara;
    tiara.moveTo(base + QPointF(-44, 0));
    tiara.cubicTo(base + QPointF(-48, -80), base + QPointF(-26, -150), base + QPointF(0, -160));
    tiara.cubicTo(base + QPointF(26, -150), base + QPointF(48, -80), base + QPointF(44, 0));
    tiara.closeSubpath();
    QLinearGradient white(base.x() - 44, 0, base.x() + 44, 0);
    white.setColorAt(0, QColor(0xc8, 0xc2, 0xb4));
    white.setColorAt(0.4, kWhite);
    white.setColorAt(1, QColor(0xa8, 0xa2, 0x94));
    p.setBrush(white);
    p.setPen(edgePen(1.4));
    p.drawPath(tiara);
    // Three crown bands with their lower edges at y 280, 234 and 188 and half-widths 44, 37 and 26
    // (the top tier loses an extra 4), narrowing as the tiara narrows upward.
    for (int tier = 0; tier < 3; ++tier) {
        const double y = base.y() - 6 - tier * 46;
        const double half = 44 - tier * 7 - (tier == 2 ? 4 : 0);
        const QRectF band(base.x() - half, y - 12, 2 * half, 12);
        p.setPen(goldPen(1.2));
        p.setBrush(goldGradient(band));
        QPainterPath points;
        points.moveTo(band.bottomLeft());
        const int n = 5;
        // Five points per band: each slice of width/5 rises to a peak 9 px above the band's top at
        // its midpoint.
        for (int k = 0; k < n; ++k) {
            const double x0 = band.left() + band.width() * k / n;
            const double x1 = band.left() + band.width() * (k + 1) / n;
            points.lineTo(x0, band.top());
            points.lineTo((x0 + x1) / 2, band.top() - 9);
            points.lineTo(x1, band.top());
        }
        points.lineTo(band.bottomRight());
        points.closeSubpath();
        p.drawPath(points);
        p.setBrush(QColor(0xb0, 0x2a, 0x2a));
        // Three red jewels on each band, one at the centre and one at 55% of the half-width on
        // either side.
        for (int k = -1; k <= 1; ++k)
            p.drawEllipse(QPointF(base.x() + k * half * 0.55, y - 6), 2.6, 2.6);
    }
    // The orb and cross on the tiara's top, 166 px above the base.
    p.setPen(goldPen(1.2));
    p.setBrush(goldGradient(QRectF(base.x() - 8, base.y() - 180, 16, 20)));
    p.drawEllipse(base + QPointF(0, -166), 8, 8);
    p.drawRect(QRectF(base.x() - 2, base.y() - 190, 4, 16));
    p.drawRect(QRectF(base.x() - 7, base.y() - 184, 14, 4));
    // The crossed keys, one gold, one silver.
    for (int side : {-1, 1}) {
        p.save();
        p.translate(CX + 10, 362);
        p.rotate(side * 40);
        const QColor keyMetal = side < 0 ? kGold : kSilver;
        p.setPen(edgePen(1.3));
        p.setBrush(across(-6, 6, keyMetal));
        // In the key's frame: the shaft from -62 to 46, the bow ring at 60 below it, and the bit's
        // two teeth at the top, right of the shaft.
        p.drawRect(QRectF(-4, -62, 8, 108));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(keyMetal.darker(160), 9));
        p.drawEllipse(QPointF(0, 60), 14, 14);
        p.setPen(QPen(keyMetal, 5));
        p.drawEllipse(QPointF(0, 60), 14, 14);
        p.setPen(edgePen(1.2));
        p.setBrush(across(-6, 14, keyMetal));
        p.drawRect(QRectF(4, -62, 14, 8));
        p.drawRect(QRectF(4, -46, 10, 7));
        p.restore();
    }
}

void lovers(QPainter &p)
{
    // Card 6, back to front: wings, the sun, the linked rings, the mountain and hills, then the
    // two trees and the serpent.
    sky(p, 6, QColor(0x1e, 0x2c, 0x5a), QColor(0xd8, 0xa8, 0x7a), 10);
    // The angel's wings spread over the two, feather by feather.
    for (int side : {-1, 1}) {
        // Each wing grows from a root 10 px beside the centre, at y 206.
        const QPointF root(CX + side * 10, 206);
        const int feathers = 9;
        // Feathers are painted from k = 8 down to 0, so the most upright one (k = 0) lands on top
        // of the flatter ones.
        for (int k = feathers - 1; k >= 0; --k) {
            const double t = double(k) / (feathers - 1);
            // The long flight feathers reach up and out; the short ones lie low.
            const double angle = (84 - t * 78) * kPi / 180;
            // The length follows a sine: about 82 px at t = 0, 97 at t = 1, and a peak of 128 near
            // t = 0.55. It is always at least 58, so the division by len below never divides by
            // zero.
            const double len = 58 + 70 * std::sin(t * kPi * 0.7 + 0.35);
            const QPointF tip(root.x() + side * len * std::cos(angle), root.y() - len * std::sin(angle));
            // Unit vector along the feather and its perpendicular, which give the feather the same
            // width at any angle.
            const QPointF dir = (tip - root) / len;
            const QPointF normal(-dir.y(), dir.x());
            const double w = 9 + 3 * t;
            QPainterPath feather;
            // A leaf shape: 0.4 w to each side at the root, bulging to w at 60% of the length and
            // meeting at the tip; w grows from 9 to 12 with t.
            feather.moveTo(root + normal * (w * 0.4));
            feather.quadTo(root + dir * (len * 0.6) + normal * w, tip);
            feather.quadTo(root + dir * (len * 0.6) - normal * w, root - normal * (w * 0.4));
            feather.closeSubpath();
            QLinearGradient g(root, tip);
            g.setColorAt(0, QColor(0x9a, 0x3a, 0x4a));
            g.setColorAt(0.6, QColor(0xd8, 0x78, 0x6a));
            g.setColorAt(1, QColor(0xf6, 0xd0, 0x9a));
            p.setBrush(g);
            p.setPen(QPen(QColor(0x5a, 0x1a, 0x22), 1));
            p.drawPath(feather);
            p.setPen(QPen(QColor(0x5a, 0x1a, 0x22, 120), 0.8));
            // The quill line, from 6 px out to 85% of the length, in a translucent form of the
            // outline colour.
            p.drawLine(root + dir * 6, root + dir * (len * 0.85));
        }
        // The covert feathers over the wing's root: the arm of the wing.
        QPainterPath arm;
        // The arm of the wing: a closed three-curve shape over the feather roots, with three pale
        // scallop strokes across it.
        arm.moveTo(root + QPointF(0, 10));
        arm.cubicTo(root + QPointF(side * 10, -40), root + QPointF(side * 40, -62), root + QPointF(side * 58, -58));
        arm.cubicTo(root + QPointF(side * 52, -40), root + QPointF(side * 56, -22), root + QPointF(side * 62, -12));
        arm.cubicTo(root + QPointF(side * 40, -10), root + QPointF(side * 20, 0), root + QPointF(0, 10));
        QLinearGradient armGradient(root, root + QPointF(side * 60, -60));
        armGradient.setColorAt(0, QColor(0x8a, 0x2a, 0x3a));
        armGradient.setColorAt(1, QColor(0xe0, 0x8a, 0x6a));
        p.setBrush(armGradient);
        p.setPen(QPen(QColor(0x5a, 0x1a, 0x22), 1));
        p.drawPath(arm);
        p.setPen(QPen(QColor(0xf6, 0xd0, 0x9a, 150), 1));
        for (int k = 1; k <= 3; ++k) {
            QPainterPath scallop;
            scallop.moveTo(root + QPointF(side * (8 + k * 6), -14 - k * 10));
            scallop.quadTo(root + QPointF(side * (30 + k * 6), -6 - k * 10), root + QPointF(side * (50 + k * 2), -14 - k * 9));
            p.drawPath(scallop);
        }
    }
    // The sun above the wings.
    glow(p, QPointF(CX, 92), 56, QColor(255, 230, 150, 120));
    drawSun(p, QPointF(CX, 92), 24, 16, QColor(0xf5, 0xc8, 0x4a), QColor(0xf1, 0xd7, 0x7e));
    // Two rings joined.
    p.setBrush(Qt::NoBrush);
    // Two rings of radius 24 whose centres are 34 px apart, so they overlap and look linked; each
    // is stroked dark and then gold.
    for (int side : {-1, 1}) {
        p.setPen(QPen(kGoldDark.darker(140), 9));
        p.drawEllipse(QPointF(CX + side * 17, 256), 24, 24);
        p.setPen(QPen(kGold, 5.5));
        p.drawEllipse(QPointF(CX + side * 17, 256), 24, 24);
    }
    // Between them the mountain; beside it the tree of flames and the tree
    // of knowledge with its serpent.
    QPainterPath mountain;
    // Mountain triangle with its apex at (CX, 300) and its base on the bottom edge, drawn before
    // the hills so they cover its foot.
    mountain.moveTo(60, 440);
    mountain.lineTo(CX, 300);
    mountain.lineTo(220, 440);
    mountain.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x4a, 0x6a));
    p.drawPath(mountain);
    hills(p, 400, QColor(0x2f, 0x4e, 0x2e), 8);
    p.setPen(edgePen(1));
    p.setBrush(QColor(0x5a, 0x3a, 0x20));
    p.drawRect(QRectF(36, 320, 9, 92));
    p.drawRect(QRectF(236, 320, 9, 92));
    // Twelve flames in three rows of four on the left tree: x = 40 + (column - 1.5) * 15 gives
    // 17.5 to 62.5, rows step 20 px down, and odd i drop another 6, so i = 5 lands at (32.5, 302).
    for (int i = 0; i < 12; ++i) {
        const QPointF at(40 + (i % 4 - 1.5) * 15, 276 + (i / 4) * 20 + (i % 2) * 6);
        QPainterPath flame;
        flame.moveTo(at + QPointF(0, 10));
        flame.cubicTo(at + QPointF(-9, 4), at + QPointF(-2, -8), at + QPointF(0, -16));
        flame.cubicTo(at + QPointF(3, -6), at + QPointF(9, 4), at + QPointF(0, 10));
        p.setBrush(QColor(0xf0, 0x8a, 0x2a));
        p.setPen(QPen(QColor(0x9a, 0x3a, 0x10), 0.9));
        p.drawPath(flame);
    }
    // The right tree: a green crown at (240, 300) with five apples, and the serpent climbing its
    // trunk.
    p.setBrush(QColor(0x3f, 0x7a, 0x3c));
    p.setPen(edgePen(1));
    p.drawEllipse(QPointF(240, 300), 40, 38);
    p.setBrush(kRed);
    for (const QPointF &apple : {QPointF(222, 290), QPointF(250, 280), QPointF(236, 310), QPointF(262, 306),
                                 QPointF(216, 312)})
        p.drawEllipse(apple, 5.5, 5.5);
    // The serpent is stroked twice along the same path, dark and wide, then light and narrow.
    QPainterPath serpent;
    serpent.moveTo(240, 400);
    serpent.cubicTo(226, 384, 256, 372, 240, 356);
    serpent.cubicTo(226, 342, 252, 336, 246, 326);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x20, 0x40, 0x18), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(serpent);
    p.setPen(QPen(QColor(0x8a, 0xb8, 0x4a), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(serpent);
}

// Head drawn around c: the headcloth, four stripes across it, the face and two eyes. The stripe
// and eye colours follow the cloth's lightness: a pale cloth gets blue stripes and dark eyes, a
// dark one gold stripes and white eyes.
void sphinxHead(QPainter &p, QPointF c, const QColor &skin, const QColor &cloth)
{
    QPainterPath nemes;
    nemes.moveTo(c + QPointF(-12, -24));
    nemes.cubicTo(c + QPointF(-6, -32), c + QPointF(6, -32), c + QPointF(12, -24));
    nemes.lineTo(c + QPointF(26, 18));
    nemes.lineTo(c + QPointF(-26, 18));
    nemes.closeSubpath();
    p.setPen(edgePen(1));
    p.setBrush(cloth);
    p.drawPath(nemes);
    p.setPen(QPen(cloth.lightness() > 128 ? QColor(0x3a, 0x4a, 0x8a) : QColor(0xd8, 0xb0, 0x56), 2));
    // Stripe i reaches 14 + 3i px to each side at height -10 + 8i, so the stripes widen downward
    // with the cloth.
    for (int i = 0; i < 4; ++i)
        p.drawLine(c + QPointF(-14 - i * 3, -10 + i * 8), c + QPointF(14 + i * 3, -10 + i * 8));
    p.setPen(edgePen(1));
    p.setBrush(skin);
    p.drawEllipse(c + QPointF(0, -2), 10, 14);
    p.setBrush(cloth.lightness() > 128 ? kNight : kWhite);
    p.drawEllipse(c + QPointF(-4, -5), 1.6, 1.2);
    p.drawEllipse(c + QPointF(4, -5), 1.6, 1.2);
}

void chariot(QPainter &p)
{
    // Card 7: city, hills, the canopy on its posts, the chariot box with the winged disc, the
    // wheels, and last the two sphinx heads in front.
    nightSky(p, 7, 12);
    // The city behind.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2c, 0x30, 0x54));
    // Seven blocks 42 px apart and 34 wide, their tops stepping 0, 16 and 32 px up in a repeating
    // cycle.
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF(i * 42, 250 - (i % 3) * 16, 34, 80));
    hills(p, 320, QColor(0x2a, 0x44, 0x2c), 6);
    // Canopy of stars on four posts.
    p.setPen(edgePen(1.2));
    p.setBrush(QColor(0x20, 0x2c, 0x6a));
    // Canopy: an arched band between two quadratic curves, from x 50 to 230 and 20 px deep at its
    // ends.
    QPainterPath canopy;
    canopy.moveTo(50, 130);
    canopy.quadTo(CX, 92, 230, 130);
    canopy.lineTo(230, 150);
    canopy.quadTo(CX, 126, 50, 150);
    canopy.closeSubpath();
    p.drawPath(canopy);
    // Seven stars at x = 72 + 23i, lifted by up to 14 px along a half sine so they follow the
    // canopy's arch; the middle one (i = 3) sits at y 118.
    for (int i = 0; i < 7; ++i)
        drawStar(p, QPointF(72 + i * 23, 132 - std::sin((i + 0.5) / 7 * kPi) * 14), 4.5, 6, 0.45, kPaleGold, kGoldDark);
    p.setBrush(across(0, 10, kSilver));
    p.drawRect(QRectF(58, 146, 7, 100));
    p.drawRect(QRectF(215, 146, 7, 100));
    // The chariot box with the winged disc.
    const QRectF box(46, 240, 188, 92);
    p.setBrush(across(box.left(), box.right(), QColor(0x3a, 0x4a, 0x8a)));
    p.drawRect(box);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(5, 5, -5, -5));
    p.setPen(edgePen(1.2));
    p.setBrush(goldGradient(QRectF(CX - 16, 270, 32, 32)));
    p.setPen(goldPen(1.2));
    p.drawEllipse(QPointF(CX, 284), 14, 14);
    // Wings mirrored by side, each a closed two-curve shape from the disc's edge out to 84 px from
    // the centre; both use one gradient spanning both wings.
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(CX + side * 14, 280);
        wing.cubicTo(CX + side * 40, 262, CX + side * 70, 266, CX + side * 84, 274);
        wing.cubicTo(CX + side * 60, 286, CX + side * 40, 292, CX + side * 14, 290);
        wing.closeSubpath();
        p.setBrush(goldGradient(QRectF(CX - 84, 262, 168, 30)));
        p.drawPath(wing);
    }
    // Wheels.
    for (double x : {40.0, 240.0}) {
        // Each wheel: a dark rim, then eight gold spokes 45 degrees apart ending 2 px inside the
        // rim, then a thin gold rim on top.
        p.setPen(QPen(kGoldDark.darker(140), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(x, 330), 26, 26);
        p.setPen(QPen(kGold, 2));
        for (int s = 0; s < 8; ++s) {
            const double a = s * kPi / 4;
            p.drawLine(QPointF(x, 330), QPointF(x + 24 * std::cos(a), 330 + 24 * std::sin(a)));
        }
        p.drawEllipse(QPointF(x, 330), 26, 26);
    }
    // The two sphinxes, dark and light.
    for (int side : {-1, 1}) {
        // Each head gets its own origin and a 1.45 scale, so sphinxHead's sizes grow by that
        // factor; the dark sphinx goes on the left and the light one on the right.
        p.save();
        p.translate(CX + side * 58, 388);
        p.scale(1.45, 1.45);
        if (side < 0)
            sphinxHead(p, QPointF(0, 0), QColor(0x3a, 0x34, 0x36), QColor(0x26, 0x24, 0x2a));
        else
            sphinxHead(p, QPointF(0, 0), QColor(0xf0, 0xe4, 0xcc), QColor(0xf4, 0xf0, 0xe6));
        p.restore();
    }
}

void strength(QPainter &p)
{
    // Card 8: sky, hills, the infinity sign, then the lion's mane, head and face, and the garland
    // of roses in front.
    sky(p, 8, QColor(0x1c, 0x2a, 0x58), QColor(0xe0, 0xb0, 0x64), 12);
    hills(p, 400, QColor(0x3a, 0x6a, 0x34), 10);
    drawInfinity(p, QPointF(CX, 100), 96, 6, kGold);
    const QPointF c(CX, 262);
    // The mane, in flames of gold.
    for (int ring = 0; ring < 2; ++ring) {
        // Two rings of 18 locks each, 20 degrees apart; the second ring is turned a further 10
        // degrees, so its locks fill the gaps. Ring 0 reaches radius 96, ring 1 only 78, and ring
        // 1 is drawn later, on top.
        const int n = 18;
        for (int i = 0; i < n; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 360.0 / n + ring * 10);
            QPainterPath lock;
            // Each lock starts 13 px to either side at radius 40 and curls to a tip at r1. It is
            // drawn pointing up and turned into place by the rotation.
            const double r0 = 40, r1 = ring == 0 ? 96 : 78;
            lock.moveTo(-13, -r0);
            lock.cubicTo(-18, -r1 * 0.8, 4, -r1 * 0.85, 2, -r1);
            lock.cubicTo(12, -r1 * 0.75, 12, -r0 * 1.2, 13, -r0);
            lock.closeSubpath();
            p.setBrush(ring == 0 ? QColor(0xb0, 0x6a, 0x22) : QColor(0xd8, 0x92, 0x34));
            p.setPen(QPen(QColor(0x6a, 0x36, 0x10), 1));
            p.drawPath(lock);
            p.restore();
        }
    }
    // Ears, face, muzzle.
    p.setPen(QPen(QColor(0x6a, 0x40, 0x14), 1.4));
    p.setBrush(QColor(0xe8, 0xb4, 0x5c));
    p.drawEllipse(c + QPointF(-38, -40), 12, 12);
    p.drawEllipse(c + QPointF(38, -40), 12, 12);
    // The face gradient's centre is offset up and to the left, so the head is lit from there.
    QRadialGradient face(c + QPointF(-10, -14), 70);
    face.setColorAt(0, QColor(0xf8, 0xd8, 0x8a));
    face.setColorAt(1, QColor(0xd0, 0x94, 0x40));
    p.setBrush(face);
    QPainterPath head;
    head.moveTo(c + QPointF(0, -52));
    head.cubicTo(c + QPointF(44, -52), c + QPointF(50, 10), c + QPointF(26, 40));
    head.cubicTo(c + QPointF(14, 56), c + QPointF(-14, 56), c + QPointF(-26, 40));
    head.cubicTo(c + QPointF(-50, 10), c + QPointF(-44, -52), c + QPointF(0, -52));
    p.drawPath(head);
    p.setBrush(QColor(0xfa, 0xe6, 0xb4));
    // Muzzle pads, then the nose triangle and the line below it, then green eyes with black
    // pupils.
    p.drawEllipse(c + QPointF(-11, 26), 14, 11);
    p.drawEllipse(c + QPointF(11, 26), 14, 11);
    p.setBrush(QColor(0x4a, 0x28, 0x18));
    QPainterPath nose;
    nose.moveTo(c + QPointF(-10, 10));
    nose.lineTo(c + QPointF(10, 10));
    nose.lineTo(c + QPointF(0, 20));
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(QPen(QColor(0x4a, 0x28, 0x18), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, 20), c + QPointF(0, 30));
    p.setBrush(QColor(0x3a, 0x6a, 0x2a));
    p.drawEllipse(c + QPointF(-17, -10), 6, 4);
    p.drawEllipse(c + QPointF(17, -10), 6, 4);
    p.setBrush(Qt::black);
    p.drawEllipse(c + QPointF(-17, -10), 2, 3);
    p.drawEllipse(c + QPointF(17, -10), 2, 3);
    // The garland of roses that tames him.
    for (int i = 0; i < 7; ++i) {
        // Seven roses on a half-ellipse below the face, at angles from 200 to about 340 degrees,
        // with x = cx - 84 cos a and y = cy + 70 - 26 sin a. At 200 degrees a rose sits at about
        // (218.9, 340.9) and near 270 at (140, 358), so the garland sags in the middle.
        const double a = (200 + i * 23.3) * kPi / 180;
        drawRose(p, QPointF(c.x() + 84 * std::cos(a) * -1, c.y() + 70 + 26 * std::sin(a) * -1), 10, kRed,
                 kPaleGold);
    }
}

void hermit(QPainter &p)
{
    // Card 9: a dark sky with 40 stars, the peak, the staff, then the lantern with its rays, body
    // and star, drawn last.
    sky(p, 9, QColor(0x0c, 0x10, 0x28), QColor(0x3a, 0x42, 0x6a), 40);
    // The snowy peak he stands on.
    QPainterPath peak;
    // Closed polygon for the mountain top, its bottom on the lower edge of the emblem space.
    peak.moveTo(0, 440);
    peak.lineTo(0, 380);
    peak.lineTo(110, 330);
    peak.lineTo(150, 344);
    peak.lineTo(280, 300);
    peak.lineTo(280, 440);
    peak.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xd0, 0xe0));
    p.drawPath(peak);
    p.setBrush(QColor(0x5a, 0x62, 0x80));
    // Shadow: the peak moved down 22 px and intersected with itself, which fills the peak except
    // for a band about 22 px tall under its ridge, leaving a snowy rim.
    p.drawPath(peak.translated(0, 22).intersected(peak));
    // His staff.
    p.setPen(edgePen(1.2));
    p.setBrush(across(0, 10, QColor(0x9a, 0x6a, 0x3a)));
    QPainterPath staff;
    // The staff runs from (196, 350) up to (126, 112) and hooks over to (100, 96); it is stroked
    // dark and wide, then lighter and narrower.
    staff.moveTo(196, 350);
    staff.lineTo(126, 112);
    staff.quadTo(118, 86, 100, 96);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(staff);
    p.setPen(QPen(QColor(0x9a, 0x6a, 0x3a), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(staff);
    // The lantern with the six-pointed star of wisdom.
    const QPointF lamp(100, 190);
    glow(p, lamp, 110, QColor(255, 224, 140, 120));
    // 24 rays every 15 degrees from radius 42 outward, the odd ones ending at 70 and the even ones
    // at 95, drawn before the lantern so it covers their inner ends.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(lamp);
        p.rotate(i * 15);
        p.setPen(QPen(QColor(255, 230, 160, 70), 1.2));
        p.drawLine(QPointF(0, -42), QPointF(0, -(i % 2 ? 70 : 95)));
        p.restore();
    }
    // The wire runs from 46 to 92 px above the lamp centre; its lower end is hidden under the
    // roof, which is drawn next and peaks at 50.
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 2));
    p.drawLine(lamp + QPointF(0, -46), lamp + QPointF(0, -92));
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(lamp.x() - 22, lamp.y() - 50, 44, 12)));
    QPainterPath roof;
    roof.moveTo(lamp + QPointF(-24, -34));
    roof.lineTo(lamp + QPointF(0, -50));
    roof.lineTo(lamp + QPointF(24, -34));
    roof.closeSubpath();
    p.drawPath(roof);
    // The lit glass: a pale rectangle from 34 above to 28 below the lamp centre, framed by the
    // roof, the base and two gold side bars.
    p.setBrush(QColor(255, 244, 200));
    p.drawRect(QRectF(lamp.x() - 20, lamp.y() - 34, 40, 62));
    p.setBrush(goldGradient(QRectF(lamp.x() - 24, lamp.y() + 28, 48, 8)));
    p.drawRect(QRectF(lamp.x() - 24, lamp.y() + 28, 48, 8));
    p.setPen(QPen(kGoldDark, 2));
    p.drawLine(lamp + QPointF(-20, -34), lamp + QPointF(-20, 28));
    p.drawLine(lamp + QPointF(20, -34), lamp + QPointF(20, 28));
    // Six-pointed star of outer radius 15 and inner radius 15 * 0.58 = 8.7, a little above the
    // lamp's centre.
    QPainterPath star6 = starPath(lamp + QPointF(0, -3), 15, 0.58, 6);
    p.setBrush(QColor(0xff, 0xd8, 0x50));
    p.setPen(QPen(QColor(0xc0, 0x80, 0x10), 1));
    p.drawPath(star6);
}

void wheel(QPainter &p)
{
    // Card 10: four clouds in the corners, then the wheel built from the outside in, each smaller
    // disc covering the middle of the one before.
    sky(p, 10, QColor(0x1a, 0x3a, 0x6a), QColor(0x8a, 0xaa, 0xcc), 6);
    for (const QPointF &c : {QPointF(42, 96), QPointF(238, 96), QPointF(44, 400), QPointF(236, 404)})
        drawCloud(p, c, 92, QColor(0xe2, 0xe6, 0xee));
    // Ring bands: 92 to 112 holds the letters, 56 to 92 the signs, and a 16 px hub sits in the
    // middle.
    const QPointF c(CX, 250);
    // Outer ring with the letters.
    p.setPen(goldPen(2));
    p.setBrush(QColor(0xd8, 0x7a, 0x3a));
    p.drawEllipse(c, 112, 112);
    p.setBrush(QColor(0xf0, 0xb0, 0x5a));
    p.drawEllipse(c, 92, 92);
    p.setBrush(QColor(0xe8, 0x92, 0x44));
    p.drawEllipse(c, 56, 56);
    p.setBrush(goldGradient(QRectF(c.x() - 18, c.y() - 18, 36, 36)));
    p.drawEllipse(c, 16, 16);
    p.setPen(QPen(kGoldDark.darker(140), 3.2, Qt::SolidLine, Qt::RoundCap));
    // Eight spokes from the hub to radius 92, turned 22.5 degrees off the axes, so they pass
    // between the signs at the diagonals.
    for (int s = 0; s < 8; ++s) {
        const double a = s * kPi / 4 + kPi / 8;
        p.drawLine(QPointF(c.x() + 16 * std::cos(a), c.y() + 16 * std::sin(a)),
                   QPointF(c.x() + 92 * std::cos(a), c.y() + 92 * std::sin(a)));
    }
    p.setFont(titleFont(26));
    p.setPen(kNight);
    const char *letters[] = {"T", "A", "R", "O"};
    for (int i = 0; i < 4; ++i) {
        // Letters run clockwise from the top on radius 102, the middle of the outer band: i = 0 at
        // -90 degrees (top), then right, bottom and left. With y growing downward, increasing
        // angles turn clockwise on screen.
        const double a = -kPi / 2 + i * kPi / 2;
        const QPointF at(c.x() + 102 * std::cos(a), c.y() + 102 * std::sin(a));
        p.drawText(QRectF(at.x() - 14, at.y() - 14, 28, 28), Qt::AlignCenter, QLatin1String(letters[i]));
    }
    // Sign characters in the symbol font at the four diagonals, on radius 74, the middle of the
    // second band.
    p.setFont(symbolFont(20));
    const char16_t *signs[] = {u"\u263F", u"\u2641", u"\u2652", u"\u2609"};
    for (int i = 0; i < 4; ++i) {
        const double a = -kPi / 4 + i * kPi / 2;
        const QPointF at(c.x() + 74 * std::cos(a), c.y() + 74 * std::sin(a));
        p.drawText(QRectF(at.x() - 14, at.y() - 14, 28, 28), Qt::AlignCenter, QString::fromUtf16(signs[i]));
    }
    // Small studs on the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(kPaleGold);
    // 24 stud positions 15 degrees apart, starting at the top. Every sixth one (0, 6, 12, 18)
    // falls on a letter and is skipped, leaving 20 studs.
    for (int s = 0; s < 24; ++s) {
        if (s % 6 == 0)
            continue;
        const double a = -kPi / 2 + s * kPi / 12;
        p.drawEllipse(QPointF(c.x() + 102 * std::cos(a), c.y() + 102 * std::sin(a)), 2.2, 2.2);
    }
}

void justice(QPainter &p)
{
    // Card 11: the curtain, its folds and the two stone pillars, then the upright sword and the
    // balance hanging from it.
    nightSky(p, 11, 14);
    // Purple curtain between grey pillars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x2a, 0x6a));
    p.drawRect(QRectF(40, 110, 200, 330));
    // Fold lines every 18 px from x 52 to 232 (eleven lines), each leaning 4 px to the right by
    // the bottom.
    p.setPen(QPen(QColor(0x3a, 0x16, 0x48), 2));
    for (int x = 52; x < 240; x += 18)
        p.drawLine(QPointF(x, 112), QPointF(x + 4, 440));
    // Pillars from 100 down to the bottom edge, over the curtain's side edges.
    pillar(p, 30, 100, 440, 30, kStone, QString());
    pillar(p, 250, 100, 440, 30, kStone, QString());
    // The upright sword.
    p.save();
    p.translate(CX, 250);
    SuitSymbols::drawSword(p, 330, 0.3);
    p.restore();
    // The balance hung from the sword.
    const double beamY = 180;
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(40, beamY - 4, 200, 8)));
    p.drawRoundedRect(QRectF(56, beamY - 3.5, 168, 7), 3, 3);
    p.drawEllipse(QPointF(CX, beamY), 7, 7);
    // Pans at x 64 and 216, each hung by three strings to 86 px below the beam. The bowl's
    // quadratic curve, with its control point 120 below, dips at its middle to 0.25 * 86 + 0.5 *
    // 120 + 0.25 * 86 = 103 below the beam.
    for (double x : {64.0, 216.0}) {
        p.setPen(QPen(kGold, 1.2));
        p.drawLine(QPointF(x, beamY), QPointF(x - 26, beamY + 86));
        p.drawLine(QPointF(x, beamY), QPointF(x + 26, beamY + 86));
        p.drawLine(QPointF(x, beamY), QPointF(x, beamY + 86));
        QPainterPath pan;
        pan.moveTo(x - 32, beamY + 86);
        pan.quadTo(x, beamY + 120, x + 32, beamY + 86);
        pan.closeSubpath();
        p.setPen(goldPen(1.4));
        p.setBrush(goldGradient(QRectF(x - 32, beamY + 86, 64, 20)));
        p.drawPath(pan);
    }
}

void hangedMan(QPainter &p)
{
    // Card 12: hills, the tau cross with its leaves, then the figure from the foot down: rope,
    // legs, tunic, arms, and last the head with its halo.
    nightSky(p, 12, 20);
    hills(p, 420, QColor(0x2a, 0x44, 0x2a), 6);
    // The living tau cross.
    const QColor wood(0x7a, 0x52, 0x2c);
    p.setPen(edgePen(1.2));
    p.setBrush(across(CX - 13, CX + 13, wood));
    // Trunk 26 px wide from 92 to the bottom edge; the crossbar spans x 30 to 250.
    p.drawRect(QRectF(CX - 13, 92, 26, 348));
    p.setBrush(across(0, 20, wood.lighter(110)));
    p.drawRoundedRect(QRectF(30, 78, 220, 22), 6, 6);
    // Six leaf pairs along the crossbar's top, each two small ellipses set up-left and up-right of
    // its point.
    for (const QPointF &at : {QPointF(44, 76), QPointF(92, 76), QPointF(196, 76), QPointF(240, 74), QPointF(70, 78),
                               QPointF(218, 80)}) {
        p.setBrush(QColor(0x5f, 0x9a, 0x4a));
        p.setPen(QPen(QColor(0x2a, 0x48, 0x18), 0.8));
        p.drawEllipse(at + QPointF(-6, -4), 7, 3.5);
        p.drawEllipse(at + QPointF(6, -6), 7, 3.5);
    }
    // The rope and the man hanging head down, calm, his legs crossed in a four.
    p.setPen(QPen(QColor(0xc8, 0xb0, 0x80), 3));
    // Rope from the crossbar's underside down to the foot near y 124.
    p.drawLine(QPointF(CX, 100), QPointF(CX, 130));
    const QColor hose(0xb8, 0x3a, 0x2e);
    p.setPen(edgePen(1.3));
    p.setBrush(hose);
    // The straight leg hangs from the rope at 128 down to the hip at 236, widening from 14 to 18
    // px.
    QPainterPath straight;
    straight.moveTo(CX - 7, 128);
    straight.lineTo(CX + 7, 128);
    straight.lineTo(CX + 9, 236);
    straight.lineTo(CX - 9, 236);
    straight.closeSubpath();
    p.drawPath(straight);
    // The bent leg: the thigh runs out to the right and up to about (CX + 62, 194), and the shin
    // comes back to near the straight leg at about y 170, forming the figure four.
    QPainterPath bent;
    bent.moveTo(CX + 4, 230);
    bent.lineTo(CX + 58, 188);
    bent.lineTo(CX + 66, 200);
    bent.lineTo(CX + 12, 242);
    bent.closeSubpath();
    p.drawPath(bent);
    QPainterPath shin;
    shin.moveTo(CX + 54, 190);
    shin.lineTo(CX + 8, 164);
    shin.lineTo(CX + 4, 176);
    shin.lineTo(CX + 58, 204);
    shin.closeSubpath();
    p.drawPath(shin);
    // The foot at the rope's end is drawn after the legs, so it covers their top.
    p.setBrush(QColor(0xe0, 0xa8, 0x4a));
    p.drawEllipse(QPointF(CX, 124), 10, 6);
    // Tunic.
    QPainterPath tunic;
    // Tunic below the hip, from 236 to 332, widening to 60 px; a gold line marks the belt 10 px
    // down.
    tunic.moveTo(CX - 20, 236);
    tunic.lineTo(CX + 20, 236);
    tunic.quadTo(CX + 34, 290, CX + 30, 332);
    tunic.lineTo(CX - 30, 332);
    tunic.quadTo(CX - 34, 290, CX - 20, 236);
    tunic.closeSubpath();
    p.setBrush(across(CX - 30, CX + 30, kBlue));
    p.drawPath(tunic);
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(CX - 21, 246), QPointF(CX + 21, 246));
    // Arms folded behind the back.
    p.setPen(edgePen(1.3));
    p.setBrush(kBlue.darker(115));
    QPainterPath arms;
    arms.moveTo(CX - 24, 322);
    arms.lineTo(CX - 52, 290);
    arms.lineTo(CX - 30, 262);
    arms.lineTo(CX - 24, 280);
    arms.closeSubpath();
    p.drawPath(arms);
    // Mirror across x = CX: x becomes 2 * CX - x, so the left arm's point at CX - 52 becomes CX +
    // 52 for the right arm.
    QTransform mirror;
    mirror.translate(2 * CX, 0);
    mirror.scale(-1, 1);
    p.drawPath(mirror.map(arms));
    // Head with its halo of insight.
    glow(p, QPointF(CX, 352), 46, QColor(255, 220, 120, 200));
    drawSun(p, QPointF(CX, 352), 22, 16, QColor(0xf6, 0xd2, 0x5a), QColor(0xf8, 0xe0, 0x8a));
    p.setPen(edgePen(1.2));
    p.setBrush(QColor(0xf0, 0xd0, 0xaa));
    p.drawEllipse(QPointF(CX, 350), 15, 17);
    p.setBrush(QColor(0xd8, 0xb8, 0x5a));
    QPainterPath hair;
    hair.moveTo(CX - 15, 352);
    hair.quadTo(CX, 386, CX + 15, 352);
    hair.quadTo(CX, 364, CX - 15, 352);
    p.drawPath(hair);
}

void death(QPainter &p)
{
    // Card 13: the sun, the towers and the river first, then the banner on its pole with the white
    // rose.
    sky(p, 13, QColor(0x14, 0x16, 0x22), QColor(0xb8, 0x6a, 0x4a), 8);
    // The sun rising between two towers beyond the river.
    drawSun(p, QPointF(CX, 372), 30, 14, QColor(0xf4, 0xc0, 0x50), QColor(0xf0, 0xa0, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x30));
    p.drawRect(QRectF(60, 320, 30, 60));
    p.drawRect(QRectF(190, 320, 30, 60));
    // Three merlons, 8 px wide at 11 px spacing, on top of each tower.
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(60 + i * 11, 312, 8, 10));
        p.drawRect(QRectF(190 + i * 11, 312, 8, 10));
    }
    // The river runs from 376 to the bottom and covers most of the lower half of the sun centred
    // at 372, so the sun appears to be rising.
    p.setBrush(QColor(0x1a, 0x1e, 0x2c));
    p.drawRect(QRectF(0, 376, W, 64));
    p.setPen(QPen(QColor(0x5a, 0x6a, 0x8a), 1.2));
    // Six ripple strokes, 30 px long and 37 px apart, alternating between y 392 and 406.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(40 + i * 37, 392 + (i % 2) * 14), QPointF(70 + i * 37, 392 + (i % 2) * 14));
    // The banner: a white rose on black.
    p.setPen(edgePen(1.4));
    // Pole at x 52 to 60, from 70 down to 360, topped by a gold knob at (56, 66).
    p.setBrush(across(0, 8, QColor(0x8a, 0x6a, 0x44)));
    p.drawRect(QRectF(52, 70, 8, 290));
    p.setBrush(goldGradient(QRectF(48, 60, 16, 16)));
    p.drawEllipse(QPointF(56, 66), 7, 7);
    // The banner runs from the pole's right side to x 236, wavy at top and bottom, with a diagonal
    // dark gradient and a gold edge; the rose of radius 52 sits near its middle.
    QPainterPath banner;
    banner.moveTo(60, 84);
    banner.cubicTo(120, 78, 180, 94, 236, 84);
    banner.lineTo(236, 260);
    banner.cubicTo(200, 270, 150, 250, 60, 262);
    banner.closeSubpath();
    QLinearGradient black(60, 80, 236, 260);
    black.setColorAt(0, QColor(0x2a, 0x2a, 0x30));
    black.setColorAt(1, QColor(0x0c, 0x0c, 0x10));
    p.setBrush(black);
    p.setPen(QPen(kGold, 2));
    p.drawPath(banner);
    drawRose(p, QPointF(150, 172), 52, QColor(0xf4, 0xf0, 0xe6), QColor(0xe0, 0xb8, 0x40));
}

void temperance(QPainter &p)
{
    // Card 14: the mountains and the light over them, the ground and pool, the sign in the square,
    // the two cups, the stream, then the irises.
    sky(p, 14, QColor(0x1c, 0x34, 0x6a), QColor(0xe8, 0xc0, 0x7a), 10);
    // A path to the crowned light over the mountains.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6a, 0x6a, 0x8a));
    // The mountain outline is left open; drawPath fills it as if it were closed back to its start
    // at (150, 330).
    QPainterPath mounts;
    mounts.moveTo(150, 330);
    mounts.lineTo(200, 290);
    mounts.lineTo(236, 316);
    mounts.lineTo(280, 300);
    mounts.lineTo(280, 340);
    mounts.lineTo(150, 340);
    p.drawPath(mounts);
    // Drawn after the mountains, so the light lies over their ridge.
    glow(p, QPointF(220, 290), 30, QColor(255, 230, 150, 200));
    hills(p, 340, QColor(0x3a, 0x6a, 0x3c), 4);
    p.setBrush(QColor(0x3a, 0x6a, 0xa8));
    p.drawEllipse(QPointF(70, 410), 80, 26);
    // The sign on the angel's breast: a triangle within a square.
    const QRectF square(CX - 28, 80, 56, 56);
    p.setPen(QPen(kGold, 3));
    p.setBrush(kWhite);
    p.drawRect(square);
    QPainterPath triangle;
    triangle.moveTo(square.center().x(), square.top() + 8);
    triangle.lineTo(square.right() - 8, square.bottom() - 10);
    triangle.lineTo(square.left() + 8, square.bottom() - 10);
    triangle.closeSubpath();
    p.setBrush(QColor(0xe8, 0x9a, 0x3a));
    p.drawPath(triangle);
    // Two cups, the water flowing between them.
    p.save();
    // The upper cup is turned -28 degrees, tipped to pour, at (84, 208); the lower one stands
    // upright at (196, 316).
    p.translate(84, 208);
    p.rotate(-28);
    SuitSymbols::drawCup(p, 80);
    p.restore();
    p.save();
    p.translate(196, 316);
    SuitSymbols::drawCup(p, 80);
    p.restore();
    // The stream runs from near the upper cup at (100, 182) down to (196, 284), 32 px above the
    // lower cup's origin, and is drawn after both cups so it lies over them; it is stroked wide
    // and dark, then narrow and light.
    QPainterPath stream;
    stream.moveTo(100, 182);
    stream.cubicTo(160, 180, 196, 220, 196, 284);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2a, 0x60, 0xa8), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stream);
    p.setPen(QPen(QColor(0xb8, 0xe0, 0xf8), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stream);
    // Irises by the water.
    for (const QPointF &at : {QPointF(30, 388), QPointF(56, 376)}) {
        // Each iris: a 50 px stem down from its flower, then two side petals and one upright
        // petal.
        p.setPen(QPen(QColor(0x3a, 0x6a, 0x2a), 2));
        p.drawLine(at, at + QPointF(0, 50));
        p.setPen(QPen(QColor(0x6a, 0x3a, 0x10), 0.8));
        p.setBrush(QColor(0xf0, 0xc8, 0x30));
        p.drawEllipse(at + QPointF(-7, 0), 7, 4);
        p.drawEllipse(at + QPointF(7, 0), 7, 4);
        p.drawEllipse(at + QPointF(0, -6), 4, 8);
    }
}

void devil(QPainter &p)
{
    // Card 15: a sky with a star count of 0, a red glow, the wings, the reversed pentagram, the
    // altar with its chains, then the lowered torch.
    sky(p, 15, QColor(0x08, 0x06, 0x0c), QColor(0x4a, 0x12, 0x12), 0);
    glow(p, QPointF(CX, 240), 150, QColor(200, 40, 20, 70));
    // Bat wings.
    for (int side : {-1, 1}) {
        // Each wing runs from the body at CX ± 20 out to a tip 132 px from the centre; the three
        // quadratic curves back in give the scalloped lower edge.
        QPainterPath wing;
        wing.moveTo(CX + side * 20, 150);
        wing.cubicTo(CX + side * 60, 90, CX + side * 110, 100, CX + side * 132, 96);
        wing.quadTo(CX + side * 118, 130, CX + side * 126, 168);
        wing.quadTo(CX + side * 100, 150, CX + side * 92, 186);
        wing.quadTo(CX + side * 70, 168, CX + side * 58, 206);
        wing.quadTo(CX + side * 40, 190, CX + side * 20, 210);
        wing.closeSubpath();
        p.setPen(QPen(QColor(0x6a, 0x2a, 0x20), 1.4));
        p.setBrush(QColor(0x2a, 0x14, 0x16));
        p.drawPath(wing);
        p.setPen(QPen(QColor(0x6a, 0x2a, 0x20), 1));
        // Ribs run from one point near the body to three of the wing's own corner points, given as
        // offsets from CX and mirrored by side.
        for (const QPointF &rib : {QPointF(132, 96), QPointF(92, 186), QPointF(58, 206)})
            p.drawLine(QPointF(CX + side * 20, 160), QPointF(CX + side * rib.x(), rib.y()));
    }
    // The reversed pentagram.
    p.save();
    // The star's frame is turned 180 degrees about (CX, 150), so the point that starts at the top
    // (-90 degrees) ends up pointing down.
    p.translate(CX, 150);
    p.rotate(180);
    QPointF pts[5];
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        pts[i] = QPointF(44 * std::cos(a), 44 * std::sin(a));
    }
    QPainterPath star;
    star.moveTo(pts[0]);
    // Joining every second point, 0, 2, 4, 1, 3 and back to 0, draws the five-pointed star in one
    // stroke; the miter join keeps its points sharp.
    for (int i = 1; i <= 5; ++i)
        star.lineTo(pts[(i * 2) % 5]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xe0, 0x8a, 0x3a), 4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(star);
    p.setPen(QPen(QColor(0xe0, 0x8a, 0x3a), 2));
    p.drawEllipse(QPointF(0, 0), 48, 48);
    p.restore();
    // The half-cube altar with its ring and chains.
    const QRectF altar(90, 258, 100, 70);
    p.setPen(edgePen(1.4));
    p.setBrush(across(altar.left(), altar.right(), QColor(0x3a, 0x34, 0x3a)));
    p.drawRect(altar);
    p.setBrush(QColor(0x4a, 0x44, 0x4a));
    p.drawRect(QRectF(84, 248, 112, 12));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSilver, 3));
    p.drawEllipse(QPointF(CX, 292), 10, 10);
    for (int side : {-1, 1}) {
        QPainterPath chain;
        // Each chain is a quadratic curve from beside the ring to a point beside an end ring at CX
        // ± 78, y 398.
        chain.moveTo(CX + side * 8, 298);
        chain.quadTo(CX + side * 40, 370, CX + side * 74, 392);
        // Links every 9 px of arc length: percentAtLength turns the distance into a fraction of
        // the path and pointAtPercent gives the point there, so the links stay evenly spaced along
        // the curve. Link height alternates between 2.5 and 4 px by link index.
        const qreal len = chain.length();
        for (qreal d = 0; d < len; d += 9) {
            const QPointF at = chain.pointAtPercent(chain.percentAtLength(d));
            p.setPen(QPen(kSilver, 2));
            p.drawEllipse(at, 4, 2.5 + (int(d / 9) % 2) * 1.5);
        }
        p.setPen(QPen(kSilver, 3.2));
        p.drawEllipse(QPointF(CX + side * 78, 398), 9, 9);
    }
    // The torch turned down.
    p.setPen(edgePen(1.2));
    p.setBrush(across(0, 8, QColor(0x6a, 0x4a, 0x30)));
    p.save();
    // The torch is turned 160 degrees, so its local upward axis points down and a little to the
    // right; the flame tip at (0, -104) ends near (271.6, 397.7).
    p.translate(236, 300);
    p.rotate(160);
    p.drawRect(QRectF(-4, -60, 8, 60));
    QPainterPath flame;
    flame.moveTo(0, -58);
    flame.cubicTo(-16, -70, -6, -90, 0, -104);
    flame.cubicTo(8, -88, 16, -72, 0, -58);
    p.setBrush(QColor(0xf0, 0x7a, 0x20));
    p.setPen(QPen(QColor(0xa0, 0x30, 0x10), 1));
    p.drawPath(flame);
    p.restore();
}

void tower(QPainter &p)
{
    // Card 16: a dark sky with four stars and storm clouds, the rock and tower with bricks and
    // battlements, the fire windows, the falling crown, the lightning with its glow, and last the
    // falling flames.
    sky(p, 16, QColor(0x0a, 0x0a, 0x14), QColor(0x3a, 0x2a, 0x3a), 4);
    for (const QPointF &c : {QPointF(40, 120), QPointF(250, 150), QPointF(60, 330), QPointF(230, 360)})
        drawCloud(p, c, 90, QColor(0x4a, 0x48, 0x56));
    // The rock and the tower.
    QPainterPath rock;
    rock.moveTo(40, 440);
    rock.cubicTo(70, 380, 90, 370, 100, 360);
    rock.lineTo(184, 360);
    rock.cubicTo(200, 372, 220, 390, 240, 440);
    rock.closeSubpath();
    p.setPen(edgePen(1.2));
    p.setBrush(QColor(0x5a, 0x50, 0x4a));
    p.drawPath(rock);
    // Tower body 72 by 192; its bottom at 362 sinks 2 px into the rock's flat top at y 360.
    const QRectF body(106, 170, 72, 192);
    p.setBrush(across(body.left(), body.right(), QColor(0xa8, 0xa0, 0x94)));
    p.drawRect(body);
    p.setPen(QPen(QColor(0x6a, 0x64, 0x5a), 1));
    // Brick courses every 12 px. The vertical joints shift 12 px on alternate courses by the
    // parity of y / 12: y = 182 gives 15, odd, so the joints start at 118, and y = 194 gives 16,
    // even, starting at 106. Joints are 24 px apart.
    for (double y = body.top() + 12; y < body.bottom(); y += 12) {
        p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
        for (double x = body.left() + ((int(y) / 12) % 2 ? 12 : 0); x < body.right(); x += 24)
            p.drawLine(QPointF(x, y - 12), QPointF(x, y));
    }
    // Battlements.
    p.setPen(edgePen(1.2));
    p.setBrush(across(body.left(), body.right(), QColor(0xa8, 0xa0, 0x94)));
    // Four merlons, 14 wide and 21 apart, starting at x 102; their bottoms overlap the body's top
    // by 2 px.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(body.left() - 4 + i * 21, body.top() - 14, 14, 16));
    // Windows with fire.
    for (const QPointF &w : {QPointF(CX - 18, 220), QPointF(CX + 18, 260), QPointF(CX - 10, 310)}) {
        p.setBrush(QColor(0xf0, 0x8a, 0x20));
        p.drawRoundedRect(QRectF(w.x() - 7, w.y() - 12, 14, 24), 6, 6);
    }
    // The crown thrown off, and the lightning.
    p.save();
    // The crown is turned 34 degrees and set to the upper right of the tower.
    p.translate(216, 128);
    p.rotate(34);
    drawClosedCrown(p, QPointF(0, 0), 58, kRed);
    p.restore();
    // The bolt is a closed zigzag from the top-left corner down to (150, 160), near the tower's
    // top; the glow behind it is drawn first.
    QPainterPath bolt;
    bolt.moveTo(6, 40);
    bolt.lineTo(82, 104);
    bolt.lineTo(64, 112);
    bolt.lineTo(150, 160);
    bolt.lineTo(94, 128);
    bolt.lineTo(110, 120);
    bolt.lineTo(18, 40);
    bolt.closeSubpath();
    glow(p, QPointF(96, 118), 90, QColor(255, 240, 160, 110));
    p.setPen(QPen(QColor(0xc0, 0x80, 0x10), 1.4));
    p.setBrush(QColor(0xff, 0xe6, 0x6a));
    p.drawPath(bolt);
    // Falling flames.
    QRandomGenerator random(16);
    for (int i = 0; i < 14; ++i) {
        const QPointF at(20 + random.bounded(240.0), 110 + random.bounded(250.0));
        if (at.x() > 96 && at.x() < 188 && at.y() > 150)
            continue;
        QPainterPath drop;
        drop.moveTo(at + QPointF(0, -8));
        drop.cubicTo(at + QPointF(6, 0), at + QPointF(4, 6), at);
        drop.cubicTo(at + QPointF(-4, 6), at + QPointF(-6, 0), at + QPointF(0, -8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf8, 0xc0, 0x40));
        p.drawPath(drop);
    }
}

void starCard(QPainter &p)
{
    // Card 17: 50 stars, hills, the pool, the two jugs pouring, then the great star and seven
    // smaller ones.
    sky(p, 17, QColor(0x0c, 0x1a, 0x44), QColor(0x4a, 0x6a, 0xa0), 50);
    hills(p, 380, QColor(0x2f, 0x52, 0x36), 10, 1.2);
    // The pool and the water poured into it and onto the land.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x5a, 0x9a));
    // The pool is centred at x 150, 10 px right of CX, with two faint ripple rings.
    p.drawEllipse(QPointF(150, 420), 120, 30);
    p.setPen(QPen(QColor(0xb0, 0xd8, 0xf0, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(150, 418), 40, 8);
    p.drawEllipse(QPointF(150, 418), 64, 14);
    for (int side : {-1, 1}) {
        // Jugs at x 78 and 202; each pours a curve that runs toward the middle and down to y 412,
        // into the pool.
        const QPointF jug(CX + side * 62, 330);
        QPainterPath pour;
        pour.moveTo(jug + QPointF(side * -8, -4));
        pour.cubicTo(jug + QPointF(side * -30, 10), jug + QPointF(side * -36, 40), jug + QPointF(side * -40, 82));
        p.setPen(QPen(QColor(0x9c, 0xcc, 0xee), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(pour);
        p.save();
        p.translate(jug);
        // Each jug is tilted by 40 degrees, the direction mirrored by side.
        p.rotate(side * 40);
        QPainterPath amphora;
        amphora.moveTo(-7, -26);
        amphora.lineTo(7, -26);
        amphora.lineTo(5, -16);
        amphora.cubicTo(22, -8, 20, 16, 7, 24);
        amphora.lineTo(-7, 24);
        amphora.cubicTo(-20, 16, -22, -8, -5, -16);
        amphora.closeSubpath();
        p.setPen(edgePen(1.2));
        QLinearGradient clay(-18, 0, 18, 0);
        clay.setColorAt(0, QColor(0x8a, 0x4a, 0x2a));
        clay.setColorAt(0.4, QColor(0xe0, 0x9a, 0x62));
        clay.setColorAt(1, QColor(0x7a, 0x3a, 0x1e));
        p.setBrush(clay);
        p.drawPath(amphora);
        p.setBrush(Qt::NoBrush);
        // Handle arc: Qt arc angles are in sixteenths of a degree, counted counter-clockwise from
        // three o'clock, so a start of -90 * 16 with a span of 180 * 16 draws the right half of
        // the ellipse.
        p.drawArc(QRectF(10, -20, 14, 20), -90 * 16, 180 * 16);
        p.setPen(QPen(QColor(0x5a, 0x2a, 0x10), 1));
        p.drawLine(QPointF(-15, 2), QPointF(15, 2));
        p.restore();
    }
    // The great star and the seven around it.
    glow(p, QPointF(CX, 168), 110, QColor(255, 240, 170, 110));
    // The great star is two eight-pointed stars, radius 70 and a paler 40 on top, both with an
    // inner ratio of 0.42.
    drawStar(p, QPointF(CX, 168), 70, 8, 0.42, QColor(0xfa, 0xd8, 0x52), QColor(0xb0, 0x80, 0x10));
    drawStar(p, QPointF(CX, 168), 40, 8, 0.42, QColor(0xfe, 0xf2, 0xb0), QColor(0xb0, 0x80, 0x10));
    for (int i = 0; i < 7; ++i) {
        // Seven stars at -150 to 150 degrees in 50-degree steps, on an ellipse about (CX, 190)
        // with half-axes 106.4 and about 99.4; the one at 0 degrees sits at (246.4, 190). The
        // 60-degree gap between 150 and 210 falls on the left.
        const double a = (-150 + i * 50) * kPi / 180;
        const QPointF at(CX + 112 * std::cos(a) * 0.95, 190 + 108 * std::sin(a) * 0.92);
        drawStar(p, at, 15, 8, 0.42, kWhite, QColor(0x9a, 0x9a, 0xb0));
    }
}

void moon(QPainter &p)
{
    // Card 18: the rays, the moon and its crescent face, the falling drops, hills, the two towers,
    // the path and the pool.
    sky(p, 18, QColor(0x0a, 0x12, 0x30), QColor(0x3a, 0x4a, 0x7a), 24);
    // The moon with its face turned aside, and her rays.
    const QPointF m(CX, 130);
    // 32 rays 11.25 degrees apart, from radius 60 out to 74 on odd i and 88 on even i, starting 4
    // px outside the 56 px disc.
    for (int i = 0; i < 32; ++i) {
        p.save();
        p.translate(m);
        p.rotate(i * 360.0 / 32);
        p.setPen(QPen(QColor(0xf0, 0xe0, 0x90, 160), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -60), QPointF(0, i % 2 ? -74 : -88));
        p.restore();
    }
    p.setPen(QPen(QColor(0xb8, 0xa0, 0x50), 1.5));
    p.setBrush(QColor(0xf4, 0xe8, 0xa8));
    p.drawEllipse(m, 56, 56);
    drawCrescent(p, m + QPointF(-8, 0), 44, 0.45, 0, QColor(0xe8, 0xd0, 0x70));
    // Dew drops falling.
    for (int i = 0; i < 9; ++i) {
        // Nine drops from x 60 to 220, their heights cycling through 214, 228 and 242.
        const QPointF at(60 + i * 20, 214 + (i % 3) * 14);
        QPainterPath drop;
        drop.moveTo(at + QPointF(0, -7));
        drop.cubicTo(at + QPointF(5, 0), at + QPointF(3, 5), at);
        drop.cubicTo(at + QPointF(-3, 5), at + QPointF(-5, 0), at + QPointF(0, -7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf4, 0xd8, 0x70));
        p.drawPath(drop);
    }
    hills(p, 330, QColor(0x2a, 0x3e, 0x34), 6);
    // Two towers and the path winding between them.
    for (double x : {20.0, 226.0}) {
        // Towers at x 20 and 226, 34 wide, from 250 to 360, each with three merlons and a lit
        // window.
        p.setPen(edgePen(1));
        p.setBrush(across(x, x + 34, QColor(0x9a, 0x96, 0x90)));
        p.drawRect(QRectF(x, 250, 34, 110));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(x - 2 + i * 14, 242, 10, 10));
        p.setBrush(QColor(0xf0, 0xd8, 0x80));
        p.drawRect(QRectF(x + 13, 272, 8, 14));
    }
    // The path is one closed shape: up the left edge from (128, 440) to (140, 300), 4 px across,
    // and back down the right edge to (162, 440), so it narrows from 34 px to 4 as it recedes.
    QPainterPath path;
    path.moveTo(128, 440);
    path.cubicTo(100, 400, 190, 380, 150, 350);
    path.cubicTo(128, 336, 150, 320, 140, 300);
    path.lineTo(144, 300);
    path.cubicTo(156, 320, 134, 336, 160, 350);
    path.cubicTo(206, 380, 120, 400, 162, 440);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xb8, 0x8a));
    p.drawPath(path);
    // The pool at the bottom.
    p.setBrush(QColor(0x2a, 0x4a, 0x8a));
    // The pool is centred on the bottom edge of the emblem space, so its lower half lies beyond
    // the 440 px height.
    p.drawEllipse(QPointF(CX, 440), 140, 26);
}

void sun(QPainter &p)
{
    // Card 19: a day sky with a star count of 0, the glow and sun, its face, then the brick wall
    // and four sunflowers.
    sky(p, 19, QColor(0x2a, 0x6a, 0xc0), QColor(0xf8, 0xe0, 0x9a), 0);
    glow(p, QPointF(CX, 170), 160, QColor(255, 240, 170, 160));
    drawSun(p, QPointF(CX, 170), 66, 22, QColor(0xf8, 0xc4, 0x30), QColor(0xf6, 0xa8, 0x2a));
    // The face strokes are arcs in sixteenths of a degree, counted counter-clockwise from three
    // o'clock: the eyes run from 20 to 160 degrees, the upper part of their ellipses, and the
    // mouth from 200 to 340, the lower part, a smile.
    p.setPen(QPen(QColor(0xb0, 0x70, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // A calm face.
    p.drawArc(QRectF(CX - 26, 150, 18, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(CX + 8, 150, 18, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(CX - 22, 170, 44, 26), 200 * 16, 140 * 16);
    // The garden wall and its sunflowers.
    const QRectF wall(0, 340, W, 100);
    p.setPen(edgePen(1));
    p.setBrush(QColor(0xb0, 0x78, 0x52));
    p.drawRect(wall);
    p.setPen(QPen(QColor(0x7a, 0x4a, 0x30), 1));
    // Brick courses every 14 px from 354; alternate courses start their joints at 14 instead of 0,
    // with joints 28 apart, like the tower's courses with 14 and 28 in place of 12 and 24.
    for (double y = wall.top() + 14; y < wall.bottom(); y += 14) {
        p.drawLine(QPointF(0, y), QPointF(W, y));
        for (double x = ((int(y) / 14) % 2 ? 14 : 0); x < W; x += 28)
            p.drawLine(QPointF(x, y - 14), QPointF(x, y));
    }
    for (int i = 0; i < 4; ++i) {
        // Four flowers at x 38, 106, 174 and 242, the odd ones 14 px lower; each has a stem, two
        // leaves and 14 petals about 25.7 degrees apart at radius 17, then a brown centre drawn
        // last over the petals' inner ends.
        const QPointF head(38 + i * 68, 300 + (i % 2) * 14);
        p.setPen(QPen(QColor(0x3a, 0x6a, 0x2a), 3));
        p.drawLine(head, head + QPointF(0, 50));
        p.setBrush(QColor(0x5a, 0x8a, 0x3a));
        p.setPen(QPen(QColor(0x2a, 0x4a, 0x18), 0.8));
        p.drawEllipse(head + QPointF(-10, 30), 9, 4);
        p.drawEllipse(head + QPointF(10, 38), 9, 4);
        for (int k = 0; k < 14; ++k) {
            p.save();
            p.translate(head);
            p.rotate(k * 360.0 / 14);
            p.setBrush(QColor(0xf8, 0xc8, 0x2a));
            p.setPen(QPen(QColor(0xa8, 0x70, 0x10), 0.8));
            p.drawEllipse(QPointF(0, -17), 4, 9);
            p.restore();
        }
        p.setBrush(QColor(0x6a, 0x3a, 0x18));
        p.drawEllipse(head, 10, 10);
    }
}

void judgement(QPainter &p)
{
    // Card 20: rays, mountains, and the sea with coffins, then the big cloud and the trumpet with
    // its banner.
    sky(p, 20, QColor(0x1a, 0x2c, 0x5a), QColor(0x8a, 0x9a, 0xc0), 8);
    // Rays from the clouds.
    for (int i = 0; i < 11; ++i) {
        // Eleven beams from (CX, 80), turned -75 to 75 degrees in 15-degree steps, each widening
        // from 8 to 28 px over 300 px; their low alpha lets the overlaps build up brighter near
        // the origin.
        p.save();
        p.translate(CX, 80);
        p.rotate(-75 + i * 15);
        QColor ray(255, 240, 190, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(ray);
        QPainterPath beam;
        beam.moveTo(-4, 0);
        beam.lineTo(-14, 300);
        beam.lineTo(14, 300);
        beam.lineTo(4, 0);
        p.drawPath(beam);
        p.restore();
    }
    // Icy mountains and the sea with the open coffins.
    QPainterPath peaks;
    // The peaks outline is left open and filled as if closed; the sea rectangle from 366 is
    // painted over its base.
    peaks.moveTo(0, 360);
    peaks.lineTo(40, 300);
    peaks.lineTo(80, 350);
    peaks.lineTo(200, 350);
    peaks.lineTo(240, 296);
    peaks.lineTo(280, 350);
    peaks.lineTo(280, 380);
    peaks.lineTo(0, 380);
    p.setBrush(QColor(0xd8, 0xe0, 0xec));
    p.setPen(QPen(QColor(0x8a, 0x9a, 0xb0), 1));
    p.drawPath(peaks);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x4a, 0x7a));
    p.drawRect(QRectF(0, 366, W, 74));
    for (int i = 0; i < 3; ++i) {
        // Three coffins at x 56, 140 and 224, the middle one 10 px lower; each has two raised arms
        // and a head drawn after it.
        const QPointF at(56 + i * 84, 398 + (i == 1 ? 10 : 0));
        p.setPen(edgePen(1));
        p.setBrush(QColor(0x6a, 0x52, 0x3a));
        QPainterPath coffin;
        coffin.moveTo(at + QPointF(-30, -8));
        coffin.lineTo(at + QPointF(30, -8));
        coffin.lineTo(at + QPointF(24, 10));
        coffin.lineTo(at + QPointF(-24, 10));
        coffin.closeSubpath();
        p.drawPath(coffin);
        p.setBrush(QColor(0xe8, 0xd0, 0xb8));
        // Raised arms of the ones rising.
        p.drawRoundedRect(QRectF(at.x() - 8, at.y() - 40, 5, 32), 2, 2);
        p.drawRoundedRect(QRectF(at.x() + 3, at.y() - 40, 5, 32), 2, 2);
        p.drawEllipse(at + QPointF(0, -12), 6, 6);
    }
    // The trumpet with its banner, blown from the clouds.
    drawCloud(p, QPointF(CX, 96), 210, QColor(0xe8, 0xea, 0xf2));
    // The trumpet's frame sits at (CX - 40, 150), turned 28 degrees. The tube runs 120 px and then
    // flares to a 52 px bell at 152. The flag is drawn in the same frame, so it turns with the
    // trumpet.
    p.save();
    p.translate(CX - 40, 150);
    p.rotate(28);
    p.setPen(goldPen(1.4));
    p.setBrush(goldGradient(QRectF(-6, -20, 150, 40)));
    QPainterPath trumpet;
    trumpet.moveTo(0, -4);
    trumpet.lineTo(120, -6);
    trumpet.cubicTo(136, -8, 148, -22, 152, -26);
    trumpet.lineTo(152, 26);
    trumpet.cubicTo(148, 22, 136, 8, 120, 6);
    trumpet.lineTo(0, 4);
    trumpet.closeSubpath();
    p.drawPath(trumpet);
    // The banner with the cross.
    QPainterPath flag;
    flag.moveTo(40, 4);
    flag.lineTo(100, 5);
    flag.lineTo(98, 70);
    flag.lineTo(70, 60);
    flag.lineTo(42, 68);
    flag.closeSubpath();
    p.setBrush(kWhite);
    p.setPen(edgePen(1));
    p.drawPath(flag);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(64, 10, 10, 48));
    p.drawRect(QRectF(48, 26, 44, 10));
    p.restore();
}

void world(QPainter &p)
{
    // Card 21: the globe, the wreath with its bows, then clouds with signs in the four corners.
    nightSky(p, 21, 30);
    const QPointF c(CX, 240);
    // The globe within the wreath.
    QRadialGradient earth(c + QPointF(-20, -24), 90);
    earth.setColorAt(0, QColor(0x7a, 0xb8, 0xe0));
    earth.setColorAt(1, QColor(0x1a, 0x4a, 0x8a));
    p.setPen(QPen(QColor(0x10, 0x2a, 0x50), 1.4));
    p.setBrush(earth);
    p.drawEllipse(c, 60, 60);
    p.setBrush(QColor(0x5a, 0x9a, 0x4a));
    p.setPen(Qt::NoPen);
    QPainterPath land;
    land.moveTo(c + QPointF(-40, -30));
    land.cubicTo(c + QPointF(-10, -50), c + QPointF(10, -20), c + QPointF(-4, 0));
    land.cubicTo(c + QPointF(-20, 20), c + QPointF(-10, 40), c + QPointF(-30, 30));
    land.cubicTo(c + QPointF(-50, 10), c + QPointF(-56, -10), c + QPointF(-40, -30));
    p.drawPath(land);
    p.drawEllipse(c + QPointF(26, 10), 16, 22);
    p.setBrush(Qt::NoBrush);
    // Faint grid: a flattened ellipse for a parallel, a narrow one for a meridian, and the equator
    // line.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawEllipse(c, 60, 20);
    p.drawEllipse(c, 26, 60);
    p.drawLine(c + QPointF(-60, 0), c + QPointF(60, 0));
    // The oval wreath, bound with red ribbons above and below.
    drawLaurelArc(p, c, 96, 150, 184, 356, 20, QColor(0x4a, 0x84, 0x3a));
    drawLaurelArc(p, c, 96, 150, 176, 4, 20, QColor(0x4a, 0x84, 0x3a));
    // Bows at the wreath's top and bottom: two loops of cubic curves meeting at the centre point,
    // with a knot over them.
    for (double y : {c.y() - 150, c.y() + 150}) {
        p.setPen(QPen(QColor(0x6a, 0x14, 0x10), 1.2));
        p.setBrush(kRed);
        QPainterPath bow;
        bow.moveTo(CX, y);
        bow.cubicTo(CX - 26, y - 16, CX - 26, y + 16, CX, y);
        bow.cubicTo(CX + 26, y - 16, CX + 26, y + 16, CX, y);
        p.drawPath(bow);
        p.drawEllipse(QPointF(CX, y), 4, 4);
    }
    // The four living creatures as their fixed signs.
    const struct { QPointF at; const char16_t *sign; } corners[] = {
        {QPointF(44, 92), u"\u2652"}, {QPointF(236, 92), u"\u264F"},
        {QPointF(44, 398), u"\u2649"}, {QPointF(236, 398), u"\u264C"}};
    // Each corner: a cloud 8 px below the point, then its sign character in the symbol font,
    // centred on the point.
    for (const auto &corner : corners) {
        drawCloud(p, corner.at + QPointF(0, 8), 92, QColor(0xe2, 0xe4, 0xee));
        p.setFont(symbolFont(34));
        p.setPen(QColor(0x3a, 0x2a, 0x5a));
        p.drawText(QRectF(corner.at.x() - 24, corner.at.y() - 22, 48, 44), Qt::AlignCenter,
                   QString::fromUtf16(corner.sign));
    }
}

void fool(QPainter &p)
{
    // Card 22, the last in the table: a day sky with a star count of 0, a pale sun, far mountains,
    // the cliff, the staff and bundle, the rose, and the dog at the edge.
    sky(p, 22, QColor(0x3a, 0x7a, 0xc8), QColor(0xf0, 0xe0, 0xb0), 0);
    drawSun(p, QPointF(74, 96), 30, 16, QColor(0xfa, 0xf0, 0xd8), QColor(0xf6, 0xde, 0x9a));
    // Snowy mountains far off, and the cliff's edge.
    QPainterPath far;
    far.moveTo(0, 300);
    far.lineTo(50, 246);
    far.lineTo(96, 290);
    far.lineTo(150, 230);
    far.lineTo(210, 300);
    far.lineTo(280, 260);
    far.lineTo(280, 330);
    far.lineTo(0, 330);
    p.setPen(QPen(QColor(0x8a, 0x9a, 0xb8), 1));
    p.setBrush(QColor(0xe4, 0xea, 0xf4));
    p.drawPath(far);
    QPainterPath cliff;
    // The cliff's top runs from the left edge to (196, 348), then a jagged face drops to (200,
    // 440).
    cliff.moveTo(0, 440);
    cliff.lineTo(0, 330);
    cliff.cubicTo(70, 320, 150, 330, 196, 348);
    cliff.lineTo(206, 372);
    cliff.lineTo(190, 400);
    cliff.lineTo(200, 440);
    cliff.closeSubpath();
    p.setPen(edgePen(1.2));
    QLinearGradient rock(0, 330, 0, 440);
    rock.setColorAt(0, QColor(0x8a, 0x7a, 0x5a));
    rock.setColorAt(1, QColor(0x4a, 0x3a, 0x2a));
    p.setBrush(rock);
    p.drawPath(cliff);
    // The bundle on its staff, over the shoulder of the one who sets out.
    const QPointF foot(92, 300);
    const QPointF tip(214, 132);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, tip);
    p.setPen(QPen(QColor(0x9a, 0x6a, 0x34), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, tip);
    const QPointF bag = tip + QPointF(6, 34);
    QPainterPath pouch;
    pouch.moveTo(tip + QPointF(-6, 6));
    pouch.cubicTo(bag + QPointF(-44, -8), bag + QPointF(-36, 36), bag + QPointF(0, 36));
    pouch.cubicTo(bag + QPointF(36, 36), bag + QPointF(44, -8), tip + QPointF(10, 6));
    pouch.closeSubpath();
    QRadialGradient cloth(bag + QPointF(-10, 0), 50);
    cloth.setColorAt(0, QColor(0xc8, 0x3a, 0x32));
    cloth.setColorAt(1, QColor(0x7a, 0x1a, 0x18));
    p.setPen(edgePen(1.2));
    p.setBrush(cloth);
    p.drawPath(pouch);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(Qt::NoBrush);
    // Three starlets at bag + (-14, 14), (0, 22) and (14, 14), the middle one 8 px lower.
    for (int i = 0; i < 3; ++i)
        drawStarlet(p, bag + QPointF(-14 + i * 14, 14 + (i % 2) * 8), 5, kPaleGold);
    // The knot where the bundle meets the staff, drawn after the pouch so it covers the pouch's
    // top.
    p.setPen(edgePen(1.2));
    p.setBrush(QColor(0x9a, 0x2a, 0x2a));
    p.drawEllipse(tip + QPointF(2, 4), 8, 6);
    // The white rose of innocence.
    p.setPen(QPen(QColor(0x2a, 0x4a, 0x18), 2.5));
    // The stem is drawn first, so the rose painted next lies over its upper end.
    p.drawLine(QPointF(56, 232), QPointF(50, 326));
    drawRose(p, QPointF(56, 206), 30, kWhite, QColor(0xe8, 0xc0, 0x40));
    // The little white dog at the edge.
    p.setPen(edgePen(1.1));
    p.setBrush(kWhite);
    // The dog: body, head and muzzle, two legs and an ear, then black eye and nose, then the tail
    // stroked dark and then white.
    p.drawEllipse(QPointF(120, 318), 22, 12);
    p.drawEllipse(QPointF(142, 302), 10, 9);
    p.drawEllipse(QPointF(151, 305), 6, 4);
    p.drawRect(QRectF(104, 322, 5, 16));
    p.drawRect(QRectF(130, 322, 5, 16));
    QPainterPath ear;
    ear.moveTo(138, 296);
    ear.lineTo(134, 286);
    ear.lineTo(144, 294);
    p.drawPath(ear);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(145, 300), 1.4, 1.4);
    p.drawEllipse(QPointF(156, 305), 1.6, 1.6);
    QPainterPath tail;
    tail.moveTo(98, 314);
    tail.quadTo(88, 300, 96, 292);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1a, 0x16, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    p.setPen(QPen(kWhite, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
}

using Emblem = void (*)(QPainter &);
// Table indexed by card number. Index 0 is empty and never reached; 1 to 21 run from magician to
// world in the order listed, and 22 is the fool. It holds 23 entries, so the range check in draw()
// keeps every lookup inside it.
const Emblem kEmblems[] = {
    nullptr,  magician, highPriestess, empress, emperor, hierophant, lovers,   chariot, strength, hermit, wheel,
    justice, hangedMan, death,         temperance, devil, tower,     starCard, moon,    sun,      judgement,
    world,   fool,
};

} // namespace

// Draws the emblem for cardNumber into window; numbers outside 1 to 22 draw nothing. The painter
// is saved, moved to the window's top-left corner and scaled so the 280 x 440 space fills it: a
// 140 x 220 window gives 0.5 on both axes, and the standard picture window, the same size as the
// space, gives 1. restore() then undoes the transform together with the pens, brushes and fonts
// the emblem set.
void draw(QPainter &p, int cardNumber, const QRectF &window)
{
    if (cardNumber < 1 || cardNumber > 22)
        return;
    p.save();
    p.translate(window.topLeft());
    p.scale(window.width() / W, window.height() / H);
    kEmblems[cardNumber](p);
    p.restore();
}

} // namespace MajorEmblems

/*
 * Draws a court card's picture in a 280 × 440 design space that is scaled to fit the given window.
 * First comes a suit-coloured ground with gold beams and small stars. Over it sits a gold-rimmed
 * medallion with laurels and the suit symbol, and above that the rank's emblem. The Page and
 * Knight emblems are built here from paths, while the Queen and King take their crowns from
 * Ornaments. Every part is drawn in design coordinates, and the outer save and restore return the
 * caller's painter unchanged.
 */
#include "CourtEmblems.h"

#include "DeckStyle.h"
#include "Ornaments.h"
#include "SuitSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace DeckStyle;

namespace CourtEmblems {

namespace {

constexpr double W = 280;
constexpr double H = 440;
constexpr double CX = W / 2;

// A near-black outline pen with round caps and joins, shared by every emblem.
QPen dark(double w) { return QPen(QColor(0x1a, 0x16, 0x20), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A horizontal metallic sheen between x0 and x1: dark at both edges, brightest at 35 %.
QLinearGradient metal(double x0, double x1, const QColor &c)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, c.darker(150));
    g.setColorAt(0.35, c.lighter(130));
    g.setColorAt(0.6, c);
    g.setColorAt(1, c.darker(170));
    return g;
}

// The Page: a young messenger's bonnet with a long feather.
void bonnet(QPainter &p, QPointF c, const SuitColours &colours)
{
    // Feather first, sweeping back over the brim.
    QPainterPath feather;
    // The feather is drawn before the crown, so the crown overlaps its base.
    feather.moveTo(c + QPointF(18, -4));
    feather.cubicTo(c + QPointF(40, -60), c + QPointF(90, -66), c + QPointF(104, -40));
    feather.cubicTo(c + QPointF(80, -48), c + QPointF(52, -36), c + QPointF(26, 6));
    feather.closeSubpath();
    QLinearGradient fg(c + QPointF(20, 0), c + QPointF(100, -50));
    fg.setColorAt(0, kIvory);
    fg.setColorAt(1, QColor(0xe8, 0xdc, 0xc0));
    p.setBrush(fg);
    p.setPen(dark(1.2));
    p.drawPath(feather);
    p.setPen(QPen(QColor(0x9a, 0x8a, 0x6a), 1));
    // Seven barbs at t = 1/8 to 7/8, following a curve that rises like the feather's spine.
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        const QPointF spine = c + QPointF(22 + 76 * t, -2 - 50 * std::sin(t * 2.3));
        p.drawLine(spine, spine + QPointF(8, 6));
    }
    // The soft crown of the bonnet.
    QPainterPath crown;
    crown.moveTo(c + QPointF(-58, 4));
    crown.cubicTo(c + QPointF(-66, -44), c + QPointF(48, -56), c + QPointF(58, 2));
    crown.closeSubpath();
    QRadialGradient cg(c + QPointF(-16, -30), 80);
    cg.setColorAt(0, colours.accent.lighter(140));
    cg.setColorAt(1, colours.deep);
    p.setBrush(cg);
    p.setPen(dark(1.4));
    p.drawPath(crown);
    // Brim and its gold band with a jewel.
    p.setBrush(metal(c.x() - 64, c.x() + 64, colours.accent.darker(120)));
    p.drawRoundedRect(QRectF(c.x() - 66, c.y() - 2, 132, 20), 10, 10);
    p.setPen(QPen(kGold, 3));
    p.drawLine(c + QPointF(-58, 8), c + QPointF(58, 8));
    p.setPen(dark(1));
    p.setBrush(goldGradient(QRectF(c.x() - 10, c.y() - 4, 20, 24)));
    p.drawEllipse(c + QPointF(20, 8), 8, 8);
}

// The Knight: a closed helm crested with a plume of the suit's colour.
void helm(QPainter &p, QPointF c, const SuitColours &colours)
{
    // Plume.
    for (int i = 0; i < 4; ++i) {
        QPainterPath plume;
        // The four plume layers shrink by 15 % each (1, 0.85, 0.7, 0.55) and alternate between two
        // shades. Each later, smaller layer lies over the one before it.
        const double s = 1.0 - i * 0.15;
        plume.moveTo(c + QPointF(0, -50));
        plume.cubicTo(c + QPointF(-6, -90 * s), c + QPointF(50 * s, -100 * s), c + QPointF(76 * s, -60 * s + i * 6));
        plume.cubicTo(c + QPointF(46 * s, -74 * s), c + QPointF(20, -70), c + QPointF(8, -48));
        plume.closeSubpath();
        p.setBrush(i % 2 ? colours.accent.lighter(130) : colours.accent);
        p.setPen(dark(1.1));
        p.drawPath(plume);
    }
    // Crest holder.
    p.setBrush(goldGradient(QRectF(c.x() - 8, c.y() - 60, 16, 16)));
    p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 60, 14, 14), 3, 3);
    // The helm body.
    QPainterPath body;
    body.moveTo(c + QPointF(-36, 40));
    body.lineTo(c + QPointF(-38, -8));
    body.cubicTo(c + QPointF(-38, -46), c + QPointF(38, -46), c + QPointF(38, -8));
    body.lineTo(c + QPointF(36, 40));
    body.quadTo(c + QPointF(0, 50), c + QPointF(-36, 40));
    body.closeSubpath();
    p.setBrush(metal(c.x() - 38, c.x() + 38, QColor(0xc4, 0xcb, 0xd6)));
    p.setPen(dark(1.5));
    p.drawPath(body);
    // Eye slit, the cross of the face, breathing holes.
    p.setBrush(QColor(0x14, 0x16, 0x20));
    p.drawRoundedRect(QRectF(c.x() - 32, c.y() - 10, 64, 8), 3, 3);
    p.setBrush(goldGradient(QRectF(c.x() - 4, c.y() - 44, 8, 90)));
    p.setPen(dark(1));
    p.drawRect(QRectF(c.x() - 3.5, c.y() - 40, 7, 84));
    p.drawRect(QRectF(c.x() - 34, c.y() - 16, 68, 5));
    p.setBrush(QColor(0x14, 0x16, 0x20));
    p.setPen(Qt::NoPen);
    // Two 3 × 3 grids of holes, one on each side of the vertical bar.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.drawEllipse(c + QPointF(-24 + col * 7, 10 + row * 8), 1.8, 1.8);
            p.drawEllipse(c + QPointF(10 + col * 7, 10 + row * 8), 1.8, 1.8);
        }
    // Gorget.
    p.setPen(dark(1.3));
    p.setBrush(metal(c.x() - 44, c.x() + 44, QColor(0xa8, 0xb0, 0xbe)));
    QPainterPath gorget;
    gorget.moveTo(c + QPointF(-40, 40));
    gorget.quadTo(c + QPointF(0, 52), c + QPointF(40, 40));
    gorget.lineTo(c + QPointF(46, 54));
    gorget.quadTo(c + QPointF(0, 68), c + QPointF(-46, 54));
    gorget.closeSubpath();
    p.drawPath(gorget);
}

void ground(QPainter &p, const SuitColours &colours)
{
    // The ground covers the whole design space; the caller's window clip trims it.
    QRadialGradient g(QPointF(CX, 240), 300);
    g.setColorAt(0, colours.accent);
    g.setColorAt(1, colours.deep);
    p.fillRect(QRectF(0, 0, W, H), g);
    // Gold rays from the medallion.
    p.save();
    p.translate(CX, 280);
    QColor ray = kGold;
    ray.setAlpha(46);
    p.setPen(Qt::NoPen);
    p.setBrush(ray);
    // 24 beams, 15° apart, fanning out from the medallion centre at (140, 280). Each widens from 6
    // px to 24 px over 320 px, enough to reach past the corners.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.rotate(i * 15);
        QPainterPath beam;
        beam.moveTo(-3, 0);
        beam.lineTo(-12, -320);
        beam.lineTo(12, -320);
        beam.lineTo(3, 0);
        p.drawPath(beam);
        p.restore();
    }
    p.restore();
    // A pattern of small stars over the ground.
    QColor dot = kGoldLight;
    dot.setAlpha(70);
    // Twelve rows of eight starlets; odd rows shift 18 px to stagger the pattern.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 8; ++col)
            drawStarlet(p, QPointF(12 + col * 37 + (row % 2) * 18, 16 + row * 38), 3.2, dot);
}

} // namespace

// The scale uses separate x and y factors, so a window with a different aspect from 280:440
// stretches the picture.
void draw(QPainter &p, int suit, int rank, const QRectF &window)
{
    const SuitColours &colours = coloursOf(suit);
    p.save();
    p.translate(window.topLeft());
    p.scale(window.width() / W, window.height() / H);
    ground(p, colours);

    // The medallion of the suit.
    const QPointF c(CX, 280);
    const double r = 86;
    QRadialGradient disc(c - QPointF(20, 24), r * 1.3);
    disc.setColorAt(0, colours.wash.lighter(106));
    disc.setColorAt(1, colours.wash.darker(112));
    p.setBrush(disc);
    // A 7 px dark stroke under a 4 px gold one gives the rim a dark edge; the fine inner ring sits
    // 7 px inside.
    p.setPen(QPen(kGoldDark.darker(130), 7));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kGold, 4));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kGoldLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 7, r - 7);

    // The laurel of the court around the lower half.
    Ornaments::drawLaurelArc(p, c, r + 16, r + 16, 250, 160, 17, QColor(0x5a, 0x8a, 0x3c));
    Ornaments::drawLaurelArc(p, c, r + 16, r + 16, 110, 200, 17, QColor(0x5a, 0x8a, 0x3c));

    p.save();
    p.translate(c);
    // The two long symbols lean in opposite directions (-18° and +18°); cups and pentacles stand
    // upright.
    switch (suit) {
    case SuitSymbols::Wands: p.rotate(-18); SuitSymbols::drawWand(p, 156, 4, 1.3); break;
    case SuitSymbols::Cups: SuitSymbols::drawCup(p, 124); break;
    case SuitSymbols::Swords: p.rotate(18); SuitSymbols::drawSword(p, 160); break;
    default: SuitSymbols::drawPentacle(p, 116); break;
    }
    p.restore();

    // The emblem of the rank above the medallion.
    const QPointF crest(CX, 128);
    p.save();
    p.translate(crest);
    p.scale(1.22, 1.22);
    // Rank 11 is the Page, 12 the Knight and 13 the Queen; 14 and any other value get the closed
    // crown.
    switch (rank) {
    case 11: bonnet(p, QPointF(-6, 6), colours); break;
    case 12: helm(p, QPointF(0, 0), colours); break;
    case 13: Ornaments::drawCoronet(p, QPointF(0, 26), 104, colours.accent); break;
    default: Ornaments::drawClosedCrown(p, QPointF(0, 34), 112, colours.accent); break;
    }
    p.restore();
    p.restore();
}

} // namespace CourtEmblems

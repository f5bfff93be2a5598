/*
 * Paints the four suit symbols in a local frame centred on the painter's origin, with each symbol
 * spanning roughly -size/2 to +size/2 vertically. Each public drawer wraps its work in save() and
 * restore() and builds the symbol in layers, so later parts cover the joints of earlier ones. The
 * gold comes from DeckStyle's helpers and colours; the other colours are literal. drawSymbol picks
 * the drawer from a Suit value and uses the default optional arguments.
 */
#include "SuitSymbols.h"

#include "DeckStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace DeckStyle;

namespace SuitSymbols {

namespace {

// Two mirrored cubics form an almond from (0,0) to (len,0). `width` sets the control points, so
// the drawn half-width comes out somewhat smaller than `width`.
QPainterPath leafPath(double len, double width)
{
    // An almond leaf along +x from the origin.
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(len * 0.3, -width, len * 0.75, -width * 0.8, len, 0);
    leaf.cubicTo(len * 0.75, width * 0.8, len * 0.3, width, 0, 0);
    return leaf;
}

void drawLeaf(QPainter &p, QPointF at, double angleDeg, double len)
{
    p.save();
    p.translate(at);
    // After translate and rotate, the leaf's +x axis points along angleDeg. For example, -150°
    // points up and to the left, because y grows downward.
    p.rotate(angleDeg);
    QLinearGradient g(0, -len * 0.2, 0, len * 0.2);
    g.setColorAt(0, QColor(0x8f, 0xb8, 0x55));
    g.setColorAt(1, QColor(0x3f, 0x6e, 0x27));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x2a, 0x48, 0x18), len * 0.06));
    p.drawPath(leafPath(len, len * 0.32));
    p.setPen(QPen(QColor(0x2a, 0x48, 0x18, 170), len * 0.04));
    // The semi-transparent midrib runs from 0.1·len to 0.8·len, so it stops short of both tips.
    p.drawLine(QPointF(len * 0.1, 0), QPointF(len * 0.8, 0));
    p.restore();
}

} // namespace

void drawWand(QPainter &p, double L, int leaves, double thickness)
{
    p.save();
    // With L = 200 and thickness 1, the staff is 10.4 wide at the top and 14 at the foot, and runs
    // from y = -92 to 100. The top 0.04L is left clear for the rounded cap, whose control point
    // rises 0.4·wTop above `top`.
    const double wTop = L * 0.052 * thickness;
    const double wBottom = L * 0.07 * thickness;
    const double top = -L / 2 + L * 0.04;
    const double bottom = L / 2;

    // The staff: slightly tapering, rounded at the sprouting top.
    QPainterPath staff;
    staff.moveTo(-wBottom / 2, bottom);
    staff.cubicTo(-wBottom / 2, bottom - L * 0.4, -wTop / 2, top + L * 0.3, -wTop / 2, top + wTop / 2);
    staff.quadTo(0, top - wTop * 0.4, wTop / 2, top + wTop / 2);
    staff.cubicTo(wTop / 2, top + L * 0.3, wBottom / 2, bottom - L * 0.4, wBottom / 2, bottom);
    staff.closeSubpath();
    // The gradient runs across the foot's width, with the highlight at 0.3 of the width from the
    // left. The narrower top therefore uses only the middle of the gradient.
    QLinearGradient wood(-wBottom / 2, 0, wBottom / 2, 0);
    wood.setColorAt(0.0, QColor(0x7a, 0x4b, 0x24));
    wood.setColorAt(0.3, QColor(0xd2, 0x9d, 0x5c));
    wood.setColorAt(0.65, QColor(0xa8, 0x6d, 0x36));
    wood.setColorAt(1.0, QColor(0x5c, 0x36, 0x18));
    p.setBrush(wood);
    p.setPen(QPen(QColor(0x3e, 0x24, 0x10), std::max(1.0, L * 0.006)));
    p.drawPath(staff);

    // The cut foot and a few knots in the grain.
    p.setBrush(QColor(0x4e, 0x2c, 0x12));
    // The dark foot ellipse covers the flat edge where closeSubpath() joins the two sides. It
    // still uses the staff's outline pen.
    p.drawEllipse(QPointF(0, bottom), wBottom / 2, wBottom * 0.16);
    p.setPen(QPen(QColor(0x5a, 0x34, 0x16), std::max(0.8, L * 0.004)));
    p.setBrush(QColor(0x6d, 0x42, 0x1e));
    for (double t : {0.18, 0.47, 0.74}) {
        const double y = top + (bottom - top) * t;
        // The width is interpolated linearly so each knot scales with the staff at its height.
        // Knots with t < 0.5 go left of the centre and the rest go right; for example, 0.47 goes
        // left.
        const double w = wTop + (wBottom - wTop) * t;
        p.drawEllipse(QPointF((t < 0.5 ? -1 : 1) * w * 0.12, y), w * 0.18, w * 0.1);
    }
    // Grain lines.
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x10, 90), std::max(0.6, L * 0.003)));
    p.drawLine(QPointF(-wTop * 0.12, top + L * 0.1), QPointF(-wBottom * 0.18, bottom - L * 0.05));

    // Fresh shoots: the wand is alive.
    const double leaf = L * 0.13;
    // Any `leaves` count above 4 draws 4 leaves, and 0 or less gives a bare staff. Leaves further
    // down are smaller and turn alternately left and right.
    if (leaves > 0)
        drawLeaf(p, QPointF(-wTop * 0.45, top + L * 0.08), -150, leaf);
    if (leaves > 1)
        drawLeaf(p, QPointF(wTop * 0.45, top + L * 0.16), -25, leaf * 0.95);
    if (leaves > 2)
        drawLeaf(p, QPointF(-wTop * 0.5, top + L * 0.3), 160, leaf * 0.8);
    if (leaves > 3)
        drawLeaf(p, QPointF(wTop * 0.5, top + L * 0.5), -10, leaf * 0.7);
    p.restore();
}

void drawCup(QPainter &p, double H)
{
    p.save();
    // The parts are stacked from top to bottom: the rim at -0.44H, the bowl's bottom at 0.02H, the
    // stem's foot at 0.3H and the foot's edge near 0.47H, with its curve bulging toward 0.52H.
    // They are painted foot, stem, knop, bowl, band, gem, rim and water, so each part covers the
    // joint below it.
    const double rimY = -H / 2 + H * 0.06;
    const double rimW = H * 0.62;
    const double bowlBottom = H * 0.02;
    const double stemBottom = H * 0.3;
    const double footW = H * 0.5;
    const QPen outline(QColor(0x5a, 0x40, 0x12), std::max(1.0, H * 0.011));

    // Foot.
    QPainterPath foot;
    foot.moveTo(-H * 0.05, stemBottom - H * 0.02);
    foot.cubicTo(-H * 0.07, stemBottom + H * 0.1, -footW / 2, stemBottom + H * 0.08, -footW / 2, H / 2 - H * 0.03);
    foot.quadTo(0, H / 2 + H * 0.02, footW / 2, H / 2 - H * 0.03);
    foot.cubicTo(footW / 2, stemBottom + H * 0.08, H * 0.07, stemBottom + H * 0.1, H * 0.05, stemBottom - H * 0.02);
    foot.closeSubpath();
    p.setPen(outline);
    p.setBrush(goldAcross(-footW / 2, footW / 2));
    p.drawPath(foot);
    p.setPen(QPen(QColor(0x5a, 0x40, 0x12, 150), H * 0.008));
    // Qt measures angles in sixteenths of a degree, counter-clockwise from 3 o'clock. The 200° to
    // 340° arc is therefore the lower part of the ellipse, a line just inside the foot's front
    // edge.
    p.drawArc(QRectF(-footW * 0.42, H / 2 - H * 0.09, footW * 0.84, H * 0.06), 200 * 16, 140 * 16);

    // Stem with a knop.
    p.setPen(outline);
    p.setBrush(goldAcross(-H * 0.04, H * 0.04));
    p.drawRect(QRectF(-H * 0.035, bowlBottom, H * 0.07, stemBottom - bowlBottom));
    p.setBrush(goldAcross(-H * 0.08, H * 0.08));
    p.drawEllipse(QPointF(0, (bowlBottom + stemBottom) / 2 + H * 0.02), H * 0.085, H * 0.05);

    // Bowl.
    QPainterPath bowl;
    bowl.moveTo(-rimW / 2, rimY);
    bowl.cubicTo(-rimW / 2, rimY + H * 0.28, -H * 0.16, bowlBottom, 0, bowlBottom + H * 0.01);
    bowl.cubicTo(H * 0.16, bowlBottom, rimW / 2, rimY + H * 0.28, rimW / 2, rimY);
    bowl.closeSubpath();
    p.setBrush(goldAcross(-rimW / 2, rimW / 2));
    p.drawPath(bowl);
    // A band and a blue gem on the bowl.
    p.setPen(QPen(QColor(0x5a, 0x40, 0x12, 170), H * 0.009));
    p.setBrush(Qt::NoBrush);
    QPainterPath band;
    band.moveTo(-rimW * 0.47, rimY + H * 0.08);
    band.quadTo(0, rimY + H * 0.13, rimW * 0.47, rimY + H * 0.08);
    p.drawPath(band);
    const QPointF gem(0, rimY + H * 0.19);
    QRadialGradient blue(gem - QPointF(H * 0.015, H * 0.015), H * 0.05);
    blue.setColorAt(0, QColor(0xb8, 0xdc, 0xf5));
    blue.setColorAt(1, QColor(0x1b, 0x4f, 0x8a));
    p.setBrush(blue);
    p.setPen(outline);
    p.drawEllipse(gem, H * 0.04, H * 0.05);

    // Rim with the water inside.
    p.setBrush(goldAcross(-rimW / 2, rimW / 2));
    // The rim ellipse is drawn after the bowl so that it covers the bowl's top edge. The water is
    // inset by 0.025H and nudged 0.004H down inside it, leaving a gold lip visible.
    p.drawEllipse(QPointF(0, rimY), rimW / 2, H * 0.06);
    QLinearGradient water(0, rimY - H * 0.04, 0, rimY + H * 0.04);
    water.setColorAt(0, QColor(0x2a, 0x6a, 0xa8));
    water.setColorAt(1, QColor(0x9c, 0xcd, 0xec));
    p.setBrush(water);
    p.setPen(QPen(QColor(0x5a, 0x40, 0x12, 160), H * 0.006));
    p.drawEllipse(QPointF(0, rimY + H * 0.004), rimW / 2 - H * 0.025, H * 0.04);
    p.restore();
}

void drawSword(QPainter &p, double L, double guardShare)
{
    p.save();
    // The tip is at -L/2, the guard at +L/4 and the blade 0.07L wide. The bevel shoulder sits
    // 0.12L below the tip.
    const double tip = -L / 2;
    const double guardY = L / 2 - L * 0.25;
    const double bladeW = L * 0.07;
    const QPen steelEdge(QColor(0x2c, 0x30, 0x3a), std::max(1.0, L * 0.005));

    // Blade: two bevelled halves, light and shade.
    QPainterPath left;
    left.moveTo(0, tip);
    left.lineTo(-bladeW / 2, tip + L * 0.12);
    left.lineTo(-bladeW / 2, guardY);
    left.lineTo(0, guardY);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(0, tip);
    right.lineTo(bladeW / 2, tip + L * 0.12);
    right.lineTo(bladeW / 2, guardY);
    right.lineTo(0, guardY);
    right.closeSubpath();
    // The two halves are filled with no pen, and the outline is stroked once on their union, so
    // the centre seam has no line.
    p.setPen(Qt::NoPen);
    QLinearGradient lightSide(0, tip, 0, guardY);
    lightSide.setColorAt(0, QColor(0xfa, 0xfb, 0xfd));
    lightSide.setColorAt(1, QColor(0xd4, 0xd9, 0xe0));
    p.setBrush(lightSide);
    p.drawPath(left);
    QLinearGradient shadeSide(0, tip, 0, guardY);
    shadeSide.setColorAt(0, QColor(0xb6, 0xbd, 0xc8));
    shadeSide.setColorAt(1, QColor(0x85, 0x8e, 0x9c));
    p.setBrush(shadeSide);
    p.drawPath(right);
    p.setBrush(Qt::NoBrush);
    p.setPen(steelEdge);
    p.drawPath(left.united(right));
    // The fuller.
    p.setPen(QPen(QColor(0x6a, 0x72, 0x80), std::max(0.8, L * 0.006), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, tip + L * 0.16), QPointF(0, guardY - L * 0.02));

    // Guard with curled quillons.
    const double gw = L * guardShare;
    const double gh = L * 0.03;
    QPainterPath guard;
    guard.moveTo(-gw / 2 + gh, guardY - gh / 2);
    guard.lineTo(gw / 2 - gh, guardY - gh / 2);
    guard.quadTo(gw / 2, guardY - gh * 0.6, gw / 2, guardY - gh * 1.6);
    guard.quadTo(gw / 2 + gh * 0.9, guardY, gw / 2 - gh, guardY + gh / 2);
    guard.lineTo(-gw / 2 + gh, guardY + gh / 2);
    guard.quadTo(-gw / 2 - gh * 0.9, guardY, -gw / 2, guardY - gh * 1.6);
    guard.quadTo(-gw / 2, guardY - gh * 0.6, -gw / 2 + gh, guardY - gh / 2);
    guard.closeSubpath();
    p.setBrush(goldGradient(QRectF(-gw / 2, guardY - gh * 1.6, gw, gh * 2.2)));
    p.setPen(QPen(kGoldDark.darker(140), std::max(1.0, L * 0.005)));
    p.drawPath(guard);

    // Grip, wrapped in leather with gold wire.
    const double gripTop = guardY + gh / 2;
    const double gripBottom = L / 2 - L * 0.05;
    const double gripW = L * 0.042;
    p.setBrush(QColor(0x4a, 0x2e, 0x3e));
    p.drawRoundedRect(QRectF(-gripW / 2, gripTop, gripW, gripBottom - gripTop), gripW * 0.3, gripW * 0.3);
    p.setPen(QPen(kGold, std::max(0.8, L * 0.005)));
    // Gold wire strokes every 0.024L, each slanted from lower left to upper right, stop 0.01L
    // above the grip's bottom. The 0.5 inset is in painter units and doesn't scale with L.
    for (double y = gripTop + L * 0.02; y < gripBottom - L * 0.01; y += L * 0.024)
        p.drawLine(QPointF(-gripW / 2 + 0.5, y + L * 0.008), QPointF(gripW / 2 - 0.5, y - L * 0.006));
    // Pommel with a violet stone.
    const QPointF pommel(0, L / 2 - L * 0.028);
    p.setPen(QPen(kGoldDark.darker(140), std::max(1.0, L * 0.005)));
    p.setBrush(goldGradient(QRectF(pommel.x() - L * 0.04, pommel.y() - L * 0.04, L * 0.08, L * 0.08)));
    // The pommel's centre is 0.028L above L/2 and its half-height is 0.032L, so it reaches 0.004L
    // below L/2.
    p.drawEllipse(pommel, L * 0.038, L * 0.032);
    QRadialGradient stone(pommel - QPointF(L * 0.006, L * 0.006), L * 0.02);
    stone.setColorAt(0, QColor(0xd8, 0xc8, 0xf0));
    stone.setColorAt(1, QColor(0x4a, 0x3a, 0x7a));
    p.setBrush(stone);
    p.setPen(Qt::NoPen);
    p.drawEllipse(pommel, L * 0.016, L * 0.014);
    p.restore();
}

void drawPentacle(QPainter &p, double D)
{
    p.save();
    const double r = D / 2;
    const QPen edge(QColor(0x5e, 0x43, 0x12), std::max(1.0, D * 0.012));

    // Gold rim.
    QRadialGradient rim(QPointF(-r * 0.3, -r * 0.3), r * 1.4);
    rim.setColorAt(0, kGoldLight);
    rim.setColorAt(0.6, kGold);
    rim.setColorAt(1, kGoldDark);
    p.setBrush(rim);
    p.setPen(edge);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Green enamel ring.
    QRadialGradient enamel(QPointF(-r * 0.2, -r * 0.25), r);
    enamel.setColorAt(0, QColor(0x5f, 0xa0, 0x62));
    enamel.setColorAt(1, QColor(0x1f, 0x55, 0x2c));
    p.setBrush(enamel);
    p.setPen(QPen(QColor(0x5e, 0x43, 0x12), std::max(0.8, D * 0.008)));
    // The discs are concentric: the gold rim at r, the enamel at 0.88r and the field at 0.7r. The
    // enamel shows as a ring between 0.7r and 0.88r.
    p.drawEllipse(QPointF(0, 0), r * 0.88, r * 0.88);
    // Gold field.
    QRadialGradient field(QPointF(-r * 0.25, -r * 0.3), r * 0.9);
    field.setColorAt(0, QColor(0xfb, 0xea, 0xa8));
    field.setColorAt(0.7, QColor(0xe0, 0xbb, 0x5c));
    field.setColorAt(1, QColor(0xb8, 0x8c, 0x32));
    p.setBrush(field);
    p.drawEllipse(QPointF(0, 0), r * 0.7, r * 0.7);
    // Dots on the enamel ring.
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    for (int i = 0; i < 10; ++i) {
        // Ten dots sit at radius 0.79r, the middle of the enamel ring. They are spaced 36° apart
        // and offset by 18° from the top, so none lies straight above the centre.
        const double a = -std::numbers::pi / 2 + (i + 0.5) * std::numbers::pi / 5;
        p.drawEllipse(QPointF(r * 0.79 * std::cos(a), r * 0.79 * std::sin(a)), D * 0.018, D * 0.018);
    }
    // Engraved pentagram, point up.
    const double s = r * 0.64;
    QPointF pts[5];
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        pts[i] = QPointF(s * std::cos(a), s * std::sin(a));
    }
    QPainterPath star;
    star.moveTo(pts[0]);
    // Taking every second vertex (0, 2, 4, 1, 3) and closing back to 0 draws the pentagram rather
    // than a pentagon.
    for (int i = 1; i <= 5; ++i)
        star.lineTo(pts[(i * 2) % 5]);
    star.closeSubpath();
    p.setBrush(Qt::NoBrush);
    // A wide dark stroke with a narrow light stroke on top gives the engraved look.
    p.setPen(QPen(QColor(0x6a, 0x48, 0x10), std::max(1.0, D * 0.045), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(star);
    p.setPen(QPen(QColor(0xfb, 0xe8, 0xa0), std::max(0.5, D * 0.015), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPath(star);
    p.restore();
}

void drawSymbol(QPainter &p, int suit, double size)
{
    // Values outside 1 to 4 draw nothing.
    switch (suit) {
    case Wands: drawWand(p, size); break;
    case Cups: drawCup(p, size); break;
    case Swords: drawSword(p, size); break;
    case Pentacles: drawPentacle(p, size); break;
    default: break;
    }
}

} // namespace SuitSymbols

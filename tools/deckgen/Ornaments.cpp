/*
 * Free drawing functions for ornaments shared by several cards. Each public function wraps its
 * work in save() and restore(), so the caller's pen, brush and transform come back unchanged.
 * Shapes are built as QPainterPaths, either in the caller's coordinates or in a local frame set up
 * with translate() and rotate(). They are filled with gradients and outlined with pens whose
 * widths scale with the size argument but are kept above a floor by std::max. Later strokes cover
 * earlier ones, so the drawing order inside each function decides what shows on top.
 */
#include "Ornaments.h"

#include "DeckStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace DeckStyle;

namespace Ornaments {

namespace {
constexpr double kPi = std::numbers::pi;

// Measures the angle clockwise from the top of the ellipse, because y grows downward. For example,
// 0° gives (c.x, c.y - ry), the top, and 90° gives (c.x + rx, c.y), the right-hand side.
QPointF onEllipse(QPointF c, double rx, double ry, double degFromTop)
{
    const double a = degFromTop * kPi / 180;
    return QPointF(c.x() + rx * std::sin(a), c.y() - ry * std::cos(a));
}

// Shared dark-gold outline pen with round caps and joins, so thin strokes end without square
// corners.
QPen goldEdge(double w) { return QPen(kGoldDark.darker(130), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The gradient's focus is shifted up and left by 0.35r and its radius is 1.2r, so the whole disc
// is shaded, with a highlight toward the upper left. This sets the brush and pen without saving
// them, so it relies on callers that restore the painter afterwards.
void jewelAt(QPainter &p, QPointF c, double r, const QColor &colour)
{
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.2);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour.darker(130));
    p.setBrush(g);
    p.setPen(QPen(kGoldDark.darker(150), std::max(0.6, r * 0.25)));
    p.drawEllipse(c, r, r);
}
} // namespace

// With w = 100 the crown is h = 82 tall and the band is 17 tall, sitting between base.y - 17 and
// base.y. The cap is painted first so that the arches, orb and band drawn later cover its edges.
void drawClosedCrown(QPainter &p, QPointF base, double w, const QColor &jewel)
{
    p.save();
    const double h = w * 0.82;
    const double bandH = w * 0.17;
    const QRectF band(base.x() - w / 2, base.y() - bandH, w, bandH);
    // Velvet cap inside the arches.
    QPainterPath cap;
    cap.moveTo(band.left() + w * 0.06, band.top());
    cap.cubicTo(band.left() + w * 0.06, base.y() - h * 0.95, band.right() - w * 0.06, base.y() - h * 0.95,
                band.right() - w * 0.06, band.top());
    cap.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(jewel.darker(160));
    p.drawPath(cap);
    // Arches.
    p.setBrush(Qt::NoBrush);
    // Four arches rise from the band at ±0.16 and ±0.42 of the width and all meet at (base.x,
    // base.y - 0.78h). Each is stroked twice, first wide and dark, then narrow and gold, which
    // gives a gold arch with a dark outline.
    for (double f : {-0.42, -0.16, 0.16, 0.42}) {
        QPainterPath arch;
        arch.moveTo(base.x() + f * w, band.top());
        arch.quadTo(base.x() + f * w * 1.05, base.y() - h * 0.9, base.x(), base.y() - h * 0.78);
        p.setPen(QPen(kGoldDark.darker(140), w * 0.055, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arch);
        p.setPen(QPen(kGold, w * 0.032, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arch);
    }
    // Orb and cross.
    const QPointF orb(base.x(), base.y() - h * 0.8 - w * 0.05);
    p.setPen(goldEdge(w * 0.02));
    p.setBrush(goldGradient(QRectF(orb.x() - w * 0.07, orb.y() - w * 0.07, w * 0.14, w * 0.14)));
    p.drawEllipse(orb, w * 0.07, w * 0.07);
    QPainterPath cross;
    const double cw = w * 0.032, ch = w * 0.16;
    // The cross is two overlapping rectangles. WindingFill followed by simplified() merges them
    // into one outline, so the overlap isn't stroked as an inner square. It reuses the orb's gold
    // brush and goldEdge pen.
    cross.addRect(QRectF(orb.x() - cw / 2, orb.y() - w * 0.06 - ch, cw, ch));
    cross.addRect(QRectF(orb.x() - ch * 0.32, orb.y() - w * 0.06 - ch * 0.72, ch * 0.64, cw));
    cross.setFillRule(Qt::WindingFill);
    p.drawPath(cross.simplified());
    // Band with jewels.
    p.setBrush(goldGradient(band));
    p.drawRoundedRect(band, w * 0.02, w * 0.02);
    jewelAt(p, band.center(), bandH * 0.3, jewel);
    // Only the centre stone takes the `jewel` colour; the two side stones are always the same
    // green.
    jewelAt(p, QPointF(band.left() + w * 0.2, band.center().y()), bandH * 0.22, QColor(0x2b, 0x7a, 0x4a));
    jewelAt(p, QPointF(band.right() - w * 0.2, band.center().y()), bandH * 0.22, QColor(0x2b, 0x7a, 0x4a));
    p.restore();
}

// Starting at the band's top-left corner, the path runs through five segments, each w/5 wide. Each
// segment is two quadratic curves that climb to a tip above its centre and fall back to the band.
// closeSubpath() then returns along the band's top edge.
void drawCoronet(QPainter &p, QPointF base, double w, const QColor &jewel)
{
    p.save();
    const double bandH = w * 0.16;
    const QRectF band(base.x() - w / 2, base.y() - bandH, w, bandH);
    // Five points, the middle one tallest, each tipped with a pearl.
    QPainterPath points;
    points.moveTo(band.left(), band.top());
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double x0 = band.left() + w * i / n;
        const double x1 = band.left() + w * (i + 1) / n;
        const double xm = (x0 + x1) / 2;
        const double tall = (i == 2) ? w * 0.5 : (i == 1 || i == 3) ? w * 0.38 : w * 0.3;
        points.quadTo(x0 + (xm - x0) * 0.6, band.top() - tall * 0.35, xm, band.top() - tall);
        points.quadTo(x1 - (x1 - xm) * 0.6, band.top() - tall * 0.35, x1, band.top());
    }
    points.closeSubpath();
    p.setPen(goldEdge(w * 0.018));
    // The gradient box runs from the height of the tallest tip down to the band's bottom, so the
    // whole ornament is covered.
    p.setBrush(goldGradient(QRectF(band.left(), band.top() - w * 0.5, w, w * 0.5 + bandH)));
    p.drawPath(points);
    for (int i = 0; i < n; ++i) {
        const double xm = band.left() + w * (i + 0.5) / n;
        const double tall = (i == 2) ? w * 0.5 : (i == 1 || i == 3) ? w * 0.38 : w * 0.3;
        p.setBrush(kIvory);
        p.setPen(QPen(kGoldDark, w * 0.01));
        // Each pearl sits 0.03w above its tip, so it rests on the point rather than covering it.
        p.drawEllipse(QPointF(xm, band.top() - tall - w * 0.03), w * 0.035, w * 0.035);
    }
    p.setPen(goldEdge(w * 0.018));
    p.setBrush(goldGradient(band));
    p.drawRoundedRect(band, w * 0.02, w * 0.02);
    // The stones sit at -0.3w, 0 and +0.3w from the centre. The middle one is larger, with radius
    // 0.3·bandH against 0.22·bandH for the others.
    for (int i = 0; i < 3; ++i)
        jewelAt(p, QPointF(base.x() + (i - 1) * w * 0.3, band.center().y()), bandH * (i == 1 ? 0.3 : 0.22), jewel);
    p.restore();
}

void drawRose(QPainter &p, QPointF c, double r, const QColor &petals, const QColor &heart)
{
    p.save();
    const QPen edge(petals.darker(170), std::max(0.7, r * 0.05));
    // Sepals between the petals.
    p.setPen(QPen(QColor(0x2f, 0x55, 0x25), std::max(0.6, r * 0.04)));
    p.setBrush(QColor(0x4d, 0x7f, 0x3a));
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        // Outer petals start at 0° and repeat every 72°, so turning the sepals by 36 + 72i places
        // each one between two petals. They are drawn first, so the petals cover their bases.
        p.rotate(36 + i * 72);
        QPainterPath sepal;
        sepal.moveTo(-r * 0.15, -r * 0.6);
        sepal.quadTo(0, -r * 1.25, r * 0.15, -r * 0.6);
        p.drawPath(sepal);
        p.restore();
    }
    // Outer petals, then an inner ring turned by half a petal.
    for (int ring = 0; ring < 2; ++ring) {
        // The outer ring has radius r. The inner ring has radius 0.6r, is turned a further 36° and
        // is slightly lighter, so its petals show in the gaps of the outer ring.
        const double rr = ring == 0 ? r : r * 0.6;
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 72 + ring * 36);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(-rr * 0.75, -rr * 0.35, -rr * 0.6, -rr * 1.05, 0, -rr * 0.92);
            petal.cubicTo(rr * 0.6, -rr * 1.05, rr * 0.75, -rr * 0.35, 0, 0);
            QRadialGradient g(QPointF(0, -rr * 0.3), rr);
            g.setColorAt(0, ring == 0 ? petals : petals.lighter(108));
            g.setColorAt(1, petals.darker(118));
            p.setBrush(g);
            p.setPen(edge);
            p.drawPath(petal);
            p.restore();
        }
    }
    p.setBrush(heart);
    p.setPen(QPen(heart.darker(150), std::max(0.5, r * 0.04)));
    // The heart of radius 0.2r is drawn last and covers the point where all ten petals meet.
    p.drawEllipse(c, r * 0.2, r * 0.2);
    p.restore();
}

void drawLaurelArc(QPainter &p, QPointF c, double rx, double ry, double a0, double a1, double leaf,
                   const QColor &colour)
{
    p.save();
    // The twig.
    QPainterPath twig;
    // The twig is a 41-point polyline along the ellipse, which is enough for a smooth curve at
    // card sizes.
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const QPointF pt = onEllipse(c, rx, ry, a0 + (a1 - a0) * i / steps);
        if (i == 0)
            twig.moveTo(pt);
        else
            twig.lineTo(pt);
    }
    p.setPen(QPen(colour.darker(160), std::max(1.0, leaf * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(twig);
    // Pairs of leaves pointing along the twig's direction of growth.
    const double span = std::abs(a1 - a0);
    // The number of pairs is the approximate arc length, taken on the mean radius, divided by
    // 0.75·leaf, with at least 2 pairs. For example, a span of 90° with rx = ry = 100 and leaf =
    // 20 gives an arc of 157.1; 157.1 / 15 = 10.47, so 10 pairs.
    const int pairs = std::max(2, int(span * (rx + ry) / 2 * kPi / 180 / (leaf * 0.75)));
    const double dir = a1 > a0 ? 1 : -1;
    for (int i = 0; i < pairs; ++i) {
        const double a = a0 + (a1 - a0) * (i + 0.5) / pairs;
        const QPointF at = onEllipse(c, rx, ry, a);
        // The heading comes from a point 2° further along in the direction of growth. This makes
        // each leaf pair lean the way the branch grows, whichever way a0 and a1 run.
        const QPointF ahead = onEllipse(c, rx, ry, a + dir * 2);
        const double heading = std::atan2(ahead.y() - at.y(), ahead.x() - at.x()) * 180 / kPi;
        // Leaves taper toward both ends of the branch. The size factor is 0.75 at the ends and 1.0
        // at the middle, following a half sine over the pairs.
        const double size = leaf * (0.75 + 0.25 * std::sin(kPi * (i + 0.5) / pairs));
        for (int side : {-1, 1}) {
            p.save();
            p.translate(at);
            // The two leaves of a pair splay 38° to either side of the heading.
            p.rotate(heading + side * 38);
            QPainterPath l;
            l.moveTo(0, 0);
            l.cubicTo(size * 0.3, -size * 0.28, size * 0.75, -size * 0.22, size, 0);
            l.cubicTo(size * 0.75, size * 0.22, size * 0.3, size * 0.28, 0, 0);
            QLinearGradient g(0, -size * 0.25, 0, size * 0.25);
            g.setColorAt(0, colour.lighter(135));
            g.setColorAt(1, colour.darker(115));
            p.setBrush(g);
            p.setPen(QPen(colour.darker(170), std::max(0.5, size * 0.05)));
            p.drawPath(l);
            p.restore();
        }
    }
    p.restore();
}

void drawCloud(QPainter &p, QPointF c, double w, const QColor &colour)
{
    p.save();
    QPainterPath cloud;
    const double h = w * 0.32;
    cloud.addEllipse(QPointF(c.x() - w * 0.25, c.y() + h * 0.1), w * 0.25, h * 0.45);
    cloud.addEllipse(QPointF(c.x(), c.y() - h * 0.15), w * 0.26, h * 0.6);
    cloud.addEllipse(QPointF(c.x() + w * 0.26, c.y() + h * 0.08), w * 0.24, h * 0.45);
    cloud.addRoundedRect(QRectF(c.x() - w * 0.45, c.y(), w * 0.9, h * 0.5), h * 0.25, h * 0.25);
    cloud.addEllipse(QPointF(c.x() - w * 0.12, c.y() - h * 0.32), w * 0.16, h * 0.4);
    cloud.addEllipse(QPointF(c.x() + w * 0.14, c.y() - h * 0.28), w * 0.15, h * 0.36);
    // The cloud is built from five ellipses and a rounded base rectangle. Merging them with
    // WindingFill and simplified() gives a single outline, so the inner overlaps aren't stroked.
    cloud.setFillRule(Qt::WindingFill);
    cloud = cloud.simplified();
    // The gradient runs vertically from above the highest puff (0.7h above the centre) to the
    // bottom of the base (0.5h below), lighter at the top.
    QLinearGradient g(c.x(), c.y() - h * 0.7, c.x(), c.y() + h * 0.5);
    g.setColorAt(0, colour.lighter(112));
    g.setColorAt(1, colour.darker(125));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(160), std::max(0.8, w * 0.01)));
    p.drawPath(cloud);
    p.restore();
}

void drawSun(QPainter &p, QPointF c, double r, int rays, const QColor &disc, const QColor &rayColour)
{
    p.save();
    p.translate(c);
    for (int i = 0; i < rays; ++i) {
        p.save();
        // The rays are evenly spaced, for example 30° apart when rays = 12. Even indices are
        // straight spikes that reach 1.75r and odd ones are wavy flames that reach 1.55r. With an
        // odd count, the first and last rays are both straight and side by side.
        p.rotate(i * 360.0 / rays);
        QPainterPath ray;
        if (i % 2 == 0) {
            // Every ray starts at 0.95r, inside the disc. The disc is painted after the rays and
            // hides their bases.
            ray.moveTo(-r * 0.13, -r * 0.95);
            ray.lineTo(0, -r * 1.75);
            ray.lineTo(r * 0.13, -r * 0.95);
            ray.closeSubpath();
        } else {
            ray.moveTo(-r * 0.1, -r * 0.95);
            ray.cubicTo(-r * 0.25, -r * 1.15, r * 0.12, -r * 1.3, -r * 0.05, -r * 1.55);
            ray.cubicTo(r * 0.22, -r * 1.3, -r * 0.08, -r * 1.15, r * 0.1, -r * 0.95);
            ray.closeSubpath();
        }
        p.setBrush(rayColour);
        p.setPen(QPen(rayColour.darker(140), std::max(0.6, r * 0.02)));
        p.drawPath(ray);
        p.restore();
    }
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, disc.lighter(125));
    g.setColorAt(1, disc.darker(115));
    p.setBrush(g);
    p.setPen(QPen(disc.darker(150), std::max(0.8, r * 0.03)));
    p.drawEllipse(QPointF(0, 0), r, r);
    p.restore();
}

void drawCrescent(QPainter &p, QPointF c, double r, double cut, double angle, const QColor &colour)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), r, r);
    QPainterPath bite;
    // The bite has radius 0.92r and is shifted right by cut·r. Subtracting it leaves the left-hand
    // body with the horns pointing right before rotation. A cut of 0 leaves a thin concentric
    // ring.
    bite.addEllipse(QPointF(r * cut, 0), r * 0.92, r * 0.92);
    const QPainterPath moon = disc.subtracted(bite);
    // The light comes from the left at -0.4r, which is inside the crescent's lit body.
    QRadialGradient g(QPointF(-r * 0.4, 0), r * 1.2);
    g.setColorAt(0, colour.lighter(115));
    g.setColorAt(1, colour.darker(112));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(160), std::max(0.7, r * 0.03)));
    p.drawPath(moon);
    p.restore();
}

void drawStar(QPainter &p, QPointF c, double r, int points, double inner, const QColor &fill, const QColor &edge)
{
    p.save();
    p.setBrush(fill);
    p.setPen(QPen(edge, std::max(0.5, r * 0.05), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    // starPath takes (centre, radius, inner, points), a different argument order from this
    // function's own signature. The MiterJoin in the pen keeps the star's tips sharp.
    p.drawPath(starPath(c, r, inner, points));
    p.restore();
}

void drawInfinity(QPainter &p, QPointF c, double w, double stroke, const QColor &colour)
{
    p.save();
    QPainterPath path;
    // This is a lemniscate of Bernoulli: x = a·cos t / (1 + sin²t) and y = a·sin t·cos t / (1 +
    // sin²t), stretched 1.1 times vertically. With a = w/2, x runs from -w/2 to +w/2. The last of
    // the 121 samples is t = 2π, which returns to the starting point.
    const double a = w / 2;
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * kPi * i / steps;
        const double d = 1 + std::sin(t) * std::sin(t);
        const QPointF pt(c.x() + a * std::cos(t) / d, c.y() + a * std::sin(t) * std::cos(t) / d * 1.1);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(170), stroke * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour.lighter(140), stroke * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-stroke * 0.15, -stroke * 0.2));
    p.restore();
}

} // namespace Ornaments

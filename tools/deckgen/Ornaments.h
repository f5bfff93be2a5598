#pragma once

// Drawn pieces that several cards share: crowns, roses, laurel, clouds, sun
// and moon shapes. All take positions in the painter's current coordinates.

#include <QColor>
#include <QPointF>

class QPainter;

namespace Ornaments {

// A closed royal crown with arches and an orb-and-cross, standing on baseCentre.
void drawClosedCrown(QPainter &p, QPointF baseCentre, double width, const QColor &jewel);
// An open coronet of fleurons and pearls.
void drawCoronet(QPainter &p, QPointF baseCentre, double width, const QColor &jewel);
// A five-petalled rose seen from above.
void drawRose(QPainter &p, QPointF centre, double radius, const QColor &petals, const QColor &heart);
// A laurel branch along a circular arc from angle a0 to a1 (degrees, 0 = up,
// clockwise) of the circle (centre, rx, ry).
void drawLaurelArc(QPainter &p, QPointF centre, double rx, double ry, double a0, double a1, double leaf,
                   const QColor &colour);
// A soft cloud, `width` wide.
void drawCloud(QPainter &p, QPointF centre, double width, const QColor &colour);
// A sun disc with `rays` rays, straight and wavy in turn.
void drawSun(QPainter &p, QPointF centre, double radius, int rays, const QColor &disc, const QColor &rayColour);
// A crescent moon: the disc minus a shifted disc; `angle` turns the horns (0: horns to the right).
void drawCrescent(QPainter &p, QPointF centre, double radius, double cut, double angle, const QColor &colour);
// A regular star with `points` points.
void drawStar(QPainter &p, QPointF centre, double radius, int points, double inner, const QColor &fill,
              const QColor &edge);
// The lemniscate, the sign of the infinite, `width` wide.
void drawInfinity(QPainter &p, QPointF centre, double width, double stroke, const QColor &colour);

} // namespace Ornaments

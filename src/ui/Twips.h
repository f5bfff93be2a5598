#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPalette;

// Helpers that turn the window definitions' units into Qt's: positions and
// sizes in twips (15 twips are one logical pixel), colours as &H00BBGGRR&
// or system colours &H800000nn&, and the classic font names.
namespace Twips {

constexpr int toPixels(int twips) { return (twips + 7) / 15; }
inline QPoint point(int left, int top) { return {toPixels(left), toPixels(top)}; }
inline QSize size(int width, int height) { return {toPixels(width), toPixels(height)}; }
inline QRect rect(int left, int top, int width, int height) { return {point(left, top), size(width, height)}; }

// A fixed colour &H00BBGGRR&, or a system colour &H800000nn& taken from the palette.
QColor color(quint32 value, const QPalette *palette = nullptr);

// "Tahoma", "MS Sans Serif", "Arial", "Times New Roman" with the size in points;
// falls back to a metric-compatible family when the system lacks the font.
QFont font(const QString &family, qreal pointSize, bool bold = false);

} // namespace Twips

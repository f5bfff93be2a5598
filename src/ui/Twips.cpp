/*
 * Turns the window definitions' colour values and font names into QColor and QFont.
 */
#include "Twips.h"

#include <QApplication>
#include <QPalette>

namespace Twips {

QColor color(quint32 value, const QPalette *palette)
{
    // Bit 31 marks a system colour. Its low byte picks a palette role from the given palette or
    // the application's, and any unlisted index gets Window.
    if (value & 0x80000000u) {
        const QPalette pal = palette ? *palette : QApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);          // window background
        case 0x07: return pal.color(QPalette::WindowText);    // menu text
        case 0x08: return pal.color(QPalette::Text);          // window text
        case 0x0C: return pal.color(QPalette::Dark);          // application workspace
        case 0x0F: return pal.color(QPalette::Button);        // button face
        case 0x12: return pal.color(QPalette::ButtonText);    // button text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    // A fixed colour keeps red in the low byte, then green, then blue, so 0x00FF0000 gives
    // QColor(0, 0, 255).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont font(const QString &family, qreal pointSize, bool bold)
{
    // QFont tries the families set below in list order, with the requested one first.
    QFont f(family);
    // Metric-compatible stand-ins when the classic font is not installed.
    if (family == QLatin1String("Arial"))
        f.setFamilies({family, QStringLiteral("Liberation Sans")});
    else if (family == QLatin1String("Times New Roman"))
        f.setFamilies({family, QStringLiteral("Liberation Serif")});
    else
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A fractional point size is kept as given.
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace Twips

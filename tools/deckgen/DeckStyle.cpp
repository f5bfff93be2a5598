/*
 * Holds the deck's shared style: suit palettes, fonts, numerals, gold gradients and star shapes.
 * loadFonts must run before the font getters are relied on. It finds each needed font through
 * fontconfig, registers it with Qt, and stores the family names that titleFont, numeralFont and
 * symbolFont then use. The drawing helpers take only the painter and geometry they are given, and
 * restore any painter state they change.
 */
#include "DeckStyle.h"

#include <QFontDatabase>
#include <QList>

#include <fontconfig/fontconfig.h>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DeckStyle {

namespace {

QString gTitleFamily = QStringLiteral("EB Garamond");
QString gNumeralFamily = QStringLiteral("Linux Libertine O");
QString gSymbolFamily = QStringLiteral("DejaVu Sans");

// The file of an installed font, found through fontconfig; empty when no
// installed font has that family (fontconfig would otherwise answer with
// whatever font it substitutes).
QString fontFile(const char *family, const char *style)
{
    // Asks for the family and style; the substitutions then fill in defaults before the match.
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_STYLE, FcTypeString, style,
                                        nullptr);
    if (!pattern)
        return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8 *matchedFamily = nullptr;
    FcChar8 *matchedFile = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
        && FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch
        && QString::fromUtf8(reinterpret_cast<const char *>(matchedFamily)).compare(QString::fromUtf8(family), Qt::CaseInsensitive) == 0)
        file = QString::fromUtf8(reinterpret_cast<const char *>(matchedFile));
    // The match and the pattern are owned here and destroyed on every path.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Registers the font with Qt and returns its family, or sets *missing.
QString registerFont(const FontNeed &need, QStringList *missing)
{
    // An empty path skips registration, so a missing font and a rejected file both end in the
    // "missing" branch.
    const QString file = fontFile(need.family, need.style);
    const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        *missing << QStringLiteral("%1 %2 (Debian package %3)").arg(QString::fromLatin1(need.family),
                                                                    QString::fromLatin1(need.style),
                                                                    QString::fromLatin1(need.package));
        return {};
    }
    return families.first();
}

} // namespace

const SuitColours &coloursOf(int suit)
{
    static const SuitColours colours[] = {
        {QColor(0x2c, 0x2f, 0x5e), QColor(0x16, 0x18, 0x33), QColor(0xef, 0xe6, 0xd0)}, // major arcana
        {QColor(0xa8, 0x3a, 0x22), QColor(0x52, 0x18, 0x0e), QColor(0xf6, 0xe3, 0xcf)}, // wands: fire
        {QColor(0x1f, 0x5a, 0x93), QColor(0x0e, 0x2a, 0x4a), QColor(0xe0, 0xeb, 0xf2)}, // cups: water
        {QColor(0x56, 0x5a, 0x74), QColor(0x24, 0x26, 0x36), QColor(0xe8, 0xe8, 0xec)}, // swords: air
        {QColor(0x2e, 0x6b, 0x3a), QColor(0x14, 0x36, 0x1c), QColor(0xe5, 0xed, 0xd5)}, // pentacles: earth
    };
    // Out-of-range suits are clamped: negatives get the major palette, and anything above 4 gets
    // pentacles.
    return colours[std::clamp(suit, 0, 4)];
}

const QList<FontNeed> &fontsNeeded()
{
    static const QList<FontNeed> needs{
        {"EB Garamond", "Regular", "fonts-ebgaramond"},
        {"EB Garamond", "Italic", "fonts-ebgaramond"},
        {"Linux Libertine O", "Regular", "fonts-linuxlibertine"},
        {"DejaVu Sans", "Book", "fonts-dejavu-core"},
    };
    return needs;
}

bool loadFonts(QString *error)
{
    QStringList missing;
    const QList<FontNeed> &needs = fontsNeeded();
    // The order of fontsNeeded matters: entry 0 is the title family, 1 the italic (registered
    // only), 2 numerals and 3 symbols. Each family is overwritten even when its registration
    // fails.
    gTitleFamily = registerFont(needs.at(0), &missing);
    registerFont(needs.at(1), &missing);
    gNumeralFamily = registerFont(needs.at(2), &missing);
    gSymbolFamily = registerFont(needs.at(3), &missing);
    if (!missing.isEmpty()) {
        *error = QStringLiteral("the deck needs these fonts, which fontconfig does not find: ") + missing.join(QStringLiteral(", "));
        return false;
    }
    return true;
}

static QFont makeFont(const QString &family, qreal pixelSize, QFont::StyleHint hint)
{
    QFont f(family);
    f.setStyleHint(hint, QFont::PreferAntialias);
    // The pixel size is rounded and never less than 1, so 0.4 becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont titleFont(qreal pixelSize) { return makeFont(gTitleFamily, pixelSize, QFont::Serif); }
QFont numeralFont(qreal pixelSize) { return makeFont(gNumeralFamily, pixelSize, QFont::Serif); }
QFont symbolFont(qreal pixelSize) { return makeFont(gSymbolFamily, pixelSize, QFont::SansSerif); }

// Greedy subtraction with numerals up to X: 14 becomes "X" and then "IV", giving "XIV". Zero is
// written as the digit "0".
QString roman(int n)
{
    if (n == 0)
        return QStringLiteral("0");
    static const std::pair<int, const char *> parts[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString s;
    for (const auto &[value, letters] : parts) {
        while (n >= value) {
            s += QLatin1String(letters);
            n -= value;
        }
    }
    return s;
}

QLinearGradient goldGradient(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, kGoldLight);
    g.setColorAt(0.5, kGold);
    g.setColorAt(1.0, kGoldDark);
    return g;
}

QLinearGradient goldAcross(qreal x0, qreal x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.0, kGoldDark);
    g.setColorAt(0.35, kGoldLight);
    g.setColorAt(0.6, kGold);
    g.setColorAt(1.0, kGoldDark);
    return g;
}

void drawSpacedText(QPainter &p, const QRectF &box, const QString &text, QFont font, qreal spacingPercent,
                    const QColor &colour)
{
    // The extra spacing is added to 100 %, so 9 gives 109 %.
    font.setLetterSpacing(QFont::PercentageSpacing, 100 + spacingPercent);
    // Shrinks the font 1 px at a time, at most 12 times; text still too wide after that is drawn
    // at the last size.
    for (int i = 0; i < 12; ++i) {
        if (QFontMetricsF(font).horizontalAdvance(text) <= box.width())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

QPainterPath starPath(QPointF c, qreal r, qreal inner, int points, qreal rotationDeg)
{
    QPainterPath path;
    // Points alternate between the outer radius r and r × inner, π / points apart. For four points
    // that is eight vertices 45° apart, starting straight up plus rotationDeg.
    const qreal step = std::numbers::pi / points;
    const qreal start = -std::numbers::pi / 2 + rotationDeg * std::numbers::pi / 180;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal radius = (i % 2 == 0) ? r : r * inner;
        const QPointF pt(c.x() + radius * std::cos(start + i * step), c.y() + radius * std::sin(start + i * step));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A small four-point star with a slim waist (0.28), filled without an outline.
void drawStarlet(QPainter &p, QPointF c, qreal r, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(starPath(c, r, 0.28, 4));
    p.restore();
}

} // namespace DeckStyle

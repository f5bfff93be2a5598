// Draws the program's own pictures: the night skies "nebo3.jpg" (background of
// the main window, the laying tables and the reading windows) and "nebo2.jpg"
// (background of the question prompt), the program icon "mirelune.png" and
// the intro's logo "logo.png" (the name in yellow ornamental letters).
// For the desktop's icon theme it draws the same icon once for every size
// asked for, as icons/hicolor/<size>x<size>/apps/mirelune.png, and once as
// a scalable picture, icons/hicolor/scalable/apps/mirelune.svg.
// Usage: skygen OUTPUT_DIR [ICON_SIZE...]
// The same output on every run: stars come from a fixed-seed generator.

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>
#include <cstdio>

namespace {

struct SkyPalette
{
    QColor zenith;
    QColor middle;
    QColor horizon;
    QColor glow;      // haze along the band of the milky way
    quint32 seed;
};

void drawStars(QPainter &p, const QSize &size, QRandomGenerator &rng, int count, double bandWeight)
{
    const double w = size.width();
    const double h = size.height();
    for (int i = 0; i < count; ++i) {
        double x = rng.bounded(w);
        double y = rng.bounded(h);
        // Thicken the stars along a diagonal band, thin them towards the horizon.
        const double band = std::abs((y - (h * 0.85 - x * 0.55))) / h;
        if (band > 0.18 && rng.bounded(1.0) < bandWeight)
            continue;
        if (y > h * 0.8 && rng.bounded(1.0) < 0.6)
            continue;
        const double mag = std::pow(rng.bounded(1.0), 3.0); // few bright, many faint
        const double r = 0.5 + mag * 2.2;
        const int alpha = int(70 + mag * 185);
        const int tint = rng.bounded(3);
        QColor c = tint == 0 ? QColor(255, 244, 220) : tint == 1 ? QColor(220, 230, 255) : QColor(255, 255, 255);
        c.setAlpha(alpha);
        if (mag > 0.55) {
            QRadialGradient halo(QPointF(x, y), r * 4);
            QColor soft = c;
            soft.setAlpha(alpha / 4);
            halo.setColorAt(0, soft);
            halo.setColorAt(1, Qt::transparent);
            p.setBrush(halo);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y), r * 4, r * 4);
        }
        if (mag > 0.85) { // a few sparkling stars with rays
            QPen ray(c, 0.8);
            p.setPen(ray);
            p.drawLine(QPointF(x - r * 4, y), QPointF(x + r * 4, y));
            p.drawLine(QPointF(x, y - r * 4), QPointF(x, y + r * 4));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

QImage drawSky(const QSize &size, const SkyPalette &pal, bool withMoon)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, pal.zenith);
    sky.setColorAt(0.6, pal.middle);
    sky.setColorAt(1.0, pal.horizon);
    p.fillRect(img.rect(), sky);

    // The milky way: overlapping soft clouds along a diagonal.
    QRandomGenerator rng(pal.seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const double t = rng.bounded(1.0);
        const double x = t * size.width();
        const double y = size.height() * 0.85 - x * 0.55 + (rng.bounded(1.0) - 0.5) * size.height() * 0.18;
        const double r = size.width() * (0.04 + rng.bounded(0.07));
        QRadialGradient cloud(QPointF(x, y), r);
        QColor c = pal.glow;
        c.setAlpha(10 + rng.bounded(14));
        cloud.setColorAt(0, c);
        cloud.setColorAt(1, Qt::transparent);
        p.setBrush(cloud);
        p.drawEllipse(QPointF(x, y), r, r);
    }

    drawStars(p, size, rng, size.width() * size.height() / 900, 0.55);

    if (withMoon) {
        // A crescent moon high on the right, with a soft halo.
        const QPointF c(size.width() * 0.915, size.height() * 0.085);
        const double r = size.height() * 0.055;
        QRadialGradient halo(c, r * 4);
        halo.setColorAt(0, QColor(255, 240, 200, 60));
        halo.setColorAt(1, Qt::transparent);
        p.setBrush(halo);
        p.drawEllipse(c, r * 4, r * 4);
        QPainterPath moon;
        moon.addEllipse(c, r, r);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(r * 0.45, -r * 0.2), r * 0.9, r * 0.9);
        p.setBrush(QColor(255, 238, 190));
        p.drawPath(moon.subtracted(bite));
    }

    // A dark line of hills keeps the lower edge calm behind buttons and text.
    QPainterPath hills;
    hills.moveTo(0, size.height());
    for (int x = 0; x <= size.width(); x += 8) {
        const double y = size.height() * (0.93 - 0.03 * std::sin(x * 0.004 + 1.3) - 0.015 * std::sin(x * 0.013));
        hills.lineTo(x, y);
    }
    hills.lineTo(size.width(), size.height());
    hills.closeSubpath();
    p.setBrush(pal.zenith.darker(160));
    p.drawPath(hills);
    return img;
}

// The icon on a 256 x 256 square; the painter scales it to the size wanted.
void paintIcon(QPainter &p)
{
    // A card standing slightly tilted, with a crescent moon and a star on it.
    p.translate(128, 128);
    p.rotate(-8);
    const QRectF card(-70, -110, 140, 220);
    p.setPen(QPen(QColor(214, 175, 84), 6));
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0, QColor(38, 30, 78));
    face.setColorAt(1, QColor(20, 14, 44));
    p.setBrush(face);
    p.drawRoundedRect(card, 14, 14);
    p.setPen(QPen(QColor(214, 175, 84, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(12, 12, -12, -12), 8, 8);

    QPainterPath moon;
    moon.addEllipse(QPointF(0, -10), 48, 48);
    QPainterPath bite;
    bite.addEllipse(QPointF(22, -22), 42, 42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 226, 150));
    p.drawPath(moon.subtracted(bite));

    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? 7 : 18;
        const QPointF pt(22 + r * std::cos(a), 52 + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

QImage drawIcon(int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 256.0, side / 256.0);
    paintIcon(p);
    return img;
}

// The same drawing as vectors, for icon themes that scale it themselves.
bool saveScalableIcon(const QString &path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Mirelune"));
    svg.setDescription(QStringLiteral("A tarot card with a crescent moon and a star"));
    QPainter p(&svg);
    paintIcon(p);
    p.end();
    // The generator gives the size in millimetres; an icon's is in pixels.
    QString text = QString::fromUtf8(buffer.data());
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\"")),
                 QStringLiteral("<svg width=\"256\" height=\"256\""));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "skygen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A small four-pointed star, the ornament at the ends of the flourish.
QPainterPath sparkle(QPointF c, double r)
{
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 4;
        const double rr = (i % 2) ? r * 0.28 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    return star;
}

// The intro's logo: "Mirelune" in yellow ornamental letters on a transparent
// ground, with a flourish beneath and sparkles at its ends. `scale` times the
// logo's 473 x 193 logical pixels, so it stays sharp on high-DPI screens.
// Returns a null image when the lettering font is missing.
QImage drawLogo(int scale)
{
    const QSizeF logical(473, 193);
    QImage img((logical * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QFont font(QStringLiteral("EB Garamond"));
    font.setItalic(true);
    font.setPixelSize(118);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != QStringLiteral("EB Garamond")) {
        std::fprintf(stderr, "skygen: the logo needs the font EB Garamond (package fonts-ebgaramond)\n");
        return QImage();
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("Mirelune"));
    const QRectF box = letters.boundingRect();
    letters.translate((logical.width() - box.width()) / 2 - box.left(), 118 - box.top() * 0.0);

    // The flourish: a long swash beneath the name, curling up at both ends.
    QPainterPath swash;
    swash.moveTo(40, 150);
    swash.cubicTo(90, 182, 170, 132, 236, 154);
    swash.cubicTo(300, 176, 380, 128, 433, 150);
    QPainterPathStroker stroker;
    stroker.setWidth(3.2);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath ornament = stroker.createStroke(swash);
    ornament.addPath(sparkle(QPointF(32, 146), 13));
    ornament.addPath(sparkle(QPointF(441, 146), 13));
    ornament.addPath(sparkle(QPointF(236, 172), 8));
    ornament.addPath(sparkle(QPointF(420, 36), 10));
    ornament.addPath(sparkle(QPointF(58, 40), 7));

    QLinearGradient gold(0, 20, 0, 180);
    gold.setColorAt(0.0, QColor(255, 246, 170));
    gold.setColorAt(0.45, QColor(250, 214, 60));
    gold.setColorAt(0.75, QColor(226, 168, 24));
    gold.setColorAt(1.0, QColor(255, 226, 110));

    // A soft dark shadow keeps the letters readable on any ground.
    p.save();
    p.translate(2.5, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(letters);
    p.drawPath(ornament);
    p.restore();

    p.setPen(QPen(QColor(120, 70, 10), 1.6));
    p.setBrush(gold);
    p.drawPath(letters);
    p.drawPath(ornament);
    // A fine inner line along the letters, as on engraved lettering.
    p.setPen(QPen(QColor(255, 250, 215, 150), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    return img;
}

bool save(const QImage &img, const QString &path, const char *format, int quality)
{
    if (!img.save(path, format, quality)) {
        std::fprintf(stderr, "skygen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: skygen OUTPUT_DIR [ICON_SIZE...]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QList<int> iconSizes;
    for (int i = 2; i < argc; ++i) {
        bool isNumber = false;
        const int side = QByteArray(argv[i]).toInt(&isNumber);
        if (!isNumber || side < 8 || side > 1024) {
            std::fprintf(stderr, "skygen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        iconSizes << side;
    }

    // Twice the size of the 800 x 600 windows, so the sky stays sharp on high-DPI screens.
    const SkyPalette night{QColor(8, 10, 34), QColor(26, 22, 66), QColor(58, 38, 88), QColor(150, 140, 210), 3};
    const SkyPalette dusk{QColor(12, 18, 48), QColor(44, 40, 96), QColor(122, 74, 110), QColor(200, 170, 220), 2};
    bool ok = save(drawSky(QSize(1600, 1200), night, true), out + QStringLiteral("/nebo3.jpg"), "JPG", 90);
    ok = save(drawSky(QSize(1600, 1200), dusk, false), out + QStringLiteral("/nebo2.jpg"), "JPG", 90) && ok;
    ok = save(drawIcon(256), out + QStringLiteral("/mirelune.png"), "PNG", -1) && ok;
    const QString theme = out + QStringLiteral("/icons/hicolor/");
    for (const int side : iconSizes) {
        const QString folder = theme + QStringLiteral("%1x%1/apps").arg(side);
        QDir().mkpath(folder);
        ok = save(drawIcon(side), folder + QStringLiteral("/mirelune.png"), "PNG", -1) && ok;
    }
    if (!iconSizes.isEmpty()) {
        QDir().mkpath(theme + QStringLiteral("scalable/apps"));
        ok = saveScalableIcon(theme + QStringLiteral("scalable/apps/mirelune.svg")) && ok;
    }
    const QImage logo = drawLogo(3);
    ok = !logo.isNull() && save(logo, out + QStringLiteral("/logo.png"), "PNG", -1) && ok;
    return ok ? 0 : 1;
}

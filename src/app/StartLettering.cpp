#include "StartLettering.h"

#include "LetteringCache.h"
#include "StartPage.h"
#include "Timing.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QLinearGradient>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont letteringFont(qreal pixelSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("Linux Libertine Display O"), QStringLiteral("Linux Libertine O"),
                   QStringLiteral("EB Garamond"), QStringLiteral("DejaVu Serif")});
    f.setPixelSize(qMax(8, int(pixelSize)));
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A word as an outline, centred in `box`, no wider than the box.
QPainterPath wordPath(const QString &word, const QRectF &box, qreal pixelSize)
{
    QPainterPath path;
    path.addText(0, 0, letteringFont(pixelSize), word);
    QRectF bounds = path.boundingRect();
    if (bounds.width() > box.width() * 0.98) {
        const qreal shrink = box.width() * 0.98 / bounds.width();
        path = QPainterPath();
        path.addText(0, 0, letteringFont(pixelSize * shrink), word);
        bounds = path.boundingRect();
    }
    path.translate(box.center() - bounds.center());
    return path;
}

void paintWord(QPainter &p, const QPainterPath &path)
{
    const QRectF b = path.boundingRect();
    // A soft dark shadow lifts the letters off the sky.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 6, 30, 170));
    p.drawPath(path.translated(1.5, 2));

    QLinearGradient gold(b.topLeft(), b.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 250, 170));
    gold.setColorAt(0.45, QColor(255, 224, 40));
    gold.setColorAt(1.0, QColor(222, 160, 20));
    QPen outline(QColor(90, 52, 8), 1.0);
    outline.setCosmetic(true); // the cosmetic stroker is many times faster on text outlines
    p.setPen(outline);
    p.setBrush(gold);
    p.drawPath(path);
}

} // namespace

StartLettering::StartLettering(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("What would you like to do?"));
    m_fontCheck = new StepTimer("fontCheck", Timing::kKeptFontCheck, true, this);
    connect(m_fontCheck, &StepTimer::timeout, this, &StartLettering::checkKeptFont);
}

const QList<QPainterPath> &StartLettering::wordPaths()
{
    if (!m_paths.isEmpty())
        return m_paths;
    // Words are placed in start-page coordinates, where their click areas lie.
    const QPointF origin = -QPointF(pos());
    const QRectF heading = QRectF(Twips::rect(120, 1080, 11535, 780));
    m_paths << wordPath(QStringLiteral("WHAT WOULD YOU LIKE TO DO?"), heading, heading.height() * 0.66).translated(origin);

    // One letter height for every offer, so the rows read as one family: the
    // largest at which every word still fits its click area.
    qreal size = Twips::toPixels(560);
    for (const StartPage::OfferArea &area : StartPage::offerAreas()) {
        QPainterPath probe;
        probe.addText(0, 0, letteringFont(size), QString::fromLatin1(area.word));
        const qreal room = Twips::toPixels(area.width) * 0.98;
        if (probe.boundingRect().width() > room)
            size *= room / probe.boundingRect().width();
    }
    for (const StartPage::OfferArea &area : StartPage::offerAreas()) {
        const QRectF box = QRectF(Twips::rect(area.left, area.top, area.width, area.height));
        m_paths << wordPath(QString::fromLatin1(area.word), box, size).translated(origin);
    }
    return m_paths;
}

void StartLettering::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A widget placed before it shows gets its move only when it shows, with
    // the old place the same as the new: the words stand where they did.
    if (event->oldPos() == event->pos())
        return;
    m_paths.clear();
    m_picture = QPixmap();
}

QString StartLettering::fontFamily()
{
    return QFontInfo(letteringFont(Twips::toPixels(560))).family();
}

QImage StartLettering::draw(QSize pixels, qreal devicePixelRatio)
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath &path : wordPaths())
        paintWord(p, path);
    return picture;
}

void StartLettering::prepare(qreal devicePixelRatio)
{
    const QSize pixels = (QSizeF(size()) * devicePixelRatio).toSize();
    if (!m_picture.isNull() && m_picture.size() == pixels && m_picture.devicePixelRatio() == devicePixelRatio)
        return;
    // What the picture depends on besides the font. The words and their
    // places are the program's own, so its version stands for them.
    m_cacheKey = QStringLiteral("%1 %2|%3x%4@%5")
                     .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(devicePixelRatio);
    const LetteringCache cache(LetteringCache::defaultFolder());
    LetteringCache::Kept kept = cache.load(m_cacheKey, pixels);
    if (kept.picture.isNull()) {
        kept.picture = draw(pixels, devicePixelRatio);
        cache.store(m_cacheKey, fontFamily(), kept.picture); // if it cannot be kept, the next start draws again
        m_keptFont.clear();
    } else {
        // Finding out which font the words would be drawn with takes about
        // as long as reading the picture: that is checked after the first paint.
        m_keptFont = kept.font;
    }
    m_picture = QPixmap::fromImage(std::move(kept.picture));
    m_picture.setDevicePixelRatio(devicePixelRatio);
}

void StartLettering::checkKeptFont()
{
    if (m_keptFont.isEmpty() || m_picture.isNull())
        return;
    const QString font = fontFamily();
    const bool same = font == m_keptFont;
    m_keptFont.clear();
    if (same)
        return;
    // The fonts on this computer changed since the picture was kept.
    const qreal ratio = m_picture.devicePixelRatio();
    const QImage picture = draw(m_picture.size(), ratio);
    LetteringCache(LetteringCache::defaultFolder()).store(m_cacheKey, font, picture);
    m_picture = QPixmap::fromImage(picture);
    m_picture.setDevicePixelRatio(ratio);
    update();
}

void StartLettering::paintEvent(QPaintEvent *)
{
    prepare(devicePixelRatioF());
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
    if (!m_keptFont.isEmpty() && !m_fontCheck->isActive())
        m_fontCheck->start();
}

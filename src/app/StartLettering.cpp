#include "StartLettering.h"

#include "StartPage.h"
#include "Twips.h"

#include <QFontInfo>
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

void StartLettering::paintWords(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath &path : wordPaths())
        paintWord(p, path);
    p.restore();
}

bool StartLettering::isDrawnIntoPage() const
{
    const auto *page = qobject_cast<const StartPage *>(parentWidget());
    return page && page->showsPreparedPicture();
}

void StartLettering::paintEvent(QPaintEvent *)
{
    if (isDrawnIntoPage())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio || m_picture.deviceIndependentSize() != QSizeF(size())) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter words(&m_picture);
        paintWords(words);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

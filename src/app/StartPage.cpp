#include "StartPage.h"

#include "ClickArea.h"
#include "PictureCache.h"
#include "ProgramPaths.h"
#include "SkyPicture.h"
#include "StartLettering.h"
#include "Timing.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// The red T-shaped pointer of the click areas, drawn at the screen's scale.
QCursor offerCursor(qreal dpr)
{
    const int side = 32;
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    t.addRoundedRect(QRectF(3, 2, 26, 7), 2, 2);   // the bar
    t.addRoundedRect(QRectF(12.5, 2, 7, 27), 2, 2); // the stem
    t.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(60, 0, 0), 1.6));
    p.setBrush(QColor(214, 24, 32));
    p.drawPath(t.simplified());
    p.end();
    return QCursor(pm, 16, 2);
}

// Where the prepared picture is kept between starts.
PictureCache keptPictures()
{
    return PictureCache(PictureCache::defaultFolder(), QStringLiteral("start-page.bin"));
}

} // namespace

const QList<StartPage::OfferArea> &StartPage::offerAreas()
{
    static const QList<OfferArea> areas = {
        {Offer::Cross, "Label3", 2400, 2040, 2655, 615, "THE CROSS", "Ask a simple question!"},
        {Offer::CelticCross, "Label7", 5520, 2040, 3735, 735, "THE CELTIC CROSS", "Ask a complex question!"},
        {Offer::Relationship, "Label1", 720, 2880, 5415, 855, "THE RELATIONSHIP GAME", "Find out something about relationship between two persons!"},
        {Offer::GypsyOracle, "Label5", 6960, 2880, 4095, 855, "THE GYPSY ORACLE", "Let gypsies help you!"},
        {Offer::DailyCard, "Label9", 4560, 3840, 2655, 615, "DAILY CARD", "Your card for today!"},
        {Offer::TarotSchool, "Label8", 4200, 4800, 3375, 615, "TAROT SCHOOL", "Learn Tarot through keywords!"},
        {Offer::DecidingMatch, "Label6", 3480, 5520, 4815, 735, "THE DECIDING MATCH", "Ask for a help to make a decision!"},
        {Offer::Exit, "Label4", 5280, 6480, 1215, 615, "EXIT", nullptr},
    };
    return areas;
}

StartPage::StartPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_lettering = new StartLettering(this);
    m_lettering->setGeometry(Twips::rect(120, 960, 11535, 6375));
    m_fontCheck = new StepTimer("fontCheck", Timing::kKeptFontCheck, true, this);
    connect(m_fontCheck, &StepTimer::timeout, this, &StartPage::checkKeptFont);
    prepare(devicePixelRatioF());

    for (const OfferArea &area : offerAreas()) {
        auto *label = new ClickArea(this);
        label->setObjectName(QString::fromLatin1(area.labelName));
        label->setGeometry(Twips::rect(area.left, area.top, area.width, area.height));
        // "THE CELTIC CROSS" is read as "The Celtic Cross".
        QString name = QString::fromLatin1(area.word).toLower();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (i == 0 || name.at(i - 1) == QLatin1Char(' '))
                name[i] = name.at(i).toUpper();
        }
        label->setAccessibleName(name);
        if (area.toolTip) {
            label->setToolTip(QString::fromLatin1(area.toolTip));
            label->setAccessibleDescription(QString::fromLatin1(area.toolTip));
        }
        const Offer offer = area.offer;
        connect(label, &ClickArea::clicked, this, [this, offer] { Q_EMIT offerClicked(offer); });
        m_areas << label;
    }
}

void StartPage::setBackground(const QPixmap &picture)
{
    m_background = picture;
    m_scaledBackground = QPixmap();
    update();
}

ClickArea *StartPage::clickArea(Offer offer) const
{
    const auto &areas = offerAreas();
    for (int i = 0; i < areas.size(); ++i) {
        if (areas.at(i).offer == offer)
            return m_areas.at(i);
    }
    return nullptr;
}

QString StartPage::keptPictureFile()
{
    return keptPictures().filePath();
}

QString StartPage::preparedKey(qreal devicePixelRatio) const
{
    // What the picture depends on besides the font. The words and their
    // places are the program's own, so its version stands for them.
    const QFileInfo sky(ProgramPaths::programFile(QStringLiteral("nebo3.jpg")));
    return QStringLiteral("%1 %2|start page@%3|sky %4 %5|words at %6,%7")
        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
        .arg(devicePixelRatio)
        .arg(sky.size())
        .arg(sky.lastModified().toMSecsSinceEpoch())
        .arg(m_lettering->x())
        .arg(m_lettering->y());
}

void StartPage::prepare(qreal devicePixelRatio)
{
    if (!m_prepared.isNull() && m_prepared.devicePixelRatio() == devicePixelRatio)
        return;
    const QSize pixels = (QSizeF(SkyPicture::logicalSize()) * devicePixelRatio).toSize();
    PictureCache::Kept kept = keptPictures().load(preparedKey(devicePixelRatio), pixels);
    if (kept.picture.isNull()) {
        drawPrepared(devicePixelRatio);
    } else {
        // Finding out which font the words would be drawn with takes longer
        // than mapping the picture: that is checked after the first paint.
        m_prepared = std::move(kept.picture); // not shared, so setting its ratio copies nothing
        m_prepared.setDevicePixelRatio(devicePixelRatio);
        m_preparedIsKept = true;
        m_keptFont = kept.font;
    }
}

void StartPage::drawPrepared(qreal devicePixelRatio)
{
    m_prepared = QImage();
    m_preparedIsKept = false;
    m_keptFont.clear();
    const QPixmap sky = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatio);
    const QSize logical = SkyPicture::logicalSize();
    // Without a sky that fills the picture, the page paints its parts itself.
    if (sky.isNull() || sky.deviceIndependentSize().width() < logical.width()
        || sky.deviceIndependentSize().height() < logical.height())
        return;
    QImage picture((QSizeF(logical) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&picture);
    p.drawPixmap(0, 0, sky);
    p.translate(m_lettering->pos());
    m_lettering->paintWords(p);
    p.end();
    m_prepared = picture;
    // If it cannot be kept, the next start draws again.
    keptPictures().store(preparedKey(devicePixelRatio), StartLettering::fontFamily(), picture);
}

bool StartPage::showsPreparedPicture() const
{
    if (m_prepared.isNull())
        return false;
    const QSizeF picture = m_prepared.deviceIndependentSize();
    return picture.width() >= width() && picture.height() >= height();
}

void StartPage::checkKeptFont()
{
    if (m_keptFont.isEmpty() || m_prepared.isNull())
        return;
    const bool same = StartLettering::fontFamily() == m_keptFont;
    m_keptFont.clear();
    if (same)
        return;
    // The fonts on this computer changed since the picture was kept.
    drawPrepared(m_prepared.devicePixelRatio());
    update();
}

void StartPage::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_prepared.isNull() && m_prepared.devicePixelRatio() != ratio)
        prepare(ratio); // moved to a screen of another scale
    // The pointer over the offers is not needed before the page shows.
    if (!m_cursorsQueued) {
        m_cursorsQueued = true;
        QTimer::singleShot(0, this, [this] {
            const QCursor cursor = offerCursor(devicePixelRatioF());
            for (ClickArea *area : std::as_const(m_areas))
                area->setCursor(cursor);
        });
    }
    QPainter p(this);
    if (showsPreparedPicture()) {
        p.drawImage(0, 0, m_prepared);
        if (!m_keptFont.isEmpty() && !m_fontCheck->isActive())
            m_fontCheck->start();
        // The window keeps what it shows; the kept picture's memory is given
        // back until the page is painted again (the file cache has it).
        if (m_preparedIsKept && !m_releaseQueued) {
            m_releaseQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_releaseQueued = false;
                if (m_preparedIsKept)
                    PictureCache::releaseResidentPages(m_prepared);
            });
        }
        return;
    }
    paintSky(p);
}

void StartPage::paintSky(QPainter &p)
{
    if (m_background.isNull())
        m_background = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatioF());
    if (m_background.isNull()) {
        p.fillRect(rect(), Twips::color(0x8000000C, &palette()));
        return;
    }
    // The sky is drawn at its own size from the top left, as a picture box
    // shows its picture; only a page larger than the sky gets a scaled copy.
    const QSizeF source = m_background.deviceIndependentSize();
    if (source.width() >= width() && source.height() >= height()) {
        p.drawPixmap(0, 0, m_background);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (m_scaledBackground.isNull() || m_scaledBackground.deviceIndependentSize() != QSizeF(size())
        || m_scaledBackground.devicePixelRatio() != dpr) {
        m_scaledBackground = m_background.scaled(size() * dpr, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        m_scaledBackground.setDevicePixelRatio(dpr);
    }
    p.drawPixmap(0, 0, m_scaledBackground);
}

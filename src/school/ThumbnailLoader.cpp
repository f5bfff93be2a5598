#include "ThumbnailLoader.h"

#include "Deck.h"

#include <QDir>
#include <QImageReader>
#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>

ThumbnailLoader::ThumbnailLoader(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<Thumbnail>::resultReadyAt, this, [this](int index) {
        Q_EMIT thumbnailReady(m_watcher.resultAt(index));
    });
    connect(&m_watcher, &QFutureWatcher<Thumbnail>::finished, this, [this] {
        if (!m_watcher.isCanceled())
            Q_EMIT finished();
    });
}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
}

void ThumbnailLoader::start(const QString &deckFolder, QSize pixelSize)
{
    cancel();
    QList<int> cards(kCardCount);
    std::iota(cards.begin(), cards.end(), 1);
    m_watcher.setFuture(QtConcurrent::mapped(cards, [deckFolder, pixelSize](int card) {
        return decode(card, deckFolder, pixelSize);
    }));
}

void ThumbnailLoader::cancel()
{
    if (m_watcher.isRunning()) {
        m_watcher.cancel();
        m_watcher.waitForFinished();
    }
}

bool ThumbnailLoader::isRunning() const
{
    return m_watcher.isRunning();
}

void ThumbnailLoader::waitForFinished()
{
    m_watcher.waitForFinished();
}

ThumbnailLoader::Thumbnail ThumbnailLoader::decode(int cardNumber, const QString &deckFolder, QSize pixelSize)
{
    Thumbnail result;
    result.cardNumber = cardNumber;
    const QString path = CardPicturePath(cardNumber, deckFolder);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The decoder scales while it decodes (JPEG by 1/2, 1/4 or 1/8 first),
    // so the full picture is never built in memory.
    reader.setScaledSize(pixelSize);
    if (!reader.read(&result.image) || result.image.isNull()) {
        result.image = QImage();
        result.error = QStringLiteral("The card picture \"%1\" could not be read (%2).")
                           .arg(QDir::toNativeSeparators(path), reader.errorString());
        return result;
    }
    if (result.image.size() != pixelSize)
        result.image = result.image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return result;
}

#include "ThumbnailLoader.h"

#include "CardPicture.h"
#include "Deck.h"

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
    // The pictures in hand are not waited for: they refer to nothing of
    // this object, and closing the gallery must never wait on a file.
    if (m_watcher.isRunning())
        m_watcher.cancel();
    m_watcher.setFuture(QFuture<Thumbnail>());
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
    // The same checks and words as every other window: a named pipe or a
    // device is never opened for reading, a picture beyond the size limit
    // never reaches the decoder.
    const CardPicture picture = LoadCardPicture(cardNumber, deckFolder, pixelSize);
    Thumbnail result;
    result.cardNumber = cardNumber;
    result.image = picture.image;
    result.error = picture.error;
    return result;
}

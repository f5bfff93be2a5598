#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

// Decodes the 78 card pictures of a deck at the size they are shown, in the
// background, so that the gallery is on screen at once and fills in as the
// pictures come. JPEG pictures are decoded scaled down by the decoder itself
// (libjpeg's DCT scaling), which is several times cheaper than decoding the
// whole picture and scaling it afterwards.
class ThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    struct Thumbnail
    {
        int cardNumber = 0;
        QImage image;  // the picture, or the card's plain face when it could not be read
        QString error; // a plain sentence naming the file and what is wrong, or empty
    };

    explicit ThumbnailLoader(QObject *parent = nullptr);
    // Cancels what is still to decode; the pictures in hand are dropped
    // when done, without being waited for.
    ~ThumbnailLoader() override;

    // Starts decoding cards 1 to 78 of `deckFolder` at `pixelSize` (physical
    // pixels). A load still running is cancelled first.
    void start(const QString &deckFolder, QSize pixelSize);
    void cancel();
    bool isRunning() const;
    // Waits until every picture is decoded and announced (benchmarks, tests).
    void waitForFinished();

    // One picture decoded straight to `pixelSize` (stretched to it), read
    // and checked as LoadCardPicture does.
    static Thumbnail decode(int cardNumber, const QString &deckFolder, QSize pixelSize);

Q_SIGNALS:
    void thumbnailReady(const ThumbnailLoader::Thumbnail &thumbnail);
    void finished();

private:
    QFutureWatcher<Thumbnail> m_watcher;
};

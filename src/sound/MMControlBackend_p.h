#pragma once

// Private to the sound library: the one place that knows SDL2_mixer and
// libcdio. MMControl keeps the properties and parses the commands; this class
// owns what is loaded and playing.

#include <QString>
#include <QStringList>

#include <memory>

class MMControl;

class MMControlBackend
{
public:
    enum class Kind { Wave, Sequencer, CdAudio };

    explicit MMControlBackend(MMControl *control);
    ~MMControlBackend();

    MMControlBackend(const MMControlBackend &) = delete;
    MMControlBackend &operator=(const MMControlBackend &) = delete;

    // Each returns quietly when it cannot do its work.
    void open(Kind kind, const QString &fileName);
    void play();
    void stop();
    void close();

    bool isOpen() const;
    bool isPlaying() const;

    // Whether token names this device's current play.
    bool playsToken(quint64 token) const;
    // The current play has ended by itself: emits the control's done().
    void endOfPlay();

    // The audio tracks of the disc in device (a drive or a CUE/BIN image;
    // empty for the default drive), by track number.
    static QList<int> audioTracks(const QString &device);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

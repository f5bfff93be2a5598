#pragma once

// Private to the sound module: the one place that knows SDL2_mixer and
// libcdio. MMControl keeps the properties and parses the commands; this class
// owns what is loaded and playing.

#include "SoundDevice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MMControlBackend final : public SoundDevice
{
public:
    // ended: the current play has ended by itself.
    explicit MMControlBackend(std::function<void()> ended);
    ~MMControlBackend() override;

    MMControlBackend(const MMControlBackend &) = delete;
    MMControlBackend &operator=(const MMControlBackend &) = delete;

    void open(Kind kind, const QString &fileName, int track) override;
    void play() override;
    void stop() override;
    void close() override;

    bool isOpen() const override;
    bool isPlaying() const override;

    // Whether token names this device's current play.
    bool playsToken(quint64 token) const;
    // The current play has ended by itself: tells the control.
    void endOfPlay();

    // The audio tracks of the disc in device (a drive or a CUE/BIN image;
    // empty for the default drive), by track number.
    static QList<int> audioTracks(const QString &device);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

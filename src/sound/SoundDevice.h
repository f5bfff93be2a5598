#pragma once

// What the sound module offers the program: devices that play a wave file,
// a MIDI file or a track of an audio CD, and the list of a disc's audio
// tracks. The program itself links none of the sound libraries; it opens the
// module once sound is first needed (SoundModule), so that starting up does
// not wait for them and a computer without them still runs, silently.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class SoundDevice
{
public:
    enum class Kind { Wave, Sequencer, CdAudio };

    virtual ~SoundDevice() = default;

    // Each returns quietly when it cannot do its work. track is the number of
    // the CD track for CdAudio, and unused otherwise.
    virtual void open(Kind kind, const QString &fileName, int track) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;

    virtual bool isOpen() const = 0;
    virtual bool isPlaying() const = 0;
};

class SoundEngine
{
public:
    // ended is called on the user-interface thread when a play ends by itself;
    // it may delete the device.
    virtual std::unique_ptr<SoundDevice> newDevice(std::function<void()> ended) = 0;

    // The audio tracks of the disc in device (a drive or a CUE/BIN image;
    // empty for the default drive), by track number.
    virtual QList<int> audioTracks(const QString &device) = 0;

protected:
    ~SoundEngine() = default; // lives as long as the module
};

// The module's one exported function, by this name: returns its engine.
#define MIRELUNE_SOUND_ENTRY "mireluneSoundEngine"
using SoundEngineEntry = SoundEngine *(*)();

#pragma once

#include <QObject>
#include <QString>

#include <memory>

class SoundDevice;

// The invisible multimedia device of a window: one per sound (deal, pick,
// background music, intro). It is driven only through its properties and the
// command strings written to setCommand(), the way the windows of the program
// use it; the sound library behind it stays hidden in the backend.
//
// Device types: "waveaudio" (wave files), "sequencer" (MIDI files, played with
// the program's General MIDI soundfont) and "CDAudio" (a track of the audio CD,
// named "Track01.cda", "Track02.cda", ... as AudioCd::trackNames() lists them).
//
// A command that fails (missing or broken file, closed device, no sound card,
// no CD, no sound module) does nothing and reports nothing; no command ever
// blocks for longer than opening the file takes. The sound module is opened
// by the first "open" of any device (SoundModule), not before.
class MMControl : public QObject
{
    Q_OBJECT
public:
    // A window's device: give the window as parent, and the device is released
    // with the window.
    explicit MMControl(QObject *parent = nullptr);
    ~MMControl() override;

    // Properties of the multimedia control. The opening sequence the windows
    // write is Notify, Wait, Shareable, DeviceType, FileName, then "open".
    // Notify, Wait and Shareable are kept for that sequence only: "open" always
    // finishes before it returns, the device is always this control's own, and
    // done() comes whatever Notify says (the windows set it false and still
    // rely on the notification).
    void setNotify(bool on);
    bool notify() const;
    void setWait(bool on);
    bool wait() const;
    void setShareable(bool on);
    bool shareable() const;
    void setDeviceType(const QString &type); // "waveaudio", "sequencer", "CDAudio"
    QString deviceType() const;
    void setFileName(const QString &fileName);
    QString fileName() const;

    // Carries out "open", "play", "stop" or "close" at once, in any letter case.
    // "open" closes what the device held and opens FileName; "play" returns at
    // once and leaves an already playing device playing; "stop" silences at
    // once and rewinds; "close" releases the file (and the sound card with
    // the last open device). Unknown commands change nothing.
    //
    // Several devices sound at once. MIDI files share the one synthesiser:
    // a "sequencer" device that starts playing silences another one, which
    // then counts as stopped.
    void setCommand(const QString &command);

    bool isOpen() const;
    bool isPlaying() const;

Q_SIGNALS:
    // Once, on the user-interface thread, when a played file ends by itself;
    // never after "stop" or "close". A MIDI file ends when the synthesiser has
    // let its last notes die away, a few seconds after the last note.
    void done();

private:
    bool m_notify = false;
    bool m_wait = true;
    bool m_shareable = false;
    QString m_deviceType;
    QString m_fileName;
    std::unique_ptr<SoundDevice> m_device; // from the first "open" on
};

#pragma once

#include <QList>
#include <QString>

// The three players of the background music, one row each: what the settings
// store calls them ("wavdat"), the menu item that chooses them, the device
// type the multimedia device opens with, the pattern of the file list, and
// the texts the settings window shows for them.
struct MusicPlayer
{
    QString kind;            // value of "wavdat": "" MIDI, "wave", "cd"
    const char *menuName;    // objectName of the player menu item
    QString deviceType;      // "sequencer", "waveaudio", "CDAudio"
    QString pattern;         // file list pattern: "*.mid", "*.wav", "*.cda"
    QString labelAtLoad;     // Label1 at load and after "OK"
    QString labelAfterMenu;  // Label1 after the menu item
    QString menuText;

    bool isCd() const { return deviceType == QLatin1String("CDAudio"); }
};

namespace MusicPlayers {

// In the order of the player menu.
const QList<MusicPlayer> &all();

// The row for a value of "wavdat": "cd", "wave", anything else is MIDI.
const MusicPlayer &forKind(const QString &kind);

} // namespace MusicPlayers

/*
 * Holds the three player rows in a function-local static table, built on the first call in menu
 * order: wave, MIDI, CD. forKind maps a stored kind to its row by linear search.
 */
#include "MusicPlayers.h"

namespace MusicPlayers {

const QList<MusicPlayer> &all()
{
    static const QList<MusicPlayer> rows{
        {QStringLiteral("wave"), "mnuWav", QStringLiteral("waveaudio"), QStringLiteral("*.wav"),
         QStringLiteral("Wave-Player is active!"), QStringLiteral("Wave-Player is active!"),
         QStringLiteral("Wave (sound files, from a folder on the harddisk)")},
        {QString(), "mnuMidi", QStringLiteral("sequencer"), QStringLiteral("*.mid"),
         QStringLiteral("MIDI-Player is active!"), QStringLiteral("Midi-Player is active!"),
         QStringLiteral("Midi (Midi sequences,  Wave (sound files, from a folder on the harddisk)")},
        {QStringLiteral("cd"), "mnuCD", QStringLiteral("CDAudio"), QStringLiteral("*.cda"),
         QStringLiteral("CD-Player is active!"), QStringLiteral("CD-Player is active!"),
         QStringLiteral("CD-ROM-Player (music from CD-Player)")},
    };
    return rows;
}

const MusicPlayer &forKind(const QString &kind)
{
    for (const MusicPlayer &row : all()) {
        // The MIDI row's empty kind is skipped, so that row is reached only through the fallback;
        // both "" and "xyz" give at(1).
        if (!row.kind.isEmpty() && row.kind == kind)
            return row;
    }
    return all().at(1); // MIDI takes every other value
}

} // namespace MusicPlayers

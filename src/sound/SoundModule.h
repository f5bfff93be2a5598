#pragma once

#include <QString>
#include <QStringList>

class SoundEngine;

// Finds and opens the sound module, once, the first time sound is needed.
// Without it (not installed, or its libraries missing) the program stays
// silent: the reason is said once in the log, and every device does nothing.
namespace SoundModule {

// The module's engine, opened on the first call; nullptr when it cannot be
// opened. Only on the user-interface thread.
SoundEngine *engine();

// Whether engine() has been tried already (it does not try).
bool isTried();

// The files tried, in order: MIRELUNE_SOUND_MODULE alone when it is set,
// otherwise the module in MIRELUNE_PROGRAM_DIR, beside the program, and in
// the installed program's library folder.
QStringList candidates();

// Opens the first of files that is a sound module; nullptr with the reasons
// in *error when none is.
SoundEngine *open(const QStringList &files, QString *error);

} // namespace SoundModule

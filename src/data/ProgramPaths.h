#pragma once

#include <QString>

namespace ProgramPaths {

// The folder that holds the program's data files: next to the executable in a
// build tree, <prefix>/share/mirelune when installed. MIRELUNE_PROGRAM_DIR
// overrides it (tests and developers point it at a build tree).
QString programFolder();

// A file or folder inside the program folder, e.g. programFile("nebo3.jpg").
QString programFile(const QString &relativePath);

// The user's data folder (normally ~/.local/share); empty when the system names none.
QString userDataFolder();

// The per-user folder of the program inside the user's data folder.
QString userProgramFolder();

} // namespace ProgramPaths

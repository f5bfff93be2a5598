#pragma once

// Makes the classic window fonts (Tahoma, MS Sans Serif) known to the program
// when the system has them outside the font path, as Debian's fonts-wine does.
namespace ProgramFonts {
void registerClassicFonts();
}

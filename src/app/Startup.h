#pragma once

class MainWindow;

// The start routine of the program.
namespace Startup {

// Makes the user's working copy of the card database on the first run, reads
// the settings into the program-wide values, and shows the main window (or
// the intro, which shows it when it ends). Returns 0 when the program is up;
// otherwise the user has been told what went wrong and the result is the
// program's exit status.
int Main();

// The main window that Main() showed, for the command line to hand files to.
MainWindow *mainWindow();

} // namespace Startup

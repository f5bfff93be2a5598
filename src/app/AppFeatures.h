#pragma once

#include "MainWindow.h"

// Plugs the program's features into the main window.
namespace AppFeatures {

MainWindow::Features features();

// Shows the intro "anima", which shows `mainWindow` when it ends; false when
// the program has no intro to show.
bool showIntro(QWidget *mainWindow);

} // namespace AppFeatures

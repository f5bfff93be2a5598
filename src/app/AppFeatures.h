#pragma once

#include "MainWindow.h"

// Plugs the program's features into the main window.
namespace AppFeatures {

MainWindow::Features features();

// Shows the intro, which shows the main window when it ends; false when the
// program has no intro to show.
bool showIntro();

} // namespace AppFeatures

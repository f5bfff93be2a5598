#pragma once

// The tarot school as the main window sees it.
namespace TarotSchool {

// Registers the school's windows with the game windows that "Go to the
// start page" closes.
void registerWindows();

// The start action: shows the keyword browser "lernen" in the main window.
void showTarotSchool();

} // namespace TarotSchool

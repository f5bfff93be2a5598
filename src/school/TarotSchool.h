#pragma once

// The tarot school as the main window sees it.
namespace TarotSchool {

// Registers the school's windows with the game windows that "Go to the
// start page" closes.
void registerWindows();

// The start action: shows the keyword browser "lernen" in the main window.
void showTarotSchool();

// Before a game starts while the school is open: closes the keyword browser
// and the gallery, asking about a note not saved while the school is still
// in front. False when the school stays open (the note could not be stored),
// and the game must not start.
bool leaveForGame();

} // namespace TarotSchool

#pragma once

#include <functional>

// The way from any window to the about and help window "info": the settings
// window's "Help" and the main window's "About" menu open it through here.
// The application installs what opening means (setShowHook); without it
// show() does nothing.
namespace ProgramInfo {

enum class Page {
    AboutTarot,   // row 80 of "stichworter", no web buttons
    AboutProgram, // row 82 of "stichworter", no web buttons
    Information,  // the about text with the credits, web buttons
    Help,         // the help text of the background music, web buttons
};

void show(Page page);
void setShowHook(std::function<void(Page)> hook);

} // namespace ProgramInfo

#pragma once

// Registers the reading window of every game with its card-laying table, and
// the game's windows with the popup menu's "Go to the start page".
namespace ReadingPlugins {
void registerAll();
}

#pragma once

// Registers the reading window of every game with its card-laying table.
namespace ReadingPlugins {
void registerAll();
}

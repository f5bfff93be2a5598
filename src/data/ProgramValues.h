#pragma once

// The program-wide values that every window shares. Start-up fills the first
// group from the settings; the others are set by the windows named beside them.

#include <QString>

#include <array>
#include <cstdint>

class TarotDatabase;

// From the settings, at start-up.
extern QString gDatabasePath; // the user's working copy of the card database
extern bool gMusicOn;         // background music wanted ("musikja" not empty)
extern QString gPlayerKind;   // music player: "" MIDI, "wave", "cd"
extern QString gDeckFolder;   // folder of the 78 card pictures, no trailing separator

extern QString gMusicStarted; // "musakt" as the last laying table read it
extern QString gMusicFolder;  // music folder as the settings window read it
extern bool gAppClosing;      // set by the exit paths before the settings window unloads
extern QString gFirstName;    // the two persons of the relationship game
extern QString gSecondName;

// The shared read-only connection, open from the main window's load to the end.
extern TarotDatabase &gDatabase;

// Deck state: 255 marks a card (1 to 78) a draw has taken; index 0 is unused.
extern std::array<std::uint8_t, 79> gCardUsed;
// The current reading's cards by position (1 to N; index 0 unused).
extern std::array<int, 16> gDrawnCards;

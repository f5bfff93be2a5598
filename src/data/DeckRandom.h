#pragma once

#include <QtGlobal>

#include <optional>

// The random generator behind every draw of cards and orientations.
//
// A window that draws calls SeedDraw() once at the start of its load step and
// then takes its values with Uniform() (through DrawOrientation, DrawCards and
// DrawDailyCard of Deck.h). Normally each SeedDraw() seeds the generator from
// the system's random source, so no two readings follow from each other.
//
// When the environment variable MIRELUNE_SEED holds a decimal number, that
// number seeds a run generator once, and each SeedDraw() takes its seed from
// it: every draw of the program run then comes out the same again, which
// makes a reading reproducible for tests and for reporting a fault.
// Everything runs on the user-interface thread; none of this is thread-safe.
namespace DeckRandom {

// Reseeds the draw generator (see above). Call once per window load step,
// before its first draw.
void SeedDraw();

// A uniform integer 1 to n (n >= 1) from the draw generator.
int Uniform(int n);

// Tests: fixes the run seed as MIRELUNE_SEED would (and restarts the run
// generator), or with std::nullopt returns to the environment's choice.
void SetRunSeed(std::optional<quint64> seed);

// The run seed in force, or std::nullopt when draws are seeded from the system.
std::optional<quint64> RunSeed();

} // namespace DeckRandom

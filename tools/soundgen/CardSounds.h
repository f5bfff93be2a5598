#pragma once

#include "WaveWriter.h"

// The two sounds of the card tables, synthesised from filtered noise: the
// same every build (fixed seeds), no recordings.
namespace CardSounds {

// "zvuk.wav": a soft run of cards falling on a cloth, one every 30 ms as the
// tables deal them, long enough to outlast a deal (the table stops it).
StereoSound deal();

// "backarte.wav": a card taken up from the cloth, turned with a snap and laid
// down face up, over within 0.6 s (the table cuts it at 0.7 s).
StereoSound pick();

} // namespace CardSounds

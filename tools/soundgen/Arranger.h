#pragma once

#include "MidiWriter.h"

#include <string>
#include <vector>

// Turns a piece written as note data into a MIDI file: chords by their
// roman numerals in the piece's key, melodies by scale degrees, and from
// these a pad of voice-led chords, a broken-chord accompaniment and a bass.
//
// Chords, one a bar unless a length in beats follows a colon:
//   "i VI III VII", "i:2 V7:2", "bVII", "IVM7", "V7", "iio", "Vsus4".
//   Upper case is a major chord, lower case a minor one; the root is the
//   scale degree of the piece's mode, moved by a leading b or #.
// Melodies, scale degree (1-7) with octave marks and length in beats:
//   "3/1.5 4/.5 5/1 | 6/2 5/1 | r/1 #7-/2" - "+" an octave up, "-" down,
//   "#"/"b" alter the degree, "r" is a rest, "|" a bar line (checked).
namespace Arranger {

enum class Mode { Major, Minor, Dorian };

struct Voice
{
    int program = 0; // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 60;
};

enum Layer : unsigned { Pad = 1, Arp = 2, Bass = 4 };

struct Section
{
    std::string chords;
    std::string melody;    // empty: the accompaniment alone
    int lead = 0;          // which of the piece's two leads plays the melody
    int octave = 0;        // the melody's octave against the piece's tonic
    bool doubled = false;  // the other lead plays the melody too ...
    unsigned layers = Arp | Bass;
    int velocity = 70;
    int doubledOctave = 1; // ... this many octaves above (0: in unison)
};

struct Piece
{
    std::string fileName;
    std::string title;
    double tempo = 72;      // quarter notes a minute
    int beatsPerBar = 4;    // quarter notes a bar
    int tonic = 60;         // MIDI note of the melody's degree 1
    Mode mode = Mode::Major;
    Voice leads[2];
    Voice pad;
    Voice arp;
    Voice bass;
    // Played in order; the last one closes the piece: it slows down and its
    // final chord is held and fades.
    std::vector<Section> sections;
};

// Throws std::runtime_error naming the piece and bar when the data do not fit
// (a bar that does not add up, a melody longer than its chords, a bad token).
MidiWriter arrange(const Piece &piece);

} // namespace Arranger

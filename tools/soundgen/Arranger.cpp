/*
 * Turns a Piece's text (per section, a chord progression and an optional melody, both as tokens)
 * into a five-track MIDI arrangement: two leads, pad, broken chords and bass. For each section,
 * arrange parses the chords with parseChord and checks that they fill whole bars, then writes the
 * melody from parseMelody. For each chord it picks a four-voice pad voicing with voiceLead, a bass
 * root with nearestOfClass, and arpeggio tones drawn from that voicing. A Timeline carries the
 * section start tick, the last voicing, the last bass note and the held pad notes from chord to
 * chord and across sections, so each choice depends on the ones before it. Parse and voicing
 * failures throw Error, which arrange rethrows prefixed with the piece's file name.
 */
#include "Arranger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace Arranger {

namespace {

// MIDI ticks per beat; every beat length here is converted through this value.
constexpr long kQuarter = MidiWriter::kTicksPerQuarter;
// section.lead (0 or 1) selects the lead channel and track; the other one plays the doubling.
constexpr int kLeadChannel[2] = {0, 1};
constexpr int kPadChannel = 2;
constexpr int kArpChannel = 3;
constexpr int kBassChannel = 4;

// The pad's range and where its voicings like to sit.
constexpr int kPadLow = 50, kPadHigh = 72, kPadCentre = 61;
// Bass roots stay in 36..50; the fifth of a split bar may go up to 55.
constexpr int kBassLow = 36, kBassHigh = 50;

// Semitone offsets from the tonic for scale degrees 1..7.
const std::array<int, 7> &scaleOf(Mode mode)
{
    static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
    static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
    switch (mode) {
    case Mode::Minor:
        return minor;
    case Mode::Dorian:
        return dorian;
    case Mode::Major:
        break;
    }
    return major;
}

// A parsed chord: intervals in semitones above the root, and beats as its length.
struct Chord
{
    int root = 0;               // pitch class
    std::vector<int> intervals; // from the root: root, third, fifth [, seventh]
    double beats = 0;

    // Example: root 9 with interval 7 gives class 4.
    int pitchClass(std::size_t i) const { return (root + intervals[i]) % 12; }
};

struct Note
{
    double beat; // from the start of the section
    double beats;
    int pitch;   // -1: rest
};

// Thrown by the parsers and voiceLead, and caught only in arrange.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::string> tokens(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// The whole text must be a positive number: "1.5" passes, while "", "0" and "2x" throw.
double parseBeats(const std::string &text, const std::string &token)
{
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || value <= 0)
        throw Error("bad length in \"" + token + "\"");
    return value;
}

// Token grammar: an optional b/# accidental, a roman numeral whose case chooses a major or minor
// third, an optional o or +, an optional sus4 or sus2, an optional 7 or M7, and an optional
// ":beats". Without ":beats" a chord lasts one bar.
Chord parseChord(const std::string &token, const Piece &piece)
{
    std::string t = token;
    Chord chord;
    chord.beats = piece.beatsPerBar;
    if (const auto colon = t.find(':'); colon != std::string::npos) {
        chord.beats = parseBeats(t.substr(colon + 1), token);
        t = t.substr(0, colon);
    }
    int shift = 0;
    // The accidental is taken only when more characters follow it.
    if (!t.empty() && (t[0] == 'b' || t[0] == '#') && t.size() > 1 && std::toupper(t[1]) != 'B') {
        shift = t[0] == 'b' ? -1 : 1;
        t = t.substr(1);
    }
    // VI is tried before V and III before II before I, so a longer numeral is not read as a
    // shorter one plus leftovers.
    static const std::pair<const char *, int> numerals[] = {{"VII", 7}, {"III", 3}, {"VI", 6}, {"IV", 4},
                                                            {"II", 2},  {"V", 5},   {"I", 1}};
    int degree = 0;
    bool upper = false;
    for (const auto &[name, value] : numerals) {
        const std::size_t n = std::strlen(name);
        if (t.size() < n)
            continue;
        std::string head = t.substr(0, n);
        std::string headUpper = head;
        std::transform(headUpper.begin(), headUpper.end(), headUpper.begin(), ::toupper);
        if (headUpper != name)
            continue;
        // A numeral must be all upper or all lower case: "Vi" fails as VI, matches as V, and then
        // throws on the leftover "i".
        const bool allUpper = head == headUpper;
        std::string headLower = headUpper;
        std::transform(headLower.begin(), headLower.end(), headLower.begin(), ::tolower);
        if (!allUpper && head != headLower)
            continue;
        degree = value;
        upper = allUpper;
        t = t.substr(n);
        break;
    }
    if (degree == 0)
        throw Error("unknown chord \"" + token + "\"");
    const int tonicClass = piece.tonic % 12;
    // Example: tonic 62 in major with "IV" gives 2+5 = 7. Tonic 0 with "bI" gives -1, which the
    // second +12 and %12 turn into 11.
    chord.root = ((tonicClass + scaleOf(piece.mode)[std::size_t(degree - 1)] + shift) % 12 + 12) % 12;
    int third = upper ? 4 : 3;
    int fifth = 7;
    // 'o' gives a diminished triad (3, 6) and '+' an augmented one (4, 8), overriding the
    // numeral's case.
    if (!t.empty() && t[0] == 'o') {
        third = 3, fifth = 6;
        t = t.substr(1);
    } else if (!t.empty() && t[0] == '+') {
        third = 4, fifth = 8;
        t = t.substr(1);
    }
    int seventh = -1;
    // sus4 or sus2 replaces the third with 5 or 2 semitones, even after o or +.
    if (t.rfind("sus4", 0) == 0) {
        third = 5;
        t = t.substr(4);
    } else if (t.rfind("sus2", 0) == 0) {
        third = 2;
        t = t.substr(4);
    }
    // "7" adds a minor seventh (10) and "M7" a major one (11). Any other leftover text throws.
    if (t == "7")
        seventh = 10;
    else if (t == "M7")
        seventh = 11;
    else if (!t.empty())
        throw Error("unknown chord \"" + token + "\"");
    chord.intervals = {0, third, fifth};
    if (seventh > 0)
        chord.intervals.push_back(seventh);
    return chord;
}

// Between two bar lines: whole bars (a note may be held over a bar line).
bool fillsBars(double beats, int beatsPerBar)
{
    // Example with 4 beats to the bar: 8 beats is 2 bars (true), 6 beats is 1.5 (false), and 2
    // beats is 0.5, which is not above 0.5 (false).
    const double bars = beats / beatsPerBar;
    return bars > 0.5 && std::abs(bars - std::round(bars)) < 1e-9;
}

// Tokens are "degree/beats" with an optional #/b and trailing + or - for octaves, "r/beats" for a
// rest, or "|" for a bar line. Example: tonic 60 in major with octave 0 turns "5+/1" into 60+7+12
// = 79.
std::vector<Note> parseMelody(const std::string &text, const Piece &piece, int octave)
{
    std::vector<Note> notes;
    double beat = 0;
    double barStart = 0;
    int bar = 1;
    const auto &scale = scaleOf(piece.mode);
    for (const std::string &token : tokens(text)) {
        // Each bar line checks only the span since the previous one, which may cover several bars.
        if (token == "|") {
            if (!fillsBars(beat - barStart, piece.beatsPerBar))
                throw Error("melody bar " + std::to_string(bar) + " lasts " + std::to_string(beat - barStart)
                            + " beats");
            barStart = beat;
            ++bar;
            continue;
        }
        const auto slash = token.find('/');
        if (slash == std::string::npos)
            throw Error("melody note \"" + token + "\" has no length");
        const double beats = parseBeats(token.substr(slash + 1), token);
        std::string pitch = token.substr(0, slash);
        if (pitch == "r") {
            notes.push_back({beat, beats, -1});
            beat += beats;
            continue;
        }
        int shift = 0;
        if (!pitch.empty() && (pitch[0] == '#' || pitch[0] == 'b')) {
            shift = pitch[0] == '#' ? 1 : -1;
            pitch = pitch.substr(1);
        }
        if (pitch.empty() || pitch[0] < '1' || pitch[0] > '7')
            throw Error("melody note \"" + token + "\" has no degree");
        int octaves = octave;
        for (std::size_t i = 1; i < pitch.size(); ++i) {
            if (pitch[i] == '+')
                ++octaves;
            else if (pitch[i] == '-')
                --octaves;
            else
                throw Error("melody note \"" + token + "\" is not understood");
        }
        notes.push_back({beat, beats, piece.tonic + scale[std::size_t(pitch[0] - '1')] + shift + 12 * octaves});
        beat += beats;
    }
    // The span after the last bar line is checked as well, unless it is empty.
    if (beat > barStart && !fillsBars(beat - barStart, piece.beatsPerBar))
        throw Error("melody bar " + std::to_string(bar) + " lasts " + std::to_string(beat - barStart) + " beats");
    return notes;
}

// Example for C7 (0, 4, 7, 10): C-E-Bb-C passes, since the fifth may be missing and the root is
// doubled; C-E-E-Bb fails for its doubled third.
bool covers(const std::vector<int> &voicing, const Chord &chord)
{
    std::array<int, 12> count{};
    for (int p : voicing)
        ++count[std::size_t(p % 12)];
    // Root and third always; the seventh when there is one; the fifth may
    // give way to a doubled root in a seventh chord.
    for (std::size_t i = 0; i < chord.intervals.size(); ++i) {
        // Index 2 is the fifth, which is required only in a triad.
        const bool needed = i != 2 || chord.intervals.size() == 3;
        if (needed && count[std::size_t(chord.pitchClass(i))] == 0)
            return false;
    }
    for (int pc = 0; pc < 12; ++pc) {
        if (count[std::size_t(pc)] > 1 && pc != chord.pitchClass(0) && pc != chord.pitchClass(2))
            return false; // never double the third or the seventh
    }
    return true;
}

// Four voices for the chord, moving as little as they can from the last
// chord, without parallel fifths or octaves, none more than an octave from
// its neighbour.
std::vector<int> voiceLead(const Chord &chord, const std::vector<int> &previous)
{
    std::vector<int> candidates;
    // Every pitch of the chord's classes in 50..72, in ascending order.
    for (int p = kPadLow; p <= kPadHigh; ++p) {
        for (std::size_t i = 0; i < chord.intervals.size(); ++i)
            if (p % 12 == chord.pitchClass(i))
                candidates.push_back(p);
    }
    std::vector<int> best;
    double bestCost = 1e9;
    const std::size_t n = candidates.size();
    // Tries every ascending choice of four distinct candidates, so v[0] < v[1] < v[2] < v[3]
    // always holds.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d) {
                    const std::vector<int> v{candidates[a], candidates[b], candidates[c], candidates[d]};
                    if (v[1] - v[0] > 12 || v[2] - v[1] > 12 || v[3] - v[2] > 12 || !covers(v, chord))
                        continue;
                    double cost = 0;
                    const double mean = (v[0] + v[1] + v[2] + v[3]) / 4.0;
                    // For the first chord: sit near pitch 61 and keep the spread narrow.
                    if (previous.empty()) {
                        cost = std::abs(mean - kPadCentre) + 0.3 * (v[3] - v[0]);
                    } else {
                        // previous always holds four sorted voices here, because it is this
                        // function's own earlier result.
                        for (int i = 0; i < 4; ++i)
                            cost += std::abs(v[std::size_t(i)] - previous[std::size_t(i)]);
                        cost += 0.15 * std::abs(mean - kPadCentre);
                        for (std::size_t i = 0; i < 4; ++i)
                            for (std::size_t j = i + 1; j < 4; ++j) {
                                // previous is sorted, so j > i keeps these differences
                                // non-negative. A pair that stays an octave/unison (0) or a fifth
                                // (7) while voice i moves costs 8. When voice i holds its pitch,
                                // no penalty is added.
                                const int before = (previous[j] - previous[i]) % 12;
                                const int now = (v[j] - v[i]) % 12;
                                const bool moved = v[i] != previous[i];
                                if (moved && before == now && (now == 0 || now == 7))
                                    cost += 8;
                            }
                    }
                    // A strict < keeps the first of equal-cost voicings, the one with the lowest
                    // candidate indices.
                    if (cost < bestCost) {
                        bestCost = cost;
                        best = v;
                    }
                }
    if (best.empty())
        throw Error("no voicing for a chord");
    return best;
}

// Returns -1 when no pitch of that class lies in range. On equal distance the lower pitch wins
// because of the strict <.
int nearestOfClass(int pitchClass, int near, int low, int high)
{
    int best = -1;
    for (int p = low; p <= high; ++p)
        if (p % 12 == pitchClass && (best < 0 || std::abs(p - near) < std::abs(best - near)))
            best = p;
    return best;
}

// State carried through arrange from chord to chord and across sections.
struct Timeline
{
    const Piece &piece;
    MidiWriter &midi;
    int leadTrack[2];
    int padTrack, arpTrack, bassTrack;
    long sectionStart = 0;
    std::vector<int> voicing;
    // The starting point for the first bass root's nearest-pitch search.
    int bassNote = 43;
    // Held pad notes, per voice, so that a tone common to two chords is tied.
    struct Held
    {
        long start = -1, end = -1;
        int pitch = -1, velocity = 0;
    };
    std::array<Held, 4> held;

    // Writes the held note 10 ticks short of its end, leaving a small gap, then empties the voice.
    void flushPad(std::size_t voice)
    {
        Held &h = held[voice];
        if (h.pitch >= 0)
            midi.note(padTrack, h.start, h.end - h.start - 10, kPadChannel, h.pitch, h.velocity);
        h = Held{};
    }

    void pad(long start, long length, int velocity)
    {
        for (std::size_t i = 0; i < 4; ++i) {
            Held &h = held[i];
            // A voice keeping its pitch into a chord that starts exactly where its note ends is
            // extended instead of restruck.
            if (h.pitch == voicing[i] && h.end == start) {
                h.end = start + length;
                continue;
            }
            flushPad(i);
            h = {start, start + length, voicing[i], velocity};
        }
    }
};

// Rounds a length in beats to the nearest tick.
long ticks(double beats)
{
    return std::lround(beats * kQuarter);
}

} // namespace

MidiWriter arrange(const Piece &piece)
{
    MidiWriter midi;
    midi.title(piece.title);
    midi.timeSignature(0, piece.beatsPerBar);
    midi.tempo(0, piece.tempo);

    // Aggregate order: piece, midi, leadTrack, padTrack, arpTrack, bassTrack, sectionStart,
    // voicing (empty), bassNote 43, held.
    Timeline tl{piece, midi, {0, 0}, 0, 0, 0, 0, {}, 43, {}};
    // Sets the standard MIDI controllers: 7 volume, 10 pan, 91 reverb, 93 chorus off, and 11
    // expression at full, so the final fade starts from 127.
    const auto setUp = [&](const std::string &name, const Voice &v, int channel) {
        const int track = midi.addTrack(name);
        midi.program(track, 0, channel, v.program);
        midi.controller(track, 0, channel, 7, v.volume);
        midi.controller(track, 0, channel, 10, v.pan);
        midi.controller(track, 0, channel, 91, v.reverb);
        midi.controller(track, 0, channel, 93, 0);
        midi.controller(track, 0, channel, 11, 127);
        return track;
    };
    tl.leadTrack[0] = setUp("Melody", piece.leads[0], kLeadChannel[0]);
    tl.leadTrack[1] = setUp("Second melody", piece.leads[1], kLeadChannel[1]);
    tl.padTrack = setUp("Harmony", piece.pad, kPadChannel);
    tl.arpTrack = setUp("Broken chords", piece.arp, kArpChannel);
    tl.bassTrack = setUp("Bass", piece.bass, kBassChannel);

    try {
        for (std::size_t s = 0; s < piece.sections.size(); ++s) {
            const Section &section = piece.sections[s];
            const bool last = s + 1 == piece.sections.size();
            std::vector<Chord> chords;
            double sectionBeats = 0;
            // Bar lines in the chord text are ignored here; only the chord lengths count.
            for (const std::string &token : tokens(section.chords)) {
                if (token == "|")
                    continue;
                chords.push_back(parseChord(token, piece));
                sectionBeats += chords.back().beats;
            }
            if (chords.empty())
                throw Error("section " + std::to_string(s + 1) + " has no chords");
            // Example with 4 beats to the bar: chords of 4+4+2 = 10 beats leave a remainder of 2
            // and throw.
            if (std::fmod(sectionBeats, piece.beatsPerBar) > 1e-9)
                throw Error("section " + std::to_string(s + 1) + " does not fill its last bar");

            // Melody.
            if (!section.melody.empty()) {
                const std::vector<Note> notes = parseMelody(section.melody, piece, section.octave);
                // The melody must last exactly as long as the chords.
                const double melodyBeats = notes.empty() ? 0 : notes.back().beat + notes.back().beats;
                if (std::abs(melodyBeats - sectionBeats) > 1e-9)
                    throw Error("section " + std::to_string(s + 1) + ": melody lasts " + std::to_string(melodyBeats)
                                + " beats, chords " + std::to_string(sectionBeats));
                for (const Note &n : notes) {
                    if (n.pitch < 0)
                        continue;
                    const double inBar = std::fmod(n.beat, piece.beatsPerBar);
                    // Downbeats lean, long notes sing out, and each phrase
                    // swells towards its middle.
                    int velocity = section.velocity + (inBar < 1e-9 ? 8 : std::fmod(inBar, 1.0) < 1e-9 ? 3 : 0);
                    velocity += n.beats >= 2 ? 4 : 0;
                    velocity += int(std::lround(6 * std::sin(std::numbers::pi * n.beat / sectionBeats)));
                    const long start = tl.sectionStart + ticks(n.beat);
                    // 96% of the written length, so repeated notes stay separate.
                    const long length = ticks(n.beats * 0.96);
                    midi.note(tl.leadTrack[section.lead], start, length, kLeadChannel[section.lead], n.pitch, velocity);
                    // The doubling plays on the other lead, doubledOctave octaves away and 12
                    // softer.
                    if (section.doubled) {
                        const int other = 1 - section.lead;
                        midi.note(tl.leadTrack[other], start, length, kLeadChannel[other],
                                  n.pitch + 12 * section.doubledOctave, velocity - 12);
                    }
                }
            }

            // Accompaniment.
            double beat = 0;
            for (std::size_t c = 0; c < chords.size(); ++c) {
                const Chord &chord = chords[c];
                const bool finalChord = last && c + 1 == chords.size();
                // tl.voicing persists across sections, so the first chord of a section is led from
                // the previous section's last chord.
                tl.voicing = voiceLead(chord, tl.voicing);
                const long start = tl.sectionStart + ticks(beat);
                const long length = ticks(chord.beats);
                const int v = section.velocity;

                // Pad notes are written only when flushed, so a common tone ties across chords and
                // across sections, until a section without the pad or the last section ends them.
                if (section.layers & Pad)
                    tl.pad(start, length, v - 18);

                // The last chord rests on the deepest root.
                const int root = nearestOfClass(chord.root, finalChord ? kBassLow : tl.bassNote, kBassLow, kBassHigh);
                if (section.layers & Bass) {
                    // A four-beat chord in 4/4 plays the root for about two beats, then the fifth
                    // from beat 2 until shortly before the end.
                    if (!finalChord && chord.beats >= 4 && piece.beatsPerBar == 4) {
                        const int fifth = nearestOfClass(chord.pitchClass(2), root + 5, kBassLow, kBassHigh + 5);
                        midi.note(tl.bassTrack, start, ticks(1.9), kBassChannel, root, v - 2);
                        midi.note(tl.bassTrack, start + ticks(2), ticks(chord.beats - 2.1), kBassChannel, fifth, v - 8);
                    } else {
                        midi.note(tl.bassTrack, start, length - ticks(0.1), kBassChannel, root, v - 2);
                    }
                }
                // Updated even when the section has no bass, so the bass line stays continuous
                // across sections.
                tl.bassNote = root;

                if (section.layers & Arp) {
                    // Broken chords in quavers from the root up through the
                    // voicing and back; the last chord is rolled once and held.
                    // The root below the voicing, never the voicing's own lowest tone again.
                    int low = tl.voicing[0] - 1;
                    while (low % 12 != chord.root)
                        --low;
                    const std::vector<int> tones{low, tl.voicing[0], tl.voicing[1], tl.voicing[2], tl.voicing[3]};
                    // A roll: each tone starts 0.12 beat after the one before, and all of them end
                    // together at the chord's end.
                    if (finalChord) {
                        for (std::size_t i = 0; i < tones.size(); ++i)
                            midi.note(tl.arpTrack, start + ticks(0.12 * double(i)), length - ticks(0.12 * double(i)),
                                      kArpChannel, tones[i], v - 10);
                    } else {
                        static const int four[] = {0, 1, 2, 3, 4, 3, 2, 1};
                        static const int three[] = {0, 1, 2, 3, 4, 2};
                        const int *pattern = piece.beatsPerBar == 3 ? three : four;
                        // One step per quaver. The pattern index wraps every bar, after 6 steps in
                        // 3/4 and 8 in 4/4.
                        const int steps = int(std::lround(chord.beats * 2));
                        for (int i = 0; i < steps; ++i) {
                            // +6 on the chord's first quaver and +2 on each later on-beat quaver.
                            const int accent = i == 0 ? 6 : i % 2 == 0 ? 2 : 0;
                            midi.note(tl.arpTrack, start + ticks(0.5 * i), ticks(0.9), kArpChannel,
                                      tones[std::size_t(pattern[i % (piece.beatsPerBar * 2)])], v - 14 + accent);
                        }
                    }
                }

                if (finalChord) {
                    // The close: everything slows into the last chord, which fades.
                    for (double b = 0; b < sectionBeats; b += 1) {
                        const double x = b / sectionBeats;
                        midi.tempo(tl.sectionStart + ticks(b), piece.tempo * (1 - 0.22 * x * x));
                    }
                    // 17 expression events across the final chord, from 127 down to 57; step 8
                    // gives 127 − 35 = 92.
                    for (int step = 0; step <= 16; ++step) {
                        const long at = start + length * step / 16;
                        const int expression = 127 - 70 * step / 16;
                        const std::pair<int, int> all[] = {{tl.leadTrack[0], kLeadChannel[0]},
                                                           {tl.leadTrack[1], kLeadChannel[1]},
                                                           {tl.padTrack, kPadChannel},
                                                           {tl.arpTrack, kArpChannel},
                                                           {tl.bassTrack, kBassChannel}};
                        for (const auto &[track, channel] : all)
                            midi.controller(track, at, channel, 11, expression);
                    }
                }
                beat += chord.beats;
            }
            // A section without pad ends the pad's held notes.
            if (!(section.layers & Pad) || last)
                for (std::size_t i = 0; i < 4; ++i)
                    tl.flushPad(i);
            // Sections follow one another without gaps, each starting at the rounded end of the
            // previous one.
            tl.sectionStart += ticks(sectionBeats);
        }
    } catch (const Error &e) {
        // Example message: "song.txt: unknown chord \"X\"".
        throw std::runtime_error(piece.fileName + ": " + e.what());
    }
    return midi;
}

} // namespace Arranger

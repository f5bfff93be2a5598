/*
 * Builds a format-1 Standard MIDI File in memory: every call appends an event, tagged with its
 * tick, a same-tick rank and an insertion number, to one track's list, and bytes() sorts and
 * serialises each track. Track 0, made by the constructor, is the conductor track; title, time
 * signature and tempo write there. tempo() also keeps each change in a separate list so seconds()
 * can turn ticks into playing time.
 */
#include "MidiWriter.h"

#include "WaveWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Seven bits a byte, most significant group first, with the high bit set on every byte but the
// last; e.g. 200 gives 0x81 0x48.
std::string variableLength(unsigned long value)
{
    std::string out(1, char(value & 0x7F));
    for (value >>= 7; value > 0; value >>= 7)
        out.insert(out.begin(), char(0x80 | (value & 0x7F)));
    return out;
}

std::string bigEndian(unsigned long value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

std::string meta(int type, const std::string &payload)
{
    return std::string{char(0xFF), char(type)} + variableLength(payload.size()) + payload;
}

} // namespace

MidiWriter::MidiWriter()
{
    m_tracks.emplace_back();
}

int MidiWriter::addTrack(const std::string &name)
{
    m_tracks.emplace_back();
    const int track = int(m_tracks.size()) - 1;
    add(track, 0, 1, meta(0x03, name));
    return track;
}

void MidiWriter::title(const std::string &text)
{
    add(0, 0, 1, meta(0x03, text));
}

void MidiWriter::timeSignature(long tick, int beatsPerBar)
{
    add(0, tick, 1, meta(0x58, std::string{char(beatsPerBar), 2, 24, 8}));
}

void MidiWriter::tempo(long tick, double quartersPerMinute)
{
    // The tempo meta event holds microseconds per quarter note in three bytes; e.g. 72 quarters a
    // minute gives 833333.
    const auto microseconds = static_cast<unsigned long>(std::lround(60'000'000.0 / quartersPerMinute));
    add(0, tick, 1, meta(0x51, bigEndian(microseconds, 3)));
    m_tempi.emplace_back(tick, quartersPerMinute);
}

void MidiWriter::program(int track, long tick, int channel, int program)
{
    add(track, tick, 1, std::string{char(0xC0 | channel), char(program)});
}

void MidiWriter::controller(int track, long tick, int channel, int number, int value)
{
    add(track, tick, 1, std::string{char(0xB0 | channel), char(number), char(std::clamp(value, 0, 127))});
}

void MidiWriter::note(int track, long tick, long length, int channel, int pitch, int velocity)
{
    velocity = std::clamp(velocity, 1, 127);
    add(track, tick, 2, std::string{char(0x90 | channel), char(pitch), char(velocity)});
    add(track, tick + length, 0, std::string{char(0x80 | channel), char(pitch), 0});
}

void MidiWriter::add(int track, long tick, int order, std::string data)
{
    m_tracks[std::size_t(track)].push_back({tick, order, m_sequence++, std::move(data)});
}

double MidiWriter::seconds() const
{
    long end = 0;
    for (const auto &track : m_tracks)
        for (const Event &e : track)
            end = std::max(end, e.tick);
    // Sorted on a copy so the method stays const; the stable sort keeps later calls at the same
    // tick later, so they win. Before the first change 120 is assumed, and changes at or after the
    // last event are ignored. E.g. tempo 60 at tick 0 and a last event at 960 give 960 / 480 * 60
    // / 60 = 2 s.
    auto tempi = m_tempi;
    std::stable_sort(tempi.begin(), tempi.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    double seconds = 0;
    long tick = 0;
    double bpm = 120;
    for (const auto &[at, value] : tempi) {
        if (at >= end)
            break;
        seconds += double(at - tick) / kTicksPerQuarter * 60.0 / bpm;
        tick = at;
        bpm = value;
    }
    return seconds + double(end - tick) / kTicksPerQuarter * 60.0 / bpm;
}

std::string MidiWriter::bytes() const
{
    std::string file = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) + bigEndian(m_tracks.size(), 2)
                       + bigEndian(kTicksPerQuarter, 2);
    // Each track is copied, so sorting leaves the writer unchanged and bytes() can be called
    // repeatedly.
    for (auto events : m_tracks) {
        std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        std::string data;
        long tick = 0;
        for (const Event &e : events) {
            // Times are written as deltas from the previous event; after the sort they are never
            // negative.
            data += variableLength(static_cast<unsigned long>(e.tick - tick)) + e.data;
            tick = e.tick;
        }
        data += variableLength(0) + meta(0x2F, {});
        file += "MTrk" + bigEndian(data.size(), 4) + data;
    }
    return file;
}

bool MidiWriter::save(const std::string &path) const
{
    return saveFile(path, bytes());
}

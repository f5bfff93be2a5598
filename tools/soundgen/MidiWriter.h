#pragma once

#include <string>
#include <vector>

// A Standard MIDI File of format 1: a conductor track (tempo, metre, title)
// and one track per instrument.
class MidiWriter
{
public:
    static constexpr int kTicksPerQuarter = 480;

    MidiWriter();

    // Returns the new track's index; the conductor track is 0.
    int addTrack(const std::string &name);

    void title(const std::string &text);
    void timeSignature(long tick, int beatsPerBar);
    void tempo(long tick, double quartersPerMinute);
    void program(int track, long tick, int channel, int program);
    void controller(int track, long tick, int channel, int number, int value);
    void note(int track, long tick, long length, int channel, int pitch, int velocity);

    // How long the file plays, from its tempo map and its last event.
    double seconds() const;
    std::string bytes() const;
    bool save(const std::string &path) const;

private:
    struct Event
    {
        long tick;
        int order; // at the same tick: note-offs, then settings, then note-ons
        long sequence;
        std::string data;
    };
    void add(int track, long tick, int order, std::string data);

    std::vector<std::vector<Event>> m_tracks;
    std::vector<std::pair<long, double>> m_tempi;
    long m_sequence = 0;
};

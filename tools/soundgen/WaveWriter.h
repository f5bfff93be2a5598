#pragma once

#include <string>
#include <vector>

// A stereo sound in floating point (-1..1), written as a 16-bit PCM wave file.
struct StereoSound
{
    static constexpr int kRate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoSound(double seconds);
    std::size_t frames() const { return left.size(); }
    // Scales the sound so that its loudest sample reaches peak.
    void normalize(float peak);
};

namespace WaveWriter {
bool save(const StereoSound &sound, const std::string &path);
}

// Writes the file beside its place first and renames it, so that a build
// that stops half-way leaves no half-written file behind.
bool saveFile(const std::string &path, const std::string &data);

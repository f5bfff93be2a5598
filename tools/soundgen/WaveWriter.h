#pragma once

#include <QString>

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
bool save(const StereoSound &sound, const QString &path);
}

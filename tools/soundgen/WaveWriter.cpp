/*
 * Builds stereo floating-point sounds, scales them to a chosen peak, and turns them into an
 * in-memory 16-bit stereo PCM wave file with a 44-byte header. save hands that byte string to
 * saveFile, which writes it to a ".part" file and then renames it over the target.
 */
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

// Frame count truncates, so 0.5 seconds gives 22050 silent frames per channel.
StereoSound::StereoSound(double seconds)
    : left(std::size_t(seconds * kRate), 0.0f)
    , right(std::size_t(seconds * kRate), 0.0f)
{
}

void StereoSound::normalize(float peak)
{
    float loudest = 0;
    for (std::size_t i = 0; i < frames(); ++i)
        loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    // A silent or empty sound keeps its samples instead of being divided by zero.
    if (loudest <= 0)
        return;
    const float gain = peak / loudest;
    for (std::size_t i = 0; i < frames(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

bool saveFile(const std::string &path, const std::string &data)
{
    const std::string temporary = path + ".part";
    std::FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose runs first so a failed flush counts; on any failure the temporary file is removed.
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

namespace WaveWriter {

namespace {

void put(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF); // little-endian
}

} // namespace

bool save(const StereoSound &sound, const std::string &path)
{
    const auto frames = std::uint32_t(sound.frames());
    std::string data;
    data.reserve(44 + std::size_t(frames) * 4);
    data += "RIFF";
    // RIFF size excludes the first 8 bytes: 36 header bytes plus 4 per frame.
    put(data, 36 + frames * 4, 4);
    data += "WAVEfmt ";
    put(data, 16, 4);
    put(data, 1, 2); // PCM
    put(data, 2, 2);
    put(data, StereoSound::kRate, 4);
    // 4 bytes per frame: 2 channels of 2 bytes, giving byte rate and block align.
    put(data, StereoSound::kRate * 4, 4);
    put(data, 4, 2);
    put(data, 16, 2);
    data += "data";
    put(data, frames * 4, 4);
    const auto sample = [](float v) {
        // Clamping keeps the value in int16 range; 0.5 becomes lround(16383.5) = 16384.
        return std::uint32_t(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    };
    for (std::uint32_t i = 0; i < frames; ++i) {
        put(data, sample(sound.left[i]), 2);
        put(data, sample(sound.right[i]), 2);
    }
    return saveFile(path, data);
}

} // namespace WaveWriter

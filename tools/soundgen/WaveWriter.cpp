#include "WaveWriter.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    if (loudest <= 0)
        return;
    const float gain = peak / loudest;
    for (std::size_t i = 0; i < frames(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

namespace WaveWriter {

bool save(const StereoSound &sound, const QString &path)
{
    const auto frames = quint32(sound.frames());
    QByteArray data(44 + qsizetype(frames) * 4, '\0');
    auto *p = reinterpret_cast<uchar *>(data.data());
    const auto put32 = [&p](int at, quint32 v) { qToLittleEndian(v, p + at); };
    const auto put16 = [&p](int at, quint16 v) { qToLittleEndian(v, p + at); };
    std::memcpy(p, "RIFF", 4);
    put32(4, 36 + frames * 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 2);
    put32(24, StereoSound::kRate);
    put32(28, StereoSound::kRate * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(p + 36, "data", 4);
    put32(40, frames * 4);
    const auto sample = [](float v) {
        return qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    for (quint32 i = 0; i < frames; ++i) {
        qToLittleEndian(sample(sound.left[i]), p + 44 + 4 * i);
        qToLittleEndian(sample(sound.right[i]), p + 46 + 4 * i);
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

} // namespace WaveWriter

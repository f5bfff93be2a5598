#include "CardSounds.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kRate = StereoSound::kRate;
constexpr double kPi = std::numbers::pi;

// Uniform numbers from the raw output of a seeded generator, so that every
// standard library gives the same sounds.
class Noise
{
public:
    explicit Noise(unsigned seed) : m_engine(seed) {}
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(m_engine() >> 8) / 16777216.0; }
    float white() { return float(uniform(-1, 1)); }

private:
    std::mt19937 m_engine;
};

// Second-order filter (the usual audio cookbook forms).
class Biquad
{
public:
    enum class Type { LowPass, HighPass, BandPass };

    Biquad(Type type, double frequency, double q) { set(type, frequency, q); }

    void set(Type type, double frequency, double q)
    {
        const double w = 2 * kPi * frequency / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
        case Type::LowPass:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case Type::HighPass:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        case Type::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
        }
        const double a0 = 1 + alpha;
        m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0;
        m_a1 = -2 * c / a0, m_a2 = (1 - alpha) / a0;
    }

    float operator()(float x)
    {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1, m_x1 = x, m_y2 = m_y1, m_y1 = y;
        return float(y);
    }

private:
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Adds a mono signal at time `at` (seconds) with a pan of -1 (left) .. 1 (right).
template<typename Generator>
void addAt(StereoSound &out, double at, double seconds, double pan, Generator generate)
{
    const auto first = std::size_t(at * kRate);
    const auto count = std::size_t(seconds * kRate);
    const float gl = float(std::cos((pan + 1) * kPi / 4));
    const float gr = float(std::sin((pan + 1) * kPi / 4));
    for (std::size_t i = 0; i < count && first + i < out.frames(); ++i) {
        const float v = generate(double(i) / kRate);
        out.left[first + i] += v * gl;
        out.right[first + i] += v * gr;
    }
}

double decay(double t, double attack, double tau)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A card landing on cloth: a dull burst of low noise and the soft thump of
// the table underneath; the cloth takes away every ring and click.
void landing(StereoSound &out, Noise &noise, double at, double gain, double pan)
{
    Biquad cloth(Biquad::Type::LowPass, noise.uniform(900, 1400), 0.7);
    const double thumpHz = noise.uniform(110, 170);
    addAt(out, at, 0.12, pan, [&](double t) {
        const double env = decay(t, 0.0015, 0.018);
        const double thump = std::sin(2 * kPi * thumpHz * t) * decay(t, 0.002, 0.025);
        return float(gain * (cloth(noise.white()) * env * 1.6 + 0.3 * thump));
    });
}

// The air a moving card pushes: band-limited noise whose centre glides.
void swish(StereoSound &out, Noise &noise, double at, double seconds, double fromHz, double toHz,
           double q, double gain, double pan)
{
    Biquad band(Biquad::Type::BandPass, fromHz, q);
    addAt(out, at, seconds, pan, [&](double t) {
        const double x = t / seconds;
        if (int(t * kRate) % 32 == 0)
            band.set(Biquad::Type::BandPass, fromHz + (toHz - fromHz) * x, q);
        const double env = std::sin(kPi * x) * std::sin(kPi * x);
        return float(gain * env * band(noise.white()) * 2.5);
    });
}

void soften(StereoSound &s, double cutoff)
{
    Biquad left(Biquad::Type::LowPass, cutoff, 0.7);
    Biquad right(Biquad::Type::LowPass, cutoff, 0.7);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = left(s.left[i]);
        s.right[i] = right(s.right[i]);
    }
}

void fadeEnds(StereoSound &s, double in, double out)
{
    const auto n = s.frames();
    const auto fadeIn = std::size_t(in * kRate);
    const auto fadeOut = std::size_t(out * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fadeIn)
            g = double(i) / double(fadeIn);
        if (i + fadeOut > n)
            g = std::min(g, double(n - i) / double(fadeOut));
        s.left[i] *= float(g);
        s.right[i] *= float(g);
    }
}

} // namespace

namespace CardSounds {

StereoSound deal()
{
    constexpr double kLength = 3.2;
    StereoSound out(kLength);
    Noise noise(0x5eed'd1a1u);
    // A faint rustle of the cloth under the whole run joins the cards together.
    Biquad rustle(Biquad::Type::LowPass, 500, 0.7);
    addAt(out, 0, kLength, 0, [&](double) { return rustle(noise.white()) * 0.035f; });
    // One card every 30 ms, as the tables deal, a little irregular like a hand.
    for (double t = 0.01; t < kLength - 0.1; t += 0.030) {
        const double at = t + noise.uniform(-0.004, 0.004);
        const double pan = noise.uniform(-0.35, 0.35);
        swish(out, noise, at, 0.045, noise.uniform(1800, 2600), noise.uniform(2600, 3400), 0.8,
              noise.uniform(0.03, 0.06), pan);
        landing(out, noise, at + 0.03, noise.uniform(0.28, 0.42), pan);
    }
    // Soft: the cloth swallows the highest part of every sound.
    soften(out, 5000);
    fadeEnds(out, 0.015, 0.25);
    out.normalize(0.5f);
    return out;
}

StereoSound pick()
{
    constexpr double kLength = 0.62;
    StereoSound out(kLength);
    Noise noise(0xbac4a27eu);

    // The fingertip meets the card.
    Biquad tip(Biquad::Type::HighPass, 3000, 0.7);
    addAt(out, 0.02, 0.02, 0.1, [&](double t) { return float(0.15 * tip(noise.white()) * decay(t, 0.0005, 0.002)); });

    // The card slides up off the cloth, with the cloth's friction under it.
    swish(out, noise, 0.04, 0.22, 900, 2600, 1.2, 0.30, 0.0);
    Biquad friction(Biquad::Type::LowPass, 700, 0.7);
    addAt(out, 0.04, 0.22, 0.0, [&](double t) {
        const double x = t / 0.22;
        return float(0.16 * std::sin(kPi * x) * friction(noise.white()) * 2.0);
    });

    // Turned over: the bent card snaps flat, a short bright crack with a
    // little of the card's own ring.
    Biquad crack(Biquad::Type::HighPass, 2000, 0.7);
    Biquad ring(Biquad::Type::BandPass, 1800, 8);
    addAt(out, 0.27, 0.06, 0.15, [&](double t) {
        const float burst = crack(noise.white()) * float(decay(t, 0.0003, 0.004));
        const float impulse = t < 1.0 / kRate ? 1.0f : 0.0f;
        return float(0.30 * burst + 0.7 * ring(impulse * 40.0f) * decay(t, 0, 0.02));
    });
    swish(out, noise, 0.28, 0.15, 3200, 1200, 1.0, 0.18, 0.2);

    // And laid down, face up.
    landing(out, noise, 0.44, 0.55, 0.1);

    fadeEnds(out, 0.002, 0.05);
    out.normalize(0.6f);
    return out;
}

} // namespace CardSounds

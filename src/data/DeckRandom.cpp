#include "DeckRandom.h"

#include <QLoggingCategory>
#include <QRandomGenerator>

#include <random>

Q_LOGGING_CATEGORY(lcDeckRandom, "mirelune.data.random")

namespace DeckRandom {

namespace {

struct State
{
    bool initialised = false;
    std::optional<quint64> runSeed;
    QRandomGenerator run;    // feeds SeedDraw() when a run seed is set
    QRandomGenerator draw;   // the generator the draws take their values from
};

void seedRun(State &s, quint64 seed)
{
    // Both halves of the number count: seeds that differ only above bit 31
    // give different runs.
    std::seed_seq sequence{quint32(seed), quint32(seed >> 32)};
    s.run.seed(sequence);
}

std::optional<quint64> seedFromEnvironment()
{
    const QByteArray text = qgetenv("MIRELUNE_SEED").trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 seed = text.toULongLong(&ok);
    if (!ok) {
        qCWarning(lcDeckRandom) << "MIRELUNE_SEED is not a decimal number, ignored:" << text;
        return std::nullopt;
    }
    return seed;
}

State &state()
{
    static State s;
    if (!s.initialised) {
        s.initialised = true;
        s.runSeed = seedFromEnvironment();
        if (s.runSeed) {
            seedRun(s, *s.runSeed);
            qCInfo(lcDeckRandom) << "draws follow the run seed" << *s.runSeed;
        }
        // Draws taken before the first SeedDraw() must not repeat either.
        s.draw.seed(s.runSeed ? quint32(s.run.generate()) : QRandomGenerator::system()->generate());
    }
    return s;
}

} // namespace

void SeedDraw()
{
    State &s = state();
    s.draw.seed(s.runSeed ? quint32(s.run.generate()) : QRandomGenerator::system()->generate());
}

int Uniform(int n)
{
    Q_ASSERT(n >= 1);
    if (n <= 1)
        return 1;
    return int(state().draw.bounded(quint32(n))) + 1;
}

void SetRunSeed(std::optional<quint64> seed)
{
    State &s = state();
    s.runSeed = seed ? seed : seedFromEnvironment();
    if (s.runSeed)
        seedRun(s, *s.runSeed);
    SeedDraw();
}

std::optional<quint64> RunSeed()
{
    return state().runSeed;
}

} // namespace DeckRandom

// What "play" costs on the deal device, which a laying table calls on every
// 30 ms tick of its deal. A measurement to run by hand, not a test:
//   SDL_AUDIODRIVER=dummy MIRELUNE_PROGRAM_DIR=<build> tests/bench_mmcontrol
// (any SDL driver works; leave SDL_AUDIODRIVER unset for the real sound card).

#include "MMControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The median, the 99.9th percentile and the worst; on a busy computer the
// worst is mostly the scheduler giving the processor to someone else.
struct Figures
{
    double medianUs = 0, p999Us = 0, maxUs = 0;
};

Figures summarise(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double q) { return nanoseconds[std::size_t(q * double(nanoseconds.size() - 1))] / 1000.0; };
    return {at(0.5), at(0.999), nanoseconds.back() / 1000.0};
}

void print(const char *what, const Figures &f, std::size_t runs)
{
    std::printf("%-30s median %9.2f us   99.9%% %9.2f us   max %9.2f us   (%zu runs)\n", what, f.medianUs, f.p999Us,
                f.maxUs, runs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("MIRELUNE_PROGRAM_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QString deal = QDir(folder).filePath(QStringLiteral("zvuk.wav"));
    std::printf("audio driver: %s\nfile: %s\n", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "(system default)" : qgetenv("SDL_AUDIODRIVER").constData(),
                qPrintable(deal));

    MMControl device;
    device.setNotify(false);
    device.setWait(true);
    device.setShareable(false);
    device.setDeviceType(QStringLiteral("waveaudio"));
    device.setFileName(deal);

    // The first "open" also opens the sound card; later ones, while another
    // device of the table holds the card, only load the file.
    QElapsedTimer clock;
    clock.start();
    device.setCommand(QStringLiteral("open"));
    const std::vector<qint64> firstOpen{clock.nsecsElapsed()};
    if (!device.isOpen()) {
        std::fprintf(stderr, "the deal sound does not open (no sound card, or no %s)\n", qPrintable(deal));
        return 1;
    }
    MMControl pick;
    pick.setDeviceType(QStringLiteral("waveaudio"));
    pick.setFileName(deal);
    pick.setCommand(QStringLiteral("open"));
    std::vector<qint64> opens;
    for (int i = 0; i < 50; ++i) {
        clock.start();
        device.setCommand(QStringLiteral("open"));
        opens.push_back(clock.nsecsElapsed());
    }

    // "play" that starts the sound: the first tick of a deal.
    std::vector<qint64> starts;
    for (int i = 0; i < 2000; ++i) {
        device.setCommand(QStringLiteral("stop"));
        clock.start();
        device.setCommand(QStringLiteral("play"));
        starts.push_back(clock.nsecsElapsed());
    }

    // "play" while it sounds: every later tick.
    std::vector<qint64> repeats;
    for (int i = 0; i < 200000; ++i) {
        clock.start();
        device.setCommand(QStringLiteral("play"));
        repeats.push_back(clock.nsecsElapsed());
    }

    // A whole deal as a table runs it: 78 ticks of 30 ms, then "stop".
    std::vector<qint64> ticks;
    int silentTicks = 0;
    device.setCommand(QStringLiteral("stop"));
    QTimer timer;
    timer.setInterval(30);
    int tick = 0;
    QElapsedTimer dealClock;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (++tick <= 77) {
            clock.start();
            device.setCommand(QStringLiteral("play"));
            ticks.push_back(clock.nsecsElapsed());
            silentTicks += device.isPlaying() ? 0 : 1;
        } else {
            device.setCommand(QStringLiteral("stop"));
            timer.stop();
            app.quit();
        }
    });
    dealClock.start();
    timer.start();
    app.exec();
    const qint64 dealMs = dealClock.elapsed();
    device.setCommand(QStringLiteral("close"));

    print("open, opening the sound card:", summarise(firstOpen), firstOpen.size());
    print("open, the card already open:", summarise(opens), opens.size());
    print("play, starting the sound:", summarise(starts), starts.size());
    print("play while it sounds:", summarise(repeats), repeats.size());
    print("play on each tick of a deal:", summarise(ticks), ticks.size());
    std::printf("the deal took %lld ms; %d of its ticks found the sound silent\n", dealMs, silentTicks);
    return 0;
}

// The sounds and the music the build makes for the program folder, checked
// as files and as heard through the program's own device (SDL's disk driver,
// run faster than real time). Run alone, it prints each file's figures.

#include "MMControl.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

QString programFile(const QString &name)
{
    return QDir(qEnvironmentVariable("MIRELUNE_PROGRAM_DIR")).filePath(name);
}

double dB(double value)
{
    return 20 * std::log10(std::max(value, 1e-9));
}

// --- MIDI, as far as the checks need it ------------------------------------

struct MidiNote
{
    double start = 0, end = 0; // seconds
    int channel = 0, pitch = 0;
    long startTick = 0;
};

struct MidiContent
{
    bool valid = false;
    long ticksPerBar = 0;
    std::vector<MidiNote> notes;
    std::set<int> programs; // of channels that play notes
    double seconds = 0;     // to the last event
};

MidiContent readMidi(const QString &path)
{
    MidiContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    const QByteArray data = file.readAll();
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 14 || !data.startsWith("MThd"))
        return content;
    const int division = qFromBigEndian<quint16>(p + 12);

    struct Raw
    {
        long tick;
        int status, a, b;
        int tempo; // microseconds a quarter, for tempo events
    };
    std::vector<Raw> events;
    qsizetype at = 8 + qFromBigEndian<quint32>(p + 4);
    while (at + 8 <= size) {
        const qsizetype length = qFromBigEndian<quint32>(p + at + 4);
        const qsizetype end = at + 8 + length;
        if (end > size)
            return content;
        if (data.mid(at, 4) == "MTrk") {
            qsizetype i = at + 8;
            long tick = 0;
            int running = 0;
            const auto varLen = [&] {
                long v = 0;
                while (i < end) {
                    const uchar c = p[i++];
                    v = (v << 7) | (c & 0x7F);
                    if (!(c & 0x80))
                        break;
                }
                return v;
            };
            while (i < end) {
                tick += varLen();
                int status = p[i];
                if (status & 0x80)
                    ++i;
                else
                    status = running;
                if (status == 0xFF) {
                    const int type = p[i++];
                    const long n = varLen();
                    if (type == 0x51 && n == 3)
                        events.push_back({tick, 0xFF, 0, 0, (p[i] << 16) | (p[i + 1] << 8) | p[i + 2]});
                    if (type == 0x58 && n == 4)
                        content.ticksPerBar = long(division) * p[i] * 4 / (1 << p[i + 1]);
                    i += n;
                } else if (status == 0xF0 || status == 0xF7) {
                    i += varLen();
                } else {
                    running = status;
                    const int kind = status & 0xF0;
                    const int a = p[i++];
                    const int b = (kind == 0xC0 || kind == 0xD0) ? 0 : p[i++];
                    events.push_back({tick, status, a, b, 0});
                }
            }
        }
        at = end;
    }
    std::stable_sort(events.begin(), events.end(), [](const Raw &x, const Raw &y) { return x.tick < y.tick; });

    double seconds = 0;
    long lastTick = 0;
    double secondsPerTick = 0.5 / division;
    std::map<std::pair<int, int>, std::pair<double, long>> sounding;
    std::map<int, int> programOf;
    std::set<int> playing;
    for (const Raw &e : events) {
        seconds += double(e.tick - lastTick) * secondsPerTick;
        lastTick = e.tick;
        const int kind = e.status & 0xF0;
        const int channel = e.status & 0x0F;
        if (e.status == 0xFF) {
            secondsPerTick = e.tempo / 1e6 / division;
        } else if (kind == 0xC0) {
            programOf[channel] = e.a;
        } else if (kind == 0x90 && e.b > 0) {
            sounding[{channel, e.a}] = {seconds, e.tick};
            playing.insert(channel);
        } else if (kind == 0x80 || kind == 0x90) {
            const auto it = sounding.find({channel, e.a});
            if (it != sounding.end()) {
                content.notes.push_back({it->second.first, seconds, channel, e.a, it->second.second});
                sounding.erase(it);
            }
        }
    }
    for (int channel : playing)
        content.programs.insert(programOf.count(channel) ? programOf[channel] : 0);
    content.seconds = seconds;
    content.valid = sounding.empty() && !content.notes.empty();
    return content;
}

// --- what the device makes of a file ------------------------------------------

struct Heard
{
    double audibleFrom = -1, audibleSeconds = 0, rmsDb = -200, peakDb = -200;
};

Heard listen(const QString &type, const QString &file, const QString &recording)
{
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(recording));
    {
        MMControl device;
        QSignalSpy done(&device, &MMControl::done);
        device.setDeviceType(type);
        device.setFileName(file);
        device.setCommand(QStringLiteral("open"));
        if (!device.isOpen())
            return {};
        device.setCommand(QStringLiteral("play"));
        if (!done.wait(120000))
            return {};
    }
    QFile f(recording);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray raw = f.readAll();
    const auto *p = reinterpret_cast<const uchar *>(raw.constData());
    const qsizetype frames = raw.size() / 4;
    // In 50 ms steps: audible means above -60 dBFS.
    constexpr qsizetype kStep = 2205;
    std::vector<double> power;
    double peak = 0;
    for (qsizetype s = 0; s + kStep <= frames; s += kStep) {
        double sum = 0;
        for (qsizetype i = s; i < s + kStep; ++i) {
            const double l = qFromLittleEndian<qint16>(p + 4 * i) / 32768.0;
            const double r = qFromLittleEndian<qint16>(p + 4 * i + 2) / 32768.0;
            sum += (l * l + r * r) / 2;
            peak = std::max({peak, std::abs(l), std::abs(r)});
        }
        power.push_back(sum / kStep);
    }
    const double threshold = std::pow(10.0, -60.0 / 10);
    const auto first = std::find_if(power.begin(), power.end(), [&](double v) { return v > threshold; });
    const auto last = std::find_if(power.rbegin(), power.rend(), [&](double v) { return v > threshold; });
    if (first == power.end())
        return {};
    Heard heard;
    const auto a = first - power.begin();
    const auto b = power.rend() - last;
    heard.audibleFrom = double(a) * 0.05;
    heard.audibleSeconds = double(b - a) * 0.05;
    double sum = 0;
    for (auto i = a; i < b; ++i)
        sum += power[size_t(i)];
    heard.rmsDb = 10 * std::log10(sum / double(b - a));
    heard.peakDb = dB(peak);
    return heard;
}

QStringList musicPieces()
{
    return QDir(programFile(QStringLiteral("Klang/Merrow"))).entryList({QStringLiteral("*.mid")}, QDir::Files, QDir::Name);
}

} // namespace

class TestSoundFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_take = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIODELAY", "0"); // as fast as the synthesiser goes
    }

    void theMusicFolderHasItsPieces()
    {
        QVERIFY2(musicPieces().size() >= 5, qPrintable(musicPieces().join(QLatin1Char(' '))));
    }

    // Deal and pick sound: the device plays them, and they are what the tables need.
    void cardSounds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");
        // A deal is 78 ticks of 30 ms: the deal sound must outlast it.
        QTest::newRow("deal") << "zvuk.wav" << 78 * 0.030 << 5.0;
        // The reveal cuts the pick sound 700 ms after it starts.
        QTest::newRow("pick") << "backarte.wav" << 0.3 << 0.7;
    }
    void cardSounds()
    {
        QFETCH(QString, file);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        const QString path = programFile(file);
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray head = f.read(44);
        QVERIFY(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
        const auto *h = reinterpret_cast<const uchar *>(head.constData());
        QCOMPARE(qFromLittleEndian<quint16>(h + 20), quint16(1)); // PCM
        const double seconds = double(qFromLittleEndian<quint32>(h + 40)) / qFromLittleEndian<quint32>(h + 28);

        const Heard heard = listen(QStringLiteral("waveaudio"), path, m_dir.filePath(QString::number(++m_take)));
        qInfo("%s: %.2f s long, %.2f s audible, RMS %.1f dBFS, peak %.1f dBFS", qPrintable(file), seconds,
              heard.audibleSeconds, heard.rmsDb, heard.peakDb);
        QVERIFY2(heard.audibleSeconds >= minSeconds && heard.audibleSeconds <= maxSeconds,
                 qPrintable(QString::number(heard.audibleSeconds)));
        // Heard clearly, soft enough beside the music, and never clipped.
        QVERIFY(heard.rmsDb > -36 && heard.rmsDb < -14);
        QVERIFY(heard.peakDb < -1);
    }

    // The intro tune and the background pieces: composed music of the length
    // asked for, which the device plays to its end.
    void music_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");
        QTest::newRow("intro") << "orfen.mid" << 10.0 << 20.0;
        for (const QString &piece : musicPieces())
            QTest::newRow(qPrintable(piece)) << QStringLiteral("Klang/Merrow/") + piece << 60.0 << 180.0;
    }
    void music()
    {
        QFETCH(QString, file);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        const MidiContent midi = readMidi(programFile(file));
        QVERIFY(midi.valid);
        QVERIFY2(midi.seconds >= minSeconds && midi.seconds <= maxSeconds, qPrintable(QString::number(midi.seconds)));

        // More than one instrument; a bass under the harmony, a melody above it.
        QVERIFY(midi.programs.size() >= 3);
        const auto lowest = std::min_element(midi.notes.begin(), midi.notes.end(),
                                             [](const MidiNote &a, const MidiNote &b) { return a.pitch < b.pitch; });
        const auto highest = std::max_element(midi.notes.begin(), midi.notes.end(),
                                              [](const MidiNote &a, const MidiNote &b) { return a.pitch < b.pitch; });
        QVERIFY(lowest->pitch <= 50);
        QVERIFY(highest->pitch >= 72);
        // Chords: at the start of most beats three or more notes sound together.
        int chordal = 0, probes = 0;
        for (double t = 1; t < midi.seconds - 1; t += 0.7) {
            const auto sounding = std::count_if(midi.notes.begin(), midi.notes.end(),
                                                [t](const MidiNote &n) { return n.start <= t && n.end > t; });
            chordal += sounding >= 3;
            ++probes;
        }
        QVERIFY2(chordal > probes * 3 / 4, qPrintable(QStringLiteral("%1 of %2").arg(chordal).arg(probes)));
        // It begins and ends at home: the lowest tone of the first chord and
        // of the last one is the same.
        double first = 1e9, lastEnd = 0;
        for (const MidiNote &n : midi.notes) {
            first = std::min(first, n.start);
            lastEnd = std::max(lastEnd, n.end);
        }
        int startBass = 128, endBass = 128;
        for (const MidiNote &n : midi.notes) {
            if (n.start < first + 0.1)
                startBass = std::min(startBass, n.pitch);
            if (n.start <= lastEnd - 0.5 && n.end > lastEnd - 0.5)
                endBass = std::min(endBass, n.pitch);
        }
        QVERIFY(endBass < 128);
        QCOMPARE(endBass % 12, startBass % 12);
        // The melody fits its harmony: a melody note on the first beat of a
        // bar (the generator writes melodies on the first two channels) is,
        // with few exceptions, a tone of the chord the accompaniment plays in
        // that bar. A slip in the note data shows here.
        QVERIFY(midi.ticksPerBar > 0);
        int downbeats = 0, inChord = 0;
        for (const MidiNote &n : midi.notes) {
            if (n.channel > 1 || n.startTick % midi.ticksPerBar != 0)
                continue;
            std::set<int> chord;
            for (const MidiNote &a : midi.notes)
                if (a.channel > 1 && a.startTick >= n.startTick && a.startTick < n.startTick + midi.ticksPerBar)
                    chord.insert(a.pitch % 12);
            if (chord.size() < 2)
                continue;
            ++downbeats;
            inChord += chord.count(n.pitch % 12) ? 1 : 0;
        }
        QVERIFY2(downbeats >= 5 && inChord * 100 >= downbeats * 85, qPrintable(QStringLiteral("%1 of %2").arg(inChord).arg(downbeats)));

        // Not a few notes repeated: a piece that lasts has a melody of its own.
        std::set<std::pair<int, int>> distinct;
        for (const MidiNote &n : midi.notes)
            distinct.insert({n.pitch, int(std::lround((n.end - n.start) * 8))});
        QVERIFY(distinct.size() >= 20);

        const Heard heard = listen(QStringLiteral("sequencer"), programFile(file), m_dir.filePath(QString::number(++m_take)));
        qInfo("%s: %.1f s by its tempo map, %zu notes, %zu instruments; heard %.1f s, RMS %.1f dBFS, peak %.1f dBFS",
              qPrintable(file), midi.seconds, midi.notes.size(), midi.programs.size(), heard.audibleSeconds,
              heard.rmsDb, heard.peakDb);
        // Played to its end (the last notes ring on a little).
        QVERIFY2(heard.audibleSeconds > midi.seconds - 1 && heard.audibleSeconds < midi.seconds + 6,
                 qPrintable(QString::number(heard.audibleSeconds)));
        QVERIFY(heard.rmsDb > -32 && heard.rmsDb < -12);
        QVERIFY(heard.peakDb < -1);
    }
};

QTEST_GUILESS_MAIN(TestSoundFiles)
#include "tst_soundfiles.moc"

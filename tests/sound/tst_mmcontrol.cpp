// The multimedia device, heard through SDL's disk audio driver: it writes
// what the sound card would play (16-bit stereo, 44.1 kHz, as the device
// opens it) into a pipe that the test reads as it listens, so the sound
// plays in audio time, one buffer at a time (SteppedSoundCard). Every time
// below is audio time.

#include "AudioCd.h"
#include "MMControl.h"
#include "SteppedSoundCard.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

// --- fixtures --------------------------------------------------------------

// A tone, or two tones one after the other, as 16-bit stereo PCM.
QByteArray tonePcm(double seconds, double frequency, double amplitude = 0.5)
{
    const int frames = int(seconds * kRate);
    QByteArray pcm(frames * 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(pcm.data());
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(32767 * amplitude
                                          * std::sin(2 * std::numbers::pi * frequency * i / kRate)));
        qToLittleEndian(v, out + 4 * i);
        qToLittleEndian(v, out + 4 * i + 2);
    }
    return pcm;
}

QByteArray waveFile(const QByteArray &pcm)
{
    QByteArray f;
    const auto u32 = [&f](quint32 v) { f.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&f](quint16 v) { f.append(reinterpret_cast<const char *>(&v), 2); };
    f += "RIFF";
    u32(quint32(36 + pcm.size()));
    f += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    f += "data";
    u32(quint32(pcm.size()));
    return f + pcm;
}

// A format-0 MIDI file: an organ holding a chord (organs do not fade) for
// the given number of quarter notes at 120 beats a minute.
QByteArray midiFile(int quarters)
{
    QByteArray track = QByteArray::fromHex("00C013"        // church organ
                                           "00903C64" "00904064" "00904364");
    // The delta time up to the note-offs, as a variable-length number.
    const int ticks = quarters * 96;
    QByteArray delta(1, char(ticks & 0x7F));
    for (int v = ticks >> 7; v > 0; v >>= 7)
        delta.prepend(char(0x80 | (v & 0x7F)));
    track += delta + QByteArray::fromHex("803C00" "00804000" "00804300" "00FF2F00");
    QByteArray f = QByteArray::fromHex("4D54686400000006000000010060"); // MThd, format 0, 1 track, 96 ticks
    f += "MTrk";
    const quint32 length = qToBigEndian(quint32(track.size()));
    f.append(reinterpret_cast<const char *>(&length), 4);
    return f + track;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// --- listening --------------------------------------------------------------

struct Heard
{
    std::vector<float> left; // one channel, -1..1

    double seconds() const { return double(left.size()) / kRate; }

    double rms(double from, double to) const
    {
        const auto a = size_t(std::max(0.0, from) * kRate);
        const auto b = std::min(left.size(), size_t(std::max(0.0, to) * kRate));
        if (b <= a)
            return 0;
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += double(left[i]) * left[i];
        return std::sqrt(sum / double(b - a));
    }

    // Seconds of the recording, in 20 ms steps, that are not silent.
    double soundingSeconds() const
    {
        double total = 0;
        for (double t = 0; t < seconds(); t += 0.02)
            total += rms(t, t + 0.02) > 0.01 ? 0.02 : 0;
        return total;
    }

    double firstSound() const
    {
        for (double t = 0; t < seconds(); t += 0.01)
            if (rms(t, t + 0.01) > 0.01)
                return t;
        return -1;
    }

    double lastSound() const
    {
        double last = -1;
        for (double t = 0; t < seconds(); t += 0.01)
            if (rms(t, t + 0.01) > 0.01)
                last = t + 0.01;
        return last;
    }

    // Relative strength of one frequency over a stretch (Goertzel).
    double strength(double frequency, double from, double to) const
    {
        const auto a = size_t(from * kRate);
        const auto b = std::min(left.size(), size_t(to * kRate));
        if (b <= a)
            return 0;
        const double w = 2 * std::numbers::pi * frequency / kRate;
        double s1 = 0, s2 = 0;
        for (size_t i = a; i < b; ++i) {
            const double s = left[i] + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
        return std::sqrt(power) / double(b - a);
    }
};

Heard parseRecording(const QByteArray &raw)
{
    Heard heard;
    const auto *p = reinterpret_cast<const uchar *>(raw.constData());
    heard.left.reserve(size_t(raw.size() / 4));
    for (qsizetype i = 0; i + 4 <= raw.size(); i += 4)
        heard.left.push_back(float(qFromLittleEndian<qint16>(p + i)) / 32768.0f);
    return heard;
}

void openDevice(MMControl &c, const QString &type, const QString &file)
{
    // The order the program's windows use.
    c.setNotify(false);
    c.setWait(true);
    c.setShareable(false);
    c.setDeviceType(type);
    c.setFileName(file);
    c.setCommand(QStringLiteral("open"));
}

// The sound card is let go when the last device closes, and opened again by
// the next; a silent open device keeps it going across closes.
struct KeepSoundCard
{
    MMControl device;
    explicit KeepSoundCard(const QString &file)
    {
        openDevice(device, QStringLiteral("waveaudio"), file);
        QVERIFY(device.isOpen());
    }
};

// The synthesiser lets the last notes die away before a MIDI file counts as ended.
constexpr int kMidiTailMs = 4000;

} // namespace

class TestMMControl : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SteppedSoundCard> m_card;
    int m_take = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void listen(int ms) { m_card->listen(ms); }
    template<typename Predicate>
    bool listenUntil(Predicate done, int limitMs) { return m_card->listenUntil(done, limitMs); }
    qint64 now() const { return m_card->heardMs(); }

    // Every device must be closed or deleted before reading.
    Heard heard() const { return parseRecording(m_card->recording()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile(path(QStringLiteral("a440.wav")), waveFile(tonePcm(1.0, 440)));
        writeFile(path(QStringLiteral("e660.wav")), waveFile(tonePcm(2.0, 660)));
        writeFile(path(QStringLiteral("short.wav")), waveFile(tonePcm(0.4, 440)));
        writeFile(path(QStringLiteral("long.wav")), waveFile(tonePcm(3.0, 440)));
        writeFile(path(QStringLiteral("chord.mid")), midiFile(4)); // two seconds
        writeFile(path(QStringLiteral("short.mid")), midiFile(1));
        const QByteArray midi = midiFile(4);
        writeFile(path(QStringLiteral("truncated.mid")), midi.left(midi.size() - 7));
        writeFile(path(QStringLiteral("header-only.mid")), midi.left(14));
        writeFile(path(QStringLiteral("text.wav")), "this is not a sound\n");
        writeFile(path(QStringLiteral("text.mid")), "MThd but not really\n");
        writeFile(path(QStringLiteral("empty.wav")), QByteArray());
        const QByteArray wave = waveFile(tonePcm(1.0, 440));
        writeFile(path(QStringLiteral("cut.wav")), wave.left(30));
        QFile::copy(path(QStringLiteral("chord.mid")), path(QStringLiteral("midi-named.wav")));
        QFile::copy(path(QStringLiteral("a440.wav")), path(QStringLiteral("wave-named.mid")));

        // An audio CD as a CUE sheet and its raw sectors (75 sectors a second,
        // samples as on the disc): a second of A, then a second and a half of E.
        writeFile(path(QStringLiteral("disc.bin")), tonePcm(1.0, 440) + tonePcm(1.5, 660));
        writeFile(path(QStringLiteral("disc.cue")), "FILE \"disc.bin\" BINARY\n"
                                                    "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                    "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
        // A mixed-mode disc: its data track is no music.
        writeFile(path(QStringLiteral("mixed.bin")), QByteArray(75 * 2352, '\x5a') + tonePcm(1.0, 440));
        writeFile(path(QStringLiteral("mixed.cue")), "FILE \"mixed.bin\" BINARY\n"
                                                     "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                                                     "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
        writeFile(path(QStringLiteral("notadisc.cue")), "hello\n");
    }

    void init()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        m_card.reset(); // the previous take's pipe first
        m_card = std::make_unique<SteppedSoundCard>(path(QStringLiteral("heard-%1.pipe").arg(++m_take)));
        QVERIFY(m_card->isValid());
    }

    void cleanup() { m_card.reset(); }

    // A wave file and a MIDI file both make sound, for about as long as they last.
    void playSounds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("lasts");
        QTest::newRow("wave") << "waveaudio" << "a440.wav" << 1.0;
        QTest::newRow("midi") << "sequencer" << "chord.mid" << 2.0;
        QTest::newRow("letter case of the type") << "WaveAudio" << "a440.wav" << 1.0;
    }
    void playSounds()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(double, lasts);
        {
            MMControl c;
            openDevice(c, type, path(file));
            QVERIFY(c.isOpen());
            QVERIFY(!c.isPlaying());
            c.setCommand(QStringLiteral("Play"));
            // "play" returns while the sound goes on.
            QVERIFY(c.isPlaying());
            listen(int(lasts * 1000) + 300);
            QVERIFY(listenUntil([&] { return !c.isPlaying(); }, kMidiTailMs));
            c.setCommand(QStringLiteral("close"));
            QVERIFY(!c.isOpen());
        }
        const Heard h = heard();
        QVERIFY2(h.seconds() > lasts, qPrintable(QString::number(h.seconds())));
        const double sounding = h.soundingSeconds();
        QVERIFY2(sounding > lasts * 0.8 && sounding < lasts + 0.6, qPrintable(QString::number(sounding)));
    }

    void waveIsHeardAsWritten()
    {
        {
            MMControl c;
            openDevice(c, QStringLiteral("waveaudio"), path(QStringLiteral("a440.wav")));
            c.setCommand(QStringLiteral("play"));
            listen(1300);
        }
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        // The tone comes through at its amplitude (0.5 peak, 0.35 RMS) and pitch.
        QVERIFY2(std::abs(h.rms(start + 0.1, start + 0.9) - 0.354) < 0.03,
                 qPrintable(QString::number(h.rms(start + 0.1, start + 0.9))));
        QVERIFY(h.strength(440, start + 0.1, start + 0.9) > 10 * h.strength(660, start + 0.1, start + 0.9));
    }

    void stopSilencesAtOnce_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("command");
        QTest::newRow("wave stop") << "waveaudio" << "long.wav" << "stop";
        QTest::newRow("wave close") << "waveaudio" << "long.wav" << "close";
        QTest::newRow("midi stop") << "sequencer" << "chord.mid" << "STOP";
        QTest::newRow("midi close") << "sequencer" << "chord.mid" << "Close";
    }
    void stopSilencesAtOnce()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(QString, command);
        {
            KeepSoundCard keep(path(QStringLiteral("short.wav")));
            MMControl c;
            QSignalSpy done(&c, &MMControl::done);
            openDevice(c, type, path(file));
            c.setCommand(QStringLiteral("play"));
            listen(500);
            c.setCommand(command);
            QVERIFY(!c.isPlaying());
            listen(3000); // past the file's natural end
            QCOMPARE(done.count(), 0);
            c.setCommand(QStringLiteral("close"));
        }
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        // Half a second of sound, then nothing, although the file lasts longer.
        QVERIFY2(h.lastSound() - start < 0.8, qPrintable(QString::number(h.lastSound() - start)));
        QVERIFY(h.seconds() > start + 2.5);
    }

    // After "stop" a new "play" starts the file again from its beginning.
    void playAfterStopStartsAgain()
    {
        MMControl c;
        QSignalSpy done(&c, &MMControl::done);
        openDevice(c, QStringLiteral("waveaudio"), path(QStringLiteral("a440.wav")));
        c.setCommand(QStringLiteral("play"));
        listen(600);
        c.setCommand(QStringLiteral("stop"));
        const qint64 start = now();
        c.setCommand(QStringLiteral("play"));
        QVERIFY(listenUntil([&] { return done.count() == 1; }, 3000));
        QVERIFY2(now() - start > 800, qPrintable(QString::number(now() - start)));
    }

    // The done notification: once, when the file has ended by itself, on the
    // thread of the user interface.
    void doneOnceAtTheEnd_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lastsMs");
        QTest::newRow("wave") << "waveaudio" << "short.wav" << 400;
        QTest::newRow("midi") << "sequencer" << "short.mid" << 500;
    }
    // (A MIDI file's end includes the synthesiser's release of its last notes.)
    void doneOnceAtTheEnd()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(int, lastsMs);
        MMControl c;
        QThread *doneThread = nullptr;
        qint64 doneAfter = -1;
        qint64 start = 0;
        connect(&c, &MMControl::done, this, [&] {
            doneThread = QThread::currentThread();
            doneAfter = now() - start;
        });
        QSignalSpy done(&c, &MMControl::done);
        openDevice(c, type, path(file));
        start = now();
        c.setCommand(QStringLiteral("play"));
        QVERIFY(listenUntil([&] { return done.count() == 1; }, lastsMs + kMidiTailMs + 1000));
        QCOMPARE(doneThread, QThread::currentThread());
        const int tail = type == QLatin1String("sequencer") ? kMidiTailMs : 500;
        // The clock is read a pipe buffer at a time, so the done signal can
        // be seen up to a few buffers early.
        QVERIFY2(doneAfter >= lastsMs - 100 && doneAfter < lastsMs + tail, qPrintable(QString::number(doneAfter)));
        QVERIFY(!c.isPlaying());
        QVERIFY(c.isOpen());
        listen(800);
        QCOMPARE(done.count(), 1);
        // Played again, it ends again and says so again.
        c.setCommand(QStringLiteral("play"));
        QVERIFY(c.isPlaying());
        QVERIFY(listenUntil([&] { return done.count() == 2; }, lastsMs + kMidiTailMs + 1000));
    }

    // The settings window's handler closes the device and opens the next file
    // from inside the notification.
    void doneHandlerMayOpenTheNextFile()
    {
        MMControl c;
        QStringList played;
        const QStringList files{path(QStringLiteral("short.wav")), path(QStringLiteral("short.mid")),
                                path(QStringLiteral("short.wav"))};
        connect(&c, &MMControl::done, this, [&] {
            c.setCommand(QStringLiteral("Close"));
            if (played.size() < files.size()) {
                c.setDeviceType(played.size() == 1 ? QStringLiteral("sequencer") : QStringLiteral("waveaudio"));
                c.setFileName(files.at(played.size()));
                c.setCommand(QStringLiteral("open"));
                c.setCommand(QStringLiteral("play"));
                played << c.fileName();
            }
        });
        openDevice(c, QStringLiteral("waveaudio"), path(QStringLiteral("short.wav")));
        c.setCommand(QStringLiteral("play"));
        QVERIFY(listenUntil([&] { return played.size() == 3; }, 3 * kMidiTailMs));
        QVERIFY(listenUntil([&] { return !c.isOpen(); }, 3000));
    }

    // The laying tables write "play" on every 30 ms step of the deal.
    void playWhilePlayingKeepsPlaying()
    {
        MMControl c;
        QSignalSpy done(&c, &MMControl::done);
        openDevice(c, QStringLiteral("waveaudio"), path(QStringLiteral("a440.wav")));
        const qint64 start = now();
        while (now() - start < 700) {
            c.setCommand(QStringLiteral("play"));
            QVERIFY(c.isPlaying());
            listen(30);
        }
        // Had each "play" restarted the file, it would end a second after the last one.
        QVERIFY(listenUntil([&] { return done.count() == 1; }, 3000));
        QVERIFY2(now() - start < 1600, qPrintable(QString::number(now() - start)));
    }

    // Deal sound, pick sound, background music: all heard at once.
    void devicesMix_data()
    {
        QTest::addColumn<QString>("secondType");
        QTest::addColumn<QString>("secondFile");
        QTest::newRow("two waves") << "waveaudio" << "e660.wav";
        QTest::newRow("wave and midi") << "sequencer" << "chord.mid";
    }
    void devicesMix()
    {
        QFETCH(QString, secondType);
        QFETCH(QString, secondFile);
        double aloneRms = 0;
        {
            MMControl first;
            MMControl second;
            openDevice(first, QStringLiteral("waveaudio"), path(QStringLiteral("a440.wav")));
            openDevice(second, secondType, path(secondFile));
            QVERIFY(first.isOpen() && second.isOpen());
            first.setCommand(QStringLiteral("play"));
            second.setCommand(QStringLiteral("play"));
            QVERIFY(first.isPlaying() && second.isPlaying());
            listen(2500);
        }
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        const double a440 = h.strength(440, start + 0.2, start + 0.8);
        // The organ's C (261.6 Hz) is weaker than its overtones but clearly there.
        const bool wave = secondType == QLatin1String("waveaudio");
        const double other = h.strength(wave ? 660 : 261.6, start + 0.2, start + 0.8);
        QVERIFY2(a440 > 0.1 && other > (wave ? 0.1 : 0.004), qPrintable(QStringLiteral("%1 %2").arg(a440).arg(other)));
        // After the wave ends the second sound goes on alone.
        aloneRms = h.rms(start + 1.2, start + 1.6);
        QVERIFY(aloneRms > 0.01);
        QVERIFY(h.strength(440, start + 1.2, start + 1.6) < a440 / 10);
    }

    // MIDI files share one synthesiser: the later "play" takes it over, and
    // the silenced device neither counts as playing nor says it is done.
    void secondSequencerTakesOver()
    {
        MMControl intro;
        MMControl music;
        QSignalSpy introDone(&intro, &MMControl::done);
        QSignalSpy musicDone(&music, &MMControl::done);
        openDevice(intro, QStringLiteral("sequencer"), path(QStringLiteral("chord.mid")));
        openDevice(music, QStringLiteral("sequencer"), path(QStringLiteral("short.mid")));
        intro.setCommand(QStringLiteral("play"));
        listen(300);
        music.setCommand(QStringLiteral("play"));
        QVERIFY(!intro.isPlaying());
        QVERIFY(music.isPlaying());
        QVERIFY(listenUntil([&] { return musicDone.count() == 1; }, 500 + kMidiTailMs));
        listen(2500); // past the end the first file would have had
        QCOMPARE(introDone.count(), 0);
        QCOMPARE(musicDone.count(), 1);
        // "stop" on the silenced device leaves the other one alone.
        intro.setCommand(QStringLiteral("play"));
        music.setCommand(QStringLiteral("stop"));
        QVERIFY(intro.isPlaying());
    }

    // One device gets a new file: the next "open" replaces the old one.
    void reopenWithNewFile()
    {
        {
            KeepSoundCard keep(path(QStringLiteral("short.wav")));
            MMControl c;
            openDevice(c, QStringLiteral("waveaudio"), path(QStringLiteral("a440.wav")));
            c.setCommand(QStringLiteral("play"));
            listen(300);
            c.setCommand(QStringLiteral("close"));
            c.setFileName(path(QStringLiteral("e660.wav")));
            c.setCommand(QStringLiteral("open")); // the device type set earlier stays
            QVERIFY(c.isOpen());
            c.setCommand(QStringLiteral("play"));
            listen(1200);
            // "open" on an open device opens the new file too.
            c.setFileName(path(QStringLiteral("a440.wav")));
            c.setCommand(QStringLiteral("open"));
            QVERIFY(c.isOpen());
            QCOMPARE(c.fileName(), path(QStringLiteral("a440.wav")));
        }
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        QVERIFY(h.strength(440, start + 0.05, start + 0.25) > 0.1);
        // The second open is heard after the first file was cut.
        bool heard660 = false;
        for (double t = start + 0.3; t < h.seconds() - 0.3 && !heard660; t += 0.1)
            heard660 = h.strength(660, t, t + 0.2) > 0.1;
        QVERIFY(heard660);
    }

    // Nothing that cannot be played opens, sounds, notifies or hangs.
    void failuresDoNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("missing wave") << "waveaudio" << "nowhere.wav";
        QTest::newRow("missing midi") << "sequencer" << "nowhere.mid";
        QTest::newRow("no file name") << "waveaudio" << "";
        QTest::newRow("folder") << "waveaudio" << ".";
        QTest::newRow("text as wave") << "waveaudio" << "text.wav";
        QTest::newRow("text as midi") << "sequencer" << "text.mid";
        QTest::newRow("empty wave") << "waveaudio" << "empty.wav";
        QTest::newRow("cut wave") << "waveaudio" << "cut.wav";
        QTest::newRow("truncated midi") << "sequencer" << "truncated.mid";
        QTest::newRow("midi header only") << "sequencer" << "header-only.mid";
        QTest::newRow("midi given to the wave device") << "waveaudio" << "midi-named.wav";
        QTest::newRow("wave given to the sequencer") << "sequencer" << "wave-named.mid";
        QTest::newRow("unknown device type") << "videodisc" << "a440.wav";
        QTest::newRow("not a track name") << "CDAudio" << "a440.wav";
        QTest::newRow("track without a disc") << "CDAudio" << "nowhere.cue/Track01.cda";
        QTest::newRow("track not on the disc") << "CDAudio" << "disc.cue/Track03.cda";
        QTest::newRow("data track") << "CDAudio" << "mixed.cue/Track01.cda";
        QTest::newRow("not a disc") << "CDAudio" << "notadisc.cue/Track01.cda";
    }
    void failuresDoNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        {
            MMControl c;
            QSignalSpy done(&c, &MMControl::done);
            openDevice(c, type, file.isEmpty() ? QString() : path(file));
            QVERIFY(!c.isOpen());
            for (const char *command : {"play", "stop", "play", "close", "close", "stop"}) {
                c.setCommand(QString::fromLatin1(command));
                QVERIFY(!c.isPlaying());
            }
            listen(300);
            QCOMPARE(done.count(), 0);
        }
        QVERIFY(heard().soundingSeconds() == 0);
    }

    // A device that was never opened or is closed ignores every command.
    void closedDeviceIgnoresCommands_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("never opened") << QStringList{QStringLiteral("play"), QStringLiteral("stop"), QStringLiteral("close")};
        QTest::newRow("closed") << QStringList{QStringLiteral("open"), QStringLiteral("close"), QStringLiteral("play"), QStringLiteral("stop")};
        QTest::newRow("unknown commands") << QStringList{QStringLiteral("open"), QStringLiteral("pause"), QStringLiteral("seek"), QStringLiteral(""), QStringLiteral("close")};
    }
    void closedDeviceIgnoresCommands()
    {
        QFETCH(QStringList, commands);
        {
            MMControl c;
            QSignalSpy done(&c, &MMControl::done);
            c.setDeviceType(QStringLiteral("waveaudio"));
            c.setFileName(path(QStringLiteral("short.wav")));
            for (const QString &command : commands)
                c.setCommand(command);
            QVERIFY(!c.isPlaying());
            QVERIFY(!c.isOpen());
            listen(700);
            QCOMPARE(done.count(), 0);
        }
        QCOMPARE(heard().soundingSeconds(), 0.0);
    }

    // A window's devices go with it, playing or not, and release the sound card.
    void windowReleasesItsDevices()
    {
        auto *window = new QObject;
        auto *deal = new MMControl(window);
        auto *pick = new MMControl(window);
        openDevice(*deal, QStringLiteral("waveaudio"), path(QStringLiteral("long.wav")));
        openDevice(*pick, QStringLiteral("sequencer"), path(QStringLiteral("chord.mid")));
        deal->setCommand(QStringLiteral("play"));
        pick->setCommand(QStringLiteral("play"));
        listen(300);
        QPointer<MMControl> watched(deal);
        delete window;
        QVERIFY(watched.isNull());
        // The recording is complete, so the sound card was let go; what was
        // heard ends where the window went.
        const Heard h = heard();
        QVERIFY(h.seconds() > 0.2 && h.seconds() < 1.5);
        // A device made afterwards works as before.
        init();
        {
            MMControl again;
            openDevice(again, QStringLiteral("waveaudio"), path(QStringLiteral("short.wav")));
            QSignalSpy done(&again, &MMControl::done);
            again.setCommand(QStringLiteral("play"));
            QVERIFY(listenUntil([&] { return done.count() == 1; }, 3000));
        }
        QVERIFY(heard().soundingSeconds() > 0.3);
    }

    void cdTrackNames_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two audio tracks") << "disc.cue" << QStringList{QStringLiteral("Track01.cda"), QStringLiteral("Track02.cda")};
        QTest::newRow("data track left out") << "mixed.cue" << QStringList{QStringLiteral("Track02.cda")};
        QTest::newRow("no disc") << "nowhere.cue" << QStringList();
        QTest::newRow("not a disc") << "notadisc.cue" << QStringList();
    }
    void cdTrackNames()
    {
        QFETCH(QString, image);
        QFETCH(QStringList, names);
        QCOMPARE(AudioCd::trackNames(path(image)), names);
    }

    void cdTrackNumbers_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("track");
        QTest::newRow("plain") << "Track01.cda" << 1;
        QTest::newRow("letter case") << "tRACK12.CDA" << 12;
        QTest::newRow("in a folder") << "/media/cdrom/Track07.cda" << 7;
        QTest::newRow("joined with a backslash") << "D:\\Track03.cda" << 3;
        QTest::newRow("one digit") << "Track5.cda" << 5;
        QTest::newRow("track zero") << "Track00.cda" << 0;
        QTest::newRow("other extension") << "Track01.wav" << 0;
        QTest::newRow("other name") << "Song01.cda" << 0;
        QTest::newRow("three digits") << "Track100.cda" << 0;
    }
    void cdTrackNumbers()
    {
        QFETCH(QString, fileName);
        QFETCH(int, track);
        QCOMPARE(AudioCd::trackNumber(fileName), track);
        if (track > 0)
            QCOMPARE(AudioCd::trackNumber(AudioCd::trackName(track)), track);
    }

    // A track of the CD plays like a file: sound, and done at its end.
    void cdTrackPlays_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("drive");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("lasts");
        QTest::newRow("image named in the path") << path(QStringLiteral("disc.cue/Track02.cda")) << QByteArray() << 660.0 << 1.5;
        QTest::newRow("the drive the program is told") << QStringLiteral("/music/Track01.cda")
                                                     << QFile::encodeName(path(QStringLiteral("disc.cue"))) << 440.0 << 1.0;
        QTest::newRow("after a data track") << path(QStringLiteral("mixed.cue/Track02.cda")) << QByteArray() << 440.0 << 1.0;
    }
    void cdTrackPlays()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, drive);
        QFETCH(double, frequency);
        QFETCH(double, lasts);
        qputenv("MIRELUNE_CD_DEVICE", drive);
        {
            MMControl c;
            QSignalSpy done(&c, &MMControl::done);
            openDevice(c, QStringLiteral("CDAudio"), fileName);
            QVERIFY(c.isOpen());
            const qint64 start = now();
            c.setCommand(QStringLiteral("play"));
            // "play" returns while the track goes on.
            QVERIFY(c.isPlaying());
            QVERIFY(listenUntil([&] { return done.count() == 1; }, int(lasts * 1000) + 2000));
            QVERIFY2(now() - start > lasts * 1000 - 100, qPrintable(QString::number(now() - start)));
            QVERIFY(!c.isPlaying());
            listen(300);
            QCOMPARE(done.count(), 1);
        }
        qunsetenv("MIRELUNE_CD_DEVICE");
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        QVERIFY2(std::abs(h.soundingSeconds() - lasts) < 0.15, qPrintable(QString::number(h.soundingSeconds())));
        const double other = frequency == 440 ? 660 : 440;
        QVERIFY(h.strength(frequency, start + 0.1, start + lasts - 0.1) > 0.2);
        QVERIFY(h.strength(other, start + 0.1, start + lasts - 0.1) < 0.02);
    }

    void cdStopAndMix()
    {
        {
            MMControl cd;
            MMControl wave;
            QSignalSpy done(&cd, &MMControl::done);
            openDevice(cd, QStringLiteral("CDAudio"), path(QStringLiteral("disc.cue/Track01.cda")));
            openDevice(wave, QStringLiteral("waveaudio"), path(QStringLiteral("e660.wav")));
            cd.setCommand(QStringLiteral("play"));
            wave.setCommand(QStringLiteral("play"));
            listen(400);
            cd.setCommand(QStringLiteral("stop"));
            QVERIFY(!cd.isPlaying());
            listen(1200);
            QCOMPARE(done.count(), 0);
        }
        const Heard h = heard();
        const double start = h.firstSound();
        QVERIFY(start >= 0);
        // Both at first, then the wave alone.
        QVERIFY(h.strength(440, start + 0.05, start + 0.3) > 0.1);
        QVERIFY(h.strength(660, start + 0.05, start + 0.3) > 0.1);
        QVERIFY(h.strength(440, start + 0.6, start + 1.4) < 0.01);
        QVERIFY(h.strength(660, start + 0.6, start + 1.4) > 0.1);
    }

    // With the dummy driver (a computer whose sound goes nowhere) or no usable
    // driver at all, the program goes on as if it were heard.
    void withoutSoundCard_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<bool>("opens");
        QTest::newRow("dummy driver") << QByteArray("dummy") << true;
        QTest::newRow("no audio device") << QByteArray("no-such-driver") << false;
    }
    void withoutSoundCard()
    {
        QFETCH(QByteArray, driver);
        QFETCH(bool, opens);
        qputenv("SDL_AUDIODRIVER", driver);
        // The disk driver's file, were it used by mistake.
        const QString diskFile = path(QStringLiteral("not-heard-%1.raw").arg(m_take));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(diskFile));
        MMControl wave;
        MMControl midi;
        openDevice(wave, QStringLiteral("waveaudio"), path(QStringLiteral("short.wav")));
        openDevice(midi, QStringLiteral("sequencer"), path(QStringLiteral("short.mid")));
        QCOMPARE(wave.isOpen(), opens);
        QCOMPARE(midi.isOpen(), opens);
        // Twenty plays in a row never wait for the audio device (a hang would
        // end the test at its time limit).
        for (int i = 0; i < 20; ++i) {
            wave.setCommand(QStringLiteral("play"));
            midi.setCommand(QStringLiteral("play"));
        }
        wave.setCommand(QStringLiteral("stop"));
        midi.setCommand(QStringLiteral("close"));
        wave.setCommand(QStringLiteral("close"));
        QVERIFY(!wave.isOpen() && !midi.isOpen());
        QVERIFY(!QFile::exists(diskFile));
    }
};

QTEST_GUILESS_MAIN(TestMMControl)
#include "tst_mmcontrol.moc"

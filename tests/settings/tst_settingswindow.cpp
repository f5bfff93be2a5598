// The settings window and its background music. The device's done
// notification is given by hand (the files last far longer than a test), so
// the order of the music is stepped exactly instead of waited for.

#include "AudioCd.h"
#include "BackgroundMusic.h"
#include "Forms.h"
#include "MMControl.h"
#include "MusicFiles.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "SettingsWindow.h"
#include "StepClock.h"
#include "Timing.h"
#include "ViewerTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace ViewerTestSupport;

namespace {

QByteArray wave(double seconds)
{
    const quint32 rate = 22050;
    const quint32 dataBytes = quint32(seconds * rate) * 2;
    QByteArray bytes;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); bytes.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); bytes.append(b, 2); };
    bytes.append("RIFF");
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    bytes.append("data");
    u32(dataBytes);
    bytes.append(QByteArray(dataBytes, '\0'));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString setting(const char *key)
{
    return SettingsStore().read(QString::fromLatin1(key));
}

void putSetting(const char *key, const QString &value)
{
    SettingsStore().write(QString::fromLatin1(key), value);
}

QString fileNameOf(const MMControl *device)
{
    return device->fileName().section(QLatin1Char('/'), -1);
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_music;

    SettingsWindow *window() { return Forms::find<SettingsWindow>(QStringLiteral("mojOrfen")); }
    void trigger(const char *action)
    {
        QAction *item = window()->findChild<QAction *>(QString::fromLatin1(action));
        QVERIFY2(item, action);
        item->trigger();
    }
    // The device's own end of the current file.
    void fileEnds() { Q_EMIT window()->device()->done(); }

    // Music wanted, the fixture folder stored, the wave player.
    SettingsWindow *loadWithMusicOn()
    {
        putSetting(SettingsStore::Musikja, QStringLiteral("ja"));
        putSetting(SettingsStore::MusPfad, m_music.path());
        gMusicOn = true;
        gPlayerKind = QStringLiteral("wave");
        return SettingsWindow::load();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Long enough that no file ends by itself during a test.
        for (const char *name : {"a.wav", "b.wav", "c.wav"})
            writeFile(m_music.filePath(QString::fromLatin1(name)), wave(20));
        writeFile(m_music.filePath(QStringLiteral("Z.WAV")), wave(20));
        writeFile(m_music.filePath(QStringLiteral("song.mid")), QByteArray("MThd"));
        writeFile(m_music.filePath(QStringLiteral("notes.txt")), QByteArray("text"));
        // An audio CD stand-in: a CUE sheet over two tracks of raw sectors.
        const int sectorBytes = 2352;
        writeFile(m_music.filePath(QStringLiteral("disc.bin")), QByteArray(75 * sectorBytes * 6, '\0'));
        writeFile(m_music.filePath(QStringLiteral("disc.cue")), "FILE \"disc.bin\" BINARY\n"
                                                                "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                                "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n");
        SettingsWindow::installMusicStarter();
    }

    void init()
    {
        QFile::remove(SettingsStore::defaultFilePath());
        gMusicOn = false;
        gPlayerKind.clear();
        gAppClosing = false;
    }

    void cleanup()
    {
        gAppClosing = true;
        Forms::unload(QStringLiteral("mojOrfen"));
        StepClock::settle();
        gAppClosing = false;
        QVERIFY(!window());
    }

    // Load with music on opens the first file without playing it; the first
    // table's start plays it, and each end of a file plays the next one in
    // list order until the last has ended.
    void playsTheFolderInOrderAndStopsAfterTheLast()
    {
        SettingsWindow *w = loadWithMusicOn();
        QCOMPARE(w->windowTitle(), QStringLiteral("Zadid-Eziraz: Background music is on"));
        QCOMPARE(w->fileEntries(), (QStringList{"a.wav", "b.wav", "c.wav", "Z.WAV"}));
        MMControl *device = w->device();
        QVERIFY(device->isOpen());
        QVERIFY(!device->isPlaying());
        QCOMPARE(fileNameOf(device), QStringLiteral("a.wav"));

        BackgroundMusic::start();
        QVERIFY(device->isPlaying());
        QVERIFY(w->isHidden());

        for (const char *next : {"b.wav", "c.wav", "Z.WAV"}) {
            fileEnds();
            QCOMPARE(fileNameOf(device), QString::fromLatin1(next));
            QVERIFY(device->isPlaying());
            QCOMPARE(setting(SettingsStore::Musakt), QStringLiteral("ja"));
        }
        fileEnds();
        QVERIFY(!device->isOpen());
        QVERIFY(!device->isPlaying());
        QCOMPARE(w->currentIndex(), 3);
    }

    // "Out" silences at once, a late end of file starts nothing, and "On"
    // begins again with the first file.
    void outStopsAtOnceAndOnStartsAgain()
    {
        SettingsWindow *w = loadWithMusicOn();
        BackgroundMusic::start();
        fileEnds();
        QCOMPARE(fileNameOf(w->device()), QStringLiteral("b.wav"));

        trigger("mnuAus");
        QVERIFY(!w->device()->isPlaying());
        QVERIFY(!w->device()->isOpen());
        QVERIFY(!gMusicOn);
        QCOMPARE(setting(SettingsStore::Musikja), QString());
        QCOMPARE(setting(SettingsStore::Musakt), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Zadid-Eziraz: Background music is out"));
        fileEnds();
        QVERIFY(!w->device()->isOpen());

        trigger("mnuAn");
        QVERIFY(gMusicOn);
        QVERIFY(w->device()->isPlaying());
        QCOMPARE(fileNameOf(w->device()), QStringLiteral("a.wav"));
        QCOMPARE(setting(SettingsStore::Musikja), QStringLiteral("ja"));
        QCOMPARE(setting(SettingsStore::Musakt), QStringLiteral("ja"));
    }

    // "OK" stores the folder, stops the music and says it waits for a restart;
    // a later start from a laying table finds the device closed.
    void okStopsUntilRestart()
    {
        SettingsWindow *w = loadWithMusicOn();
        SettingsWindow::showWindow();
        BackgroundMusic::start();
        QVERIFY(w->device()->isPlaying());
        if (const QString shots = qEnvironmentVariable("MIRELUNE_SHOT_DIR"); !shots.isEmpty())
            w->grab().save(shots + QStringLiteral("/mojOrfen.png"));
        QStringList transcript;
        {
            ModalScript script({press(QMessageBox::Ok)});
            w->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
            transcript = script.transcript();
        }
        QCOMPARE(transcript.size(), 1);
        QVERIFY2(transcript.first().endsWith(QStringLiteral("The new setting will be active after programme restart!")),
                 qPrintable(transcript.first()));
        QVERIFY(w->isHidden());
        QVERIFY(!w->device()->isOpen());
        QCOMPARE(setting(SettingsStore::MusPfad), QDir::cleanPath(m_music.path()));
        QVERIFY(!setting(SettingsStore::DrivePfad).isEmpty());
        QCOMPARE(setting(SettingsStore::Musakt), QString());
        BackgroundMusic::start();
        QVERIFY(!w->device()->isPlaying());
    }

    // Each player lists only its own files and names itself.
    void playerMenu_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("label");
        QTest::newRow("wave") << "mnuWav" << "wave" << "waveaudio" << QStringList{"a.wav", "b.wav", "c.wav", "Z.WAV"}
                              << "Wave-Player is active!";
        QTest::newRow("midi") << "mnuMidi" << "" << "sequencer" << QStringList{"song.mid"} << "Midi-Player is active!";
    }
    void playerMenu()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, kind);
        QFETCH(QString, deviceType);
        QFETCH(QStringList, entries);
        QFETCH(QString, label);
        gPlayerKind = QStringLiteral("cd");
        putSetting(SettingsStore::MusPfad, m_music.path());
        SettingsWindow *w = SettingsWindow::load();
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("CD-Player is active!"));
        w->chooseFolder(m_music.path());
        trigger(menuItem.toLatin1().constData());
        QCOMPARE(w->fileEntries(), entries);
        QCOMPARE(w->findChild<QListWidget *>(QStringLiteral("File1"))->count(), entries.size());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(), label);
        QCOMPARE(setting(SettingsStore::Wavdat), kind);
        QCOMPARE(w->player().deviceType, deviceType);
        QCOMPARE(gPlayerKind, QStringLiteral("cd")); // until "OK" reads it again
    }

    // The CD player on a disc image: the drive list offers the image as a
    // drive, the file list names its tracks, and a click plays one.
    void cdPlayerPlaysATrackOfTheDisc()
    {
        const QString disc = m_music.filePath(QStringLiteral("disc.cue"));
        qputenv("MIRELUNE_CD_DEVICE", QFile::encodeName(disc));
        QCOMPARE(AudioCd::trackNames(disc), (QStringList{"Track01.cda", "Track02.cda"}));
        SettingsWindow *w = SettingsWindow::load();
        trigger("mnuCD");
        w->chooseDrive(disc);
        QCOMPARE(w->driveOfList(), disc);
        QCOMPARE(w->fileEntries(), (QStringList{"Track01.cda", "Track02.cda"}));
        w->playFile(1);
        QCOMPARE(w->device()->deviceType(), QStringLiteral("CDAudio"));
        QCOMPARE(w->device()->fileName(), disc + QStringLiteral("/Track02.cda"));
        QVERIFY(w->device()->isPlaying());
        // "On" plays the disc from its first track, not the folder list's folder.
        trigger("mnuAn");
        QCOMPARE(w->device()->fileName(), disc + QStringLiteral("/Track01.cda"));
        QVERIFY(w->device()->isPlaying());
        qunsetenv("MIRELUNE_CD_DEVICE");
    }

    // A click plays even with the music out; its end plays nothing more.
    void clickPlaysWhileOutAndNothingFollows()
    {
        putSetting(SettingsStore::MusPfad, m_music.path());
        gPlayerKind = QStringLiteral("wave");
        SettingsWindow *w = SettingsWindow::load();
        w->chooseFolder(m_music.path());
        QVERIFY(!w->device()->isOpen());
        auto *list = w->findChild<QListWidget *>(QStringLiteral("File1"));
        const QRect second = list->visualItemRect(list->item(1));
        SettingsWindow::showWindow();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(fileNameOf(w->device()), QStringLiteral("b.wav"));
        QVERIFY(w->device()->isPlaying());
        QCOMPARE(setting(SettingsStore::Musakt), QStringLiteral("ja"));
        fileEnds();
        QVERIFY(!w->device()->isOpen());
    }

    // The close box only hides the window and the music goes on; only the
    // program's end unloads it and closes the device.
    void closeBoxHidesAndTheMusicGoesOn()
    {
        SettingsWindow *w = loadWithMusicOn();
        SettingsWindow::showWindow();
        BackgroundMusic::start();
        QVERIFY(!w->close());
        StepClock::settle();
        QCOMPARE(window(), w);
        QVERIFY(w->isHidden());
        QVERIFY(w->device()->isPlaying());
        QVERIFY(!Forms::unload(QStringLiteral("mojOrfen")));
        QVERIFY(w->device()->isPlaying());
        SettingsWindow::showWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Zadid-Eziraz: Background music is on"));

        QPointer<MMControl> device = w->device();
        gAppClosing = true;
        QVERIFY(Forms::unload(QStringLiteral("mojOrfen")));
        QVERIFY(!device || !device->isOpen());
        StepClock::settle();
        QVERIFY(!window());
    }

    // The first table's start loads the window unseen when it is not loaded.
    void tableStartLoadsTheWindowUnseen()
    {
        putSetting(SettingsStore::MusPfad, m_music.path());
        gMusicOn = true;
        gPlayerKind = QStringLiteral("wave");
        QVERIFY(!window());
        BackgroundMusic::start();
        QVERIFY(window());
        QVERIFY(window()->isHidden());
        QVERIFY(window()->device()->isPlaying());
        QCOMPARE(fileNameOf(window()->device()), QStringLiteral("a.wav"));
    }

    // The list shows files the way a person numbers them.
    void filesInCountingOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("numbers count") << QStringList{"10.jpg", "2.jpg", "1.jpg"} << "*.jpg"
                                       << QStringList{"1.jpg", "2.jpg", "10.jpg"};
        QTest::newRow("case ignored") << QStringList{"b.mid", "A.MID", "c.mid"} << "*.mid"
                                      << QStringList{"A.MID", "b.mid", "c.mid"};
        QTest::newRow("numbers inside names") << QStringList{"Track 12.wav", "Track 3.wav", "Intro.wav"} << "*.wav"
                                              << QStringList{"Intro.wav", "Track 3.wav", "Track 12.wav"};
        QTest::newRow("other kinds left out") << QStringList{"a.wav", "a.mid", "a.wav.txt"} << "*.wav"
                                              << QStringList{"a.wav"};
    }
    void filesInCountingOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const QString &name : names)
            writeFile(dir.filePath(name), QByteArray("x"));
        QCOMPARE(MusicFiles::entries(dir.path(), pattern), expected);
    }

    void directStartMenu()
    {
        SettingsWindow::load();
        trigger("yes");
        QCOMPARE(setting(SettingsStore::Uvod), QStringLiteral("Pl3eZ"));
        trigger("no");
        QCOMPARE(setting(SettingsStore::Uvod), QString());
    }

    // The motion setting: a check item reached by Alt and its letters,
    // stored under its own key and used by the tables at once.
    void reducedMotionMenu()
    {
        Timing::setReducedMotion(false);
        SettingsWindow *w = SettingsWindow::load();
        auto *item = w->findChild<QAction *>(QStringLiteral("mnuReducedMotion"));
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(item->text().contains(QStringLiteral("motion")));
        QVERIFY(!QKeySequence::mnemonic(item->text()).isEmpty());
        // Its menu's letter is its own on the menu bar, so Alt and that letter open it.
        QList<QKeySequence> letters;
        QKeySequence motionLetter;
        for (QAction *top : w->menuBar()->actions()) {
            letters << QKeySequence::mnemonic(top->text());
            if (top->menu() && top->menu()->actions().contains(item))
                motionLetter = letters.last();
        }
        QVERIFY(!motionLetter.isEmpty());
        QCOMPARE(letters.count(motionLetter), 1);

        trigger("mnuReducedMotion");
        QVERIFY(item->isChecked());
        QVERIFY(Timing::reducedMotion());
        QCOMPARE(setting(SettingsStore::ReducedMotion), QStringLiteral("ja"));
        trigger("mnuReducedMotion");
        QVERIFY(!Timing::reducedMotion());
        QCOMPARE(setting(SettingsStore::ReducedMotion), QString());
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"

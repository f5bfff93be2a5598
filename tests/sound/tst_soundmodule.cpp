// The sound libraries live in a module the program opens when sound is first
// needed. Without it the program goes on silently, saying why once in the log.

#include "AudioCd.h"
#include "MMControl.h"
#include "SoundDevice.h"
#include "SoundModule.h"

#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The module the build puts into the program folder.
QString builtModule()
{
    return qEnvironmentVariable("MIRELUNE_PROGRAM_DIR") + QStringLiteral("/mirelune-sound.so");
}

// A shared library that is no sound module: Qt Core, which is loaded anyway.
QString otherLibrary()
{
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
}

} // namespace

class TestSoundModule : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_wave;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(builtModule()), qPrintable(builtModule()));
        QVERIFY(QFile::exists(otherLibrary()));
        // A short silent wave file: enough for "open" to succeed with a module.
        m_wave = m_dir.filePath(QStringLiteral("click.wav"));
        QFile wave(m_wave);
        QVERIFY(wave.open(QIODevice::WriteOnly));
        const QByteArray pcm(4410 * 4, '\0');
        QByteArray head("RIFF");
        auto u32 = [&head](quint32 v) { head.append(reinterpret_cast<const char *>(&v), 4); };
        auto u16 = [&head](quint16 v) { head.append(reinterpret_cast<const char *>(&v), 2); };
        u32(quint32(36 + pcm.size()));
        head += "WAVEfmt ";
        u32(16); u16(1); u16(2); u32(44100); u32(44100 * 4); u16(4); u16(16);
        head += "data";
        u32(quint32(pcm.size()));
        wave.write(head + pcm);
    }

    void openTakesTheFirstModuleOrSaysWhyNot_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("reasonMentions");
        const QString missing = m_dir.filePath(QStringLiteral("gone/mirelune-sound.so"));
        const QString text = m_dir.filePath(QStringLiteral("text.so"));
        QFile f(text);
        if (f.open(QIODevice::WriteOnly))
            f.write("not a library\n");
        QTest::newRow("module") << QStringList{builtModule()} << true << QString();
        QTest::newRow("missing, then module") << QStringList{missing, builtModule()} << true << QString();
        QTest::newRow("missing") << QStringList{missing} << false << missing;
        QTest::newRow("not a library") << QStringList{text} << false << text;
        QTest::newRow("library without the entry") << QStringList{otherLibrary()} << false << QStringLiteral("not a sound module");
        QTest::newRow("nothing to try") << QStringList{} << false << QString();
    }
    void openTakesTheFirstModuleOrSaysWhyNot()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, opens);
        QFETCH(QString, reasonMentions);
        QString error;
        SoundEngine *engine = SoundModule::open(files, &error);
        QCOMPARE(engine != nullptr, opens);
        if (opens) {
            // A device from the module opens a wave file (SDL's dummy driver).
            std::unique_ptr<SoundDevice> device = engine->newDevice([] {});
            device->open(SoundDevice::Kind::Wave, m_wave, 0);
            QVERIFY(device->isOpen());
            device->close();
            QVERIFY(!device->isOpen());
        } else {
            QVERIFY2(error.contains(reasonMentions), qPrintable(error));
        }
    }

    void candidatesFollowTheEnvironment()
    {
        const QByteArray programDir = qgetenv("MIRELUNE_PROGRAM_DIR");
        QCOMPARE(SoundModule::candidates().value(0), builtModule());
        qputenv("MIRELUNE_SOUND_MODULE", "/elsewhere/sound.so");
        QCOMPARE(SoundModule::candidates(), QStringList{QStringLiteral("/elsewhere/sound.so")});
        qunsetenv("MIRELUNE_SOUND_MODULE");
        qunsetenv("MIRELUNE_PROGRAM_DIR");
        QVERIFY(SoundModule::candidates().value(0).startsWith(QCoreApplication::applicationDirPath()));
        qputenv("MIRELUNE_PROGRAM_DIR", programDir);
    }

    // A computer without the sound module: devices do nothing, the log says
    // why once, and nothing is tried before a device first opens a file.
    void withoutTheModuleEverythingStaysSilent()
    {
        qputenv("MIRELUNE_SOUND_MODULE", QFile::encodeName(m_dir.filePath(QStringLiteral("none.so"))));
        MMControl first;
        MMControl second;
        first.setCommand(QStringLiteral("play"));
        QVERIFY(!SoundModule::isTried());

        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^No sound: .*none\\.so")));
        for (MMControl *device : {&first, &second}) {
            device->setDeviceType(QStringLiteral("waveaudio"));
            device->setFileName(m_wave);
            device->setCommand(QStringLiteral("open"));
            device->setCommand(QStringLiteral("play"));
            QVERIFY(!device->isOpen());
            QVERIFY(!device->isPlaying());
            device->setCommand(QStringLiteral("close"));
        }
        QVERIFY(SoundModule::isTried());
        QCOMPARE(AudioCd::trackNames(), QStringList());
        qunsetenv("MIRELUNE_SOUND_MODULE");
    }
};

QTEST_GUILESS_MAIN(TestSoundModule)
#include "tst_soundmodule.moc"

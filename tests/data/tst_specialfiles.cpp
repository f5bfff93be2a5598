// Files that are no files: every reader of the program (journal, card
// pictures in every window, the deck check, music, settings) refuses a named
// pipe, a device, a folder or a file it may not read at once, says what it
// is, and never reads without end. And the one reader they share stops at
// its limit whatever the file's size claims.

#include "CardPicture.h"
#include "DeckChecker.h"
#include "FileReader.h"
#include "MMControl.h"
#include "OrdinaryUser.h"
#include "PipeWatchdog.h"
#include "RtfViewer.h"
#include "SettingsStore.h"
#include "ThumbnailLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One value for each reader a row can name; readAs maps each one to the call that part of the
// program makes.
enum class Reader { Plain, CardPicture, GalleryThumbnail, DeckCheck, Journal, Settings, WaveMusic, MidiMusic };

// The highest the process's memory has been, in MB.
qint64 peakMemoryMb()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024. Being a peak it only rises,
    // so a read whose memory stays below an earlier peak adds nothing.
    return usage.ru_maxrss / 1024;
}

// What the sound device writes to the log: it tells nobody else.
QStringList s_logged;
QtMessageHandler s_previousHandler = nullptr;
void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Passes each message on to the handler it replaced, so messages still reach the usual output
    // while being collected.
    s_logged << message;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Fails when fewer bytes are written than were given.
    QCOMPARE(file.write(data), data.size());
}

} // namespace

class TestSpecialFiles : public QObject
{
    Q_OBJECT

private:
    // Reads `path` (card 1 of the deck `deck`) as the reader does; the words
    // it gives the user (or the log, for music), or "read" when it read it.
    QString readAs(Reader reader, const QString &path, const QString &deck)
    {
        switch (reader) {
        case Reader::Plain: {
            QString reason;
            // The limit is 64 << 20 = 67108864 bytes, 64 MB; only whether a reason was given
            // counts, not the data.
            const QByteArray data = FileReader::read(path, qint64(64) << 20, nullptr, &reason);
            return reason.isEmpty() ? QStringLiteral("read") : reason;
        }
        case Reader::CardPicture: {
            const CardPicture picture = LoadCardPicture(1, deck);
            return picture.isStandIn() ? picture.error : QStringLiteral("read");
        }
        case Reader::GalleryThumbnail: {
            const ThumbnailLoader::Thumbnail thumbnail = ThumbnailLoader::decode(1, deck, QSize(49, 89));
            return thumbnail.error.isEmpty() ? QStringLiteral("read") : thumbnail.error;
        }
        case Reader::DeckCheck: {
            const QStringList lines = DeckChecker::describe(DeckChecker::check(deck));
            // A first line starting with "1.jpg " is taken as the check's word on card 1; any
            // other first line counts as read.
            return lines.value(0).startsWith(QLatin1String("1.jpg ")) ? lines.value(0) : QStringLiteral("read");
        }
        case Reader::Journal: {
            QString error;
            return RtfViewer::instance()->loadFile(path, &error) ? QStringLiteral("read") : error;
        }
        case Reader::Settings: {
            QString reason;
            return SettingsStore(path).isReadable(&reason) ? QStringLiteral("read") : reason;
        }
        case Reader::WaveMusic:
        case Reader::MidiMusic: {
            s_logged.clear();
            // The handler is in place only while the device opens, so the log holds just what this
            // open wrote.
            s_previousHandler = qInstallMessageHandler(collectMessages);
            MMControl device;
            // "waveaudio" selects the wave device, "sequencer" the MIDI device.
            device.setDeviceType(reader == Reader::WaveMusic ? QStringLiteral("waveaudio") : QStringLiteral("sequencer"));
            device.setFileName(path);
            device.setCommand(QStringLiteral("open"));
            const bool open = device.isOpen();
            // Restored before returning, so later tests log as before.
            qInstallMessageHandler(s_previousHandler);
            return open ? QStringLiteral("read") : s_logged.join(QLatin1Char('\n'));
        }
        }
        // Reached only for a value outside the enum.
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every refusal is checked here; the windows' own warnings need not show.
        QLoggingCategory::setFilterRules(QStringLiteral("mirelune.data.picture.warning=false"));
        // Loaded beforehand, so that its window does not count as reading time.
        QVERIFY(RtfViewer::instance());
    }

    void cleanupTestCase()
    {
        if (RtfViewer *viewer = RtfViewer::loaded()) {
            // Clears the modified flag before closing, so closing finds no unsaved change.
            viewer->box()->document()->setModified(false);
            viewer->close();
        }
    }

    void everyReaderRefusesAtOnce_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("words");
        // 8 readers times 7 kinds gives 56 rows; each row carries the words its refusal must
        // contain.
        const QList<std::pair<Reader, const char *>> readers{
            {Reader::Plain, "file reader"},       {Reader::CardPicture, "card picture"},
            {Reader::GalleryThumbnail, "gallery"}, {Reader::DeckCheck, "deck check"},
            {Reader::Journal, "journal"},         {Reader::Settings, "settings"},
            {Reader::WaveMusic, "wave music"},    {Reader::MidiMusic, "MIDI music"},
        };
        const QList<std::pair<const char *, const char *>> kinds{
            {"named pipe", "named pipe (FIFO)"},
            {"link to a named pipe", "link to the named pipe (FIFO)"},
            {"character device", "device"},
            {"link to a character device", "link to the device /dev/zero"},
            {"folder", "folder"},
            {"link to a folder", "folder"},
            {"no permission", "not allowed to read"},
        };
        for (const auto &[reader, readerName] : readers) {
            for (const auto &[kind, words] : kinds) {
                QTest::addRow("%s: %s", readerName, kind)
                    << int(reader) << QString::fromLatin1(kind) << QString::fromLatin1(words);
            }
        }
    }
    void everyReaderRefusesAtOnce()
    {
        QFETCH(int, reader);
        QFETCH(QString, kind);
        QFETCH(QString, words);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString deck = dir.filePath(QStringLiteral("deck"));
        QVERIFY(QDir().mkpath(deck));
        // Always card 1 of the deck, so readers given a path and readers given a deck look at the
        // same entry.
        const QString path = deck + QStringLiteral("/1.jpg");
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        const QByteArray name = QFile::encodeName(path);

        std::optional<OrdinaryUser> user;
        if (kind == QLatin1String("named pipe")) {
            // A FIFO with no writer: opening it for reading would wait for one.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("link to a named pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == QLatin1String("character device")) {
            // The same device as /dev/zero, which never ends.
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("device nodes cannot be made here");
        } else if (kind == QLatin1String("link to a character device")) {
            // A link to /dev/zero, which never ends.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("link to a folder")) {
            QVERIFY(QDir().mkdir(elsewhere));
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == QLatin1String("no permission")) {
            writeFile(path, "[Options]\nBilder=/decks/rws\n");
            // The owner may write the file but not read it.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            user.emplace(QStringList{dir.path(), deck, path});
            QVERIFY(user->isInEffect());
        }

        // Measured around the read alone, after every file is in place.
        const qint64 memoryBefore = peakMemoryMb();
        QElapsedTimer clock;
        clock.start();
        QString said;
        {
            // The watchdog is destroyed before the time is taken, so its teardown counts in the
            // time.
            PipeWatchdog watchdog({path});
            said = readAs(Reader(reader), path, deck);
        }
        const qint64 took = clock.elapsed();
        user.reset();

        // One second is the bound for "at once".
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("took %1 ms").arg(took)));
        // The peak may rise by less than 100 MB.
        QVERIFY2(peakMemoryMb() - memoryBefore < 100,
                 qPrintable(QStringLiteral("memory grew by %1 MB").arg(peakMemoryMb() - memoryBefore)));
        QVERIFY2(said != QLatin1String("read"), "the reader took it for a file");
        QVERIFY2(said.contains(words), qPrintable(said));
    }

    // The limit holds whatever the size the system gives: a file of /proc
    // claims to be empty and is not; a file may grow after it was measured.
    void readsNoMoreThanTheLimit_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("read");
        // A file of exactly the limit is accepted, so the limit is inclusive.
        QTest::newRow("exactly the limit") << "4096 bytes" << qint64(4096) << true;
        QTest::newRow("one byte over") << "4097 bytes" << qint64(4096) << false;
        QTest::newRow("empty") << "0 bytes" << qint64(4096) << true;
        // /proc/self/status reports size 0 but holds more than 64 bytes, so only counting the
        // bytes actually read can refuse it.
        QTest::newRow("size 0 by its word, more by its content") << "/proc/self/status" << qint64(64) << false;
        QTest::newRow("size 0 by its word, within the limit") << "/proc/self/status" << qint64(1 << 20) << true;
    }
    void readsNoMoreThanTheLimit()
    {
        QFETCH(QString, file);
        QFETCH(qint64, limit);
        QFETCH(bool, read);
        QTemporaryDir dir;
        QString path = file;
        QByteArray expected;
        if (file.endsWith(QLatin1String(" bytes"))) {
            path = dir.filePath(QStringLiteral("file"));
            // "4096 bytes" gives a file of 4096 'x' characters.
            expected = QByteArray(file.section(QLatin1Char(' '), 0, 0).toInt(), 'x');
            writeFile(path, expected);
        }
        FileReader::Problem problem = FileReader::Problem::None;
        const QByteArray data = FileReader::read(path, limit, &problem);
        if (!read) {
            // Over the limit there is no data at all, not a cut-off part.
            QCOMPARE(int(problem), int(FileReader::Problem::TooLarge));
            QVERIFY(data.isEmpty());
            return;
        }
        QCOMPARE(int(problem), int(FileReader::Problem::None));
        // For the /proc rows expected is never set; their content is checked by its first field,
        // "Name:".
        if (!expected.isNull())
            QCOMPARE(data, expected);
        else
            QVERIFY(data.startsWith("Name:"));
    }

    // The journal's reader maps a large file instead of copying it: the
    // mapping shows the same bytes.
    void mappedBytesAreTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.rtf"));
        QByteArray content;
        // Numbers 0 to 19999, each followed by a blank: 20 + 270 + 3600 + 45000 + 60000 = 108890
        // bytes.
        for (int i = 0; i < 20000; ++i)
            content += QByteArray::number(i) + ' ';
        writeFile(path, content);
        // The limit equals the size, which must be accepted.
        FileReader reader(path, content.size());
        QVERIFY(reader.open());
        QCOMPARE(reader.size(), content.size());
        const uchar *mapped = reader.map();
        QVERIFY(mapped);
        QCOMPARE(QByteArrayView(reinterpret_cast<const char *>(mapped), reader.size()), QByteArrayView(content));
        // readAll after map gives the same bytes too.
        QCOMPARE(reader.readAll(), content);
    }
};

QTEST_MAIN(TestSpecialFiles)
#include "tst_specialfiles.moc"

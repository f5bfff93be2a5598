// The deck checker and the deck folder chooser: the program's standard deck
// and a real second deck pass; a folder with one bad picture is named file by
// file and never connected; a good folder is stored and ends the program.

#include "DeckChecker.h"
#include "DeckFolderChooser.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace ViewerTestSupport;

namespace {

// Checks DeckChecker and DeckFolderChooser against real and generated decks. Each generated deck
// is 78 JPEGs in a temporary folder, and a test may plant one fault in it; check() must then
// produce exactly one described line. The chooser tests open a folder with chooseFolder, then call
// command1Connect while ModalScript answers the message box. The program-end callback is replaced
// by a counter, and the outcome is read from the counter and the stored Bilder setting. init()
// deletes the settings file and resets gDeckFolder before every test, so no stored folder carries
// over between tests.
QString standardDeck()
{
    return ProgramPaths::programFile(QStringLiteral("Bilder"));
}

QString rwsDeck()
{
    // MIRELUNE_SHARED_DIR is joined to the literal at compile time, so this path is fixed by the
    // build.
    return QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws");
}

// A picture unlike every other one: its number written large on its own colour.
QImage numberedCard(int card, QSize size = {70, 120})
{
    QImage image(size, QImage::Format_RGB32);
    // Since 37 and 360 share no factor, cards 1 to 78 all get different hues (card 1 gives 37,
    // card 10 gives 370 % 360 = 10), so no two generated pictures are equal.
    image.fill(QColor::fromHsv((card * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(card));
    return image;
}

void makeDeck(const QString &folder)
{
    // Cards are named 1.jpg to 78.jpg. A failed save makes QVERIFY return from makeDeck only, and
    // the calling test then goes on.
    for (int card = 1; card <= 78; ++card)
        QVERIFY(numberedCard(card).save(QStringLiteral("%1/%2.jpg").arg(folder).arg(card), "JPEG"));
}

QString settingOf(const char *key)
{
    // A fresh SettingsStore is made on each call, so this reads what is stored at that moment.
    return SettingsStore().read(QString::fromLatin1(key));
}

} // namespace

class TestDeckChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QFile::remove(SettingsStore::defaultFilePath());
        // opensAt changes gDeckFolder, so it is set back here for every test.
        gDeckFolder = standardDeck();
    }

    void realDecksPass_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("standard deck") << standardDeck();
        QTest::newRow("rws deck") << rwsDeck();
        // The trailing separator must not change the result.
        QTest::newRow("standard deck with a trailing separator") << standardDeck() + QLatin1Char('/');
    }
    void realDecksPass()
    {
        QFETCH(QString, folder);
        const QList<DeckProblem> problems = DeckChecker::check(folder);
        // If the check fails, the test output shows every described problem.
        QVERIFY2(problems.isEmpty(), qPrintable(DeckChecker::describe(problems).join(QLatin1Char('\n'))));
    }

    // One fault in an otherwise good deck: exactly that file is named, with
    // what is wrong with it.
    void namesTheFaultyFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        QTest::newRow("missing") << "missing" << "7.jpg is missing.";
        QTest::newRow("not a picture") << "unreadable" << "12.jpg is not a readable picture.";
        QTest::newRow("cut short") << "truncated" << "30.jpg is not a readable picture.";
        QTest::newRow("same picture twice") << "duplicate" << "40.jpg is the same picture as 5.jpg.";
        QTest::newRow("landscape") << "landscape" << "3.jpg lies on its side";
        QTest::newRow("square") << "square" << "60.jpg does not have the shape of a card";
        QTest::newRow("folder in its place") << "folder" << "78.jpg cannot be read: it is a folder, not a file.";
    }
    void namesTheFaultyFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, line);
        QTemporaryDir dir;
        makeDeck(dir.path());
        const auto file = [&](int card) { return QStringLiteral("%1/%2.jpg").arg(dir.path()).arg(card); };
        if (fault == QLatin1String("missing")) {
            QVERIFY(QFile::remove(file(7)));
        } else if (fault == QLatin1String("unreadable")) {
            QFile junk(file(12));
            QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Truncate empties the file first, so only these 25 text bytes remain.
            junk.write("this is no picture at all");
        } else if (fault == QLatin1String("truncated")) {
            QFile cut(file(30));
            // ReadWrite without Truncate keeps the JPEG. resize(40) then leaves only its first 40
            // bytes, and the checker must still report it as not readable.
            QVERIFY(cut.open(QIODevice::ReadWrite));
            QVERIFY(cut.resize(40));
        } else if (fault == QLatin1String("duplicate")) {
            // QFile::copy does not overwrite an existing file, so 40.jpg is removed first. The
            // later file is reported as the copy of the earlier one.
            QVERIFY(QFile::remove(file(40)));
            QVERIFY(QFile::copy(file(5), file(40)));
        } else if (fault == QLatin1String("landscape")) {
            // The swapped size makes the picture wider than it is tall.
            QVERIFY(numberedCard(3, {120, 70}).save(file(3), "JPEG"));
        } else if (fault == QLatin1String("square")) {
            QVERIFY(numberedCard(60, {100, 100}).save(file(60), "JPEG"));
        } else if (fault == QLatin1String("folder")) {
            QVERIFY(QFile::remove(file(78)));
            // A folder takes the place of the card's file name.
            QVERIFY(QDir().mkdir(file(78)));
        }
        const QStringList lines = DeckChecker::describe(DeckChecker::check(dir.path()));
        // Exactly one line proves the other 77 generated cards raise nothing. startsWith allows
        // extra detail after the expected words.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
    }

    void emptyFolderNamesAll78()
    {
        QTemporaryDir dir;
        const QList<DeckProblem> problems = DeckChecker::check(dir.path());
        // With nothing present, each of the 78 cards is reported, in order from 1.jpg to 78.jpg.
        QCOMPARE(problems.size(), 78);
        QCOMPARE(problems.first().file, QStringLiteral("1.jpg"));
        QCOMPARE(problems.last().file, QStringLiteral("78.jpg"));
    }

    // A failing folder is not connected: nothing stored, the program goes on,
    // and the message names the files.
    void failingFolderIsNotConnected()
    {
        QTemporaryDir dir;
        makeDeck(dir.path());
        QVERIFY(QFile::remove(dir.path() + QStringLiteral("/9.jpg")));
        // 21.jpg is overwritten with a 200×90 picture, which lies on its side.
        QVERIFY(numberedCard(21, {200, 90}).save(dir.path() + QStringLiteral("/21.jpg"), "JPEG"));
        int ends = 0;
        // The counter replaces the real program end, so the test process survives a connect.
        DeckFolderChooser::setProgramEnd([&] { ++ends; });
        DeckFolderChooser chooser;
        chooser.chooseFolder(dir.path());
        QCOMPARE(chooser.folder(), QDir::cleanPath(dir.path()));
        // Only the removed 9.jpg is missing from the 77; the sideways 21.jpg is still listed.
        QCOMPARE(chooser.pictures().size(), 77);
        QStringList transcript;
        {
            // The block limits the script's life to this one call; its single Ok answers the one
            // expected message box.
            ModalScript script({press(QMessageBox::Ok)});
            QVERIFY(!chooser.command1Connect());
            transcript = script.transcript();
        }
        QCOMPARE(transcript.size(), 1);
        QVERIFY2(transcript.first().contains(QStringLiteral("9.jpg is missing.")), qPrintable(transcript.first()));
        QVERIFY2(transcript.first().contains(QStringLiteral("21.jpg lies on its side")), qPrintable(transcript.first()));
        QCOMPARE(ends, 0);
        // Since init deleted the settings file, an empty value means nothing was written.
        QCOMPARE(settingOf(SettingsStore::Bilder), QString());
    }

    void goodFolderIsStoredAndEndsTheProgram()
    {
        int ends = 0;
        DeckFolderChooser::setProgramEnd([&] { ++ends; });
        DeckFolderChooser chooser;
        chooser.chooseFolder(rwsDeck());
        QStringList transcript;
        {
            ModalScript script({press(QMessageBox::Ok)});
            QVERIFY(chooser.command1Connect());
            transcript = script.transcript();
        }
        QCOMPARE(transcript.size(), 1);
        QVERIFY2(transcript.first().endsWith(QStringLiteral("You must restart the programm!")), qPrintable(transcript.first()));
        QCOMPARE(ends, 1);
        QCOMPARE(settingOf(SettingsStore::Bilder), QDir::cleanPath(rwsDeck()));
        // A successful connect also writes a non-empty value under GdjeLaufwerk.
        QVERIFY(!settingOf(SettingsStore::GdjeLaufwerk).isEmpty());
    }

    // Where the chooser opens: the stored folder, else the deck in use, and the
    // standard deck when the stored one is gone.
    void opensAt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("deckInUse");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored folder") << rwsDeck() << rwsDeck() << rwsDeck();
        QTest::newRow("nothing stored") << QString() << standardDeck() << standardDeck();
        // The stored path does not exist, so the chooser falls back to the standard deck.
        QTest::newRow("stored folder gone") << "/nonexistent/deck" << "/nonexistent/deck" << standardDeck();
    }
    void opensAt()
    {
        QFETCH(QString, stored);
        QFETCH(QString, deckInUse);
        QFETCH(QString, expected);
        // An empty string written here stands for nothing stored.
        SettingsStore().write(QString::fromLatin1(SettingsStore::Bilder), stored);
        gDeckFolder = deckInUse;
        DeckFolderChooser chooser;
        // A screenshot is saved only when MIRELUNE_SHOT_DIR is set.
        if (const QString shots = qEnvironmentVariable("MIRELUNE_SHOT_DIR"); !shots.isEmpty())
            chooser.grab().save(shots + QStringLiteral("/ordnerSuchen.png"));
        QCOMPARE(chooser.folder(), QDir::cleanPath(expected));
        // Every row ends on a full deck, so 78 pictures are expected each time.
        QCOMPARE(chooser.pictures().size(), 78);
        QCOMPARE(chooser.objectName(), QStringLiteral("ordnerSuchen"));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Connect with other decks"));
    }

    void unusableDriveIsRefused()
    {
        DeckFolderChooser chooser;
        chooser.chooseFolder(rwsDeck());
        QStringList transcript;
        {
            ModalScript script({press(QMessageBox::Ok)});
            // The drive is refused with one message ending in "Not possible!", and the folder
            // chosen earlier stays.
            QVERIFY(!chooser.chooseDrive(QStringLiteral("/dev/no-such-drive")));
            transcript = script.transcript();
        }
        QCOMPARE(transcript.size(), 1);
        QVERIFY2(transcript.first().endsWith(QStringLiteral("Not possible!")), qPrintable(transcript.first()));
        QCOMPARE(chooser.folder(), QDir::cleanPath(rwsDeck()));
    }
};

// QTEST_MAIN provides main, makes the application object and runs each slot, calling init before
// every test.
QTEST_MAIN(TestDeckChecker)
#include "tst_deckchecker.moc"

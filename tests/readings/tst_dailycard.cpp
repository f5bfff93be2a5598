/*
 * Plays the daily card through the real windows, from a click on the start page to the reading,
 * Save and Back, and checks what each step leaves behind. initTestCase puts a working copy of the
 * card database in the user program folder, switches to the manual clock and shows one MainWindow,
 * which every test function shares. playUntilReading drives the start page, the laying table and
 * the pick by stepping StepClock until each window is in the expected state, and returns null when
 * a wait runs out. playTheGame runs once for each of eight seeds and adds each orientation it sees
 * to m_orientationsSeen. QtTest runs the slots in the order they are declared, so
 * everyOrientationCameUp reads that set only after all the seeded rows have run.
 */
#include "AppFeatures.h"
#include "CardPicture.h"
#include "Screenshot.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "RtfViewer.h"
#include "TarotDatabase.h"
#include "ViewerExport.h"
#include "WorkingCopy.h"
#include "ClickArea.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QWindow>

// The daily card played through the real windows: start page, table, pick,
// reading, Save, Back.
class TestDailyCard : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and deleted in cleanupTestCase; every test starts from and
    // returns to this window.
    MainWindow *m_main = nullptr;
    // Filled by the rows of playTheGame and checked by everyOrientationCameUp.
    QSet<int> m_orientationsSeen;

    // Each image in a QTextDocument is stored as object-replacement characters in a fragment with
    // an image format. Adding the fragment length, not one per fragment, counts two images that
    // share a fragment as two.
    static int countImages(const QTextDocument *doc)
    {
        int images = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat())
                    images += int(it.fragment().length());
            }
        }
        return images;
    }

    // Clicks DAILY CARD, steps through the deal, picks a card and steps on to the reading.
    SpreadWindow *playUntilReading()
    {
        // The start-page offer for the daily card, clicked at its centre as a user would.
        auto *area = m_main->findChild<ClickArea *>(QStringLiteral("Label9"));
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        LayingTable *table = nullptr;
        // The assignment inside the lambda leaves table pointing at the found window once the wait
        // succeeds. A null return here makes the caller's QVERIFY fail.
        if (!StepClock::stepUntil([&] { return (table = LayingTable::find(QStringLiteral("legTag"))) && table->isVisible(); }))
            return nullptr;
        // The reading window is loaded hidden with the table, its card already drawn.
        auto *reading = Forms::find<SpreadWindow>(QStringLiteral("deutTag"));
        // A reading that is already visible before the pick means the flow has gone wrong, so the
        // play stops here.
        if (!reading || reading->isVisible())
            return nullptr;
        // The pick waits until the table allows it.
        if (!StepClock::stepUntil([&] { return table->pickAllowed(); }))
            return nullptr;
        Screenshot::save(table, QStringLiteral("dailycard-table-dealt"));
        // Clicks the centre of the rectangle the table reports for index 40.
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cardRect(40).center());
        // This screenshot is optional. If slot 1 never shows, nothing is saved and the flow still
        // goes on to wait for the reading.
        if (StepClock::stepUntil([&] { return table->isSlotShown(1); }))
            Screenshot::save(table, QStringLiteral("dailycard-table-picked"));
        // The reading window only becomes visible after the pick; if it never does, the caller
        // gets null.
        if (!StepClock::stepUntil([&] { return reading->isVisible(); }))
            return nullptr;
        Screenshot::save(reading, QStringLiteral("dailycard-reading"));
        return reading;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Any file from an earlier run is removed first, so it is not there when
        // WorkingCopy::ensure runs.
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath);
        QString error;
        // Only Result::Failed stops the test; any other result counts as success.
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error) != WorkingCopy::Result::Failed);
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        // The manual clock is set before the main window is built. From here on the test moves
        // time forward only through StepClock.
        Timing::setManualClock(true);
        m_main = new MainWindow(AppFeatures::features());
        // load reports its problem through error, which becomes the failure message.
        QVERIFY2(m_main->load(&error), qPrintable(error));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanupTestCase()
    {
        // RtfViewer::loaded() is null when no journal was opened, for example when the Save checks
        // did not run.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        delete m_main;
    }

    void playTheGame_data()
    {
        QTest::addColumn<quint64>("seed");
        // Eight seeds. The orientation check at the end relies on them together producing
        // orientations 1, 2 and 3.
        for (quint64 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void playTheGame()
    {
        QFETCH(quint64, seed);
        // The seed is set before the click, so the deal is fixed by it.
        DeckRandom::SetRunSeed(seed);
        // The whole array is cleared and then only index 5 is set, which gives a known state to
        // compare against after the reading.
        gCardUsed.fill(0);
        gCardUsed[5] = 255; // an earlier reading of this run took card 5
        const auto flagsBefore = gCardUsed;

        SpreadWindow *reading = playUntilReading();
        QVERIFY(reading);
        // The daily card has a single position, so position 1 holds both the card and its
        // orientation.
        const int card = reading->reading().card(1);
        const int o = reading->reading().orientation(1);
        m_orientationsSeen << o;
        QVERIFY(card >= 1 && card <= 78);
        QVERIFY(o >= 1 && o <= 3);
        QCOMPARE(gCardUsed, flagsBefore); // the daily card reads and sets no flag

        // The same seed draws the same reading again.
        DeckRandom::SetRunSeed(seed);
        // The orientation is drawn before the card here; for this seed, both must equal what the
        // game drew.
        DeckRandom::SeedDraw();
        QCOMPARE(DrawOrientation(3), o);
        QCOMPARE(DrawDailyCard(), card);

        // Text from the table of the orientation, the card's row.
        const QString table = QStringList{QStringLiteral("tag1"), QStringLiteral("tag2"), QStringLiteral("tag3")}.at(o - 1);
        QCOMPARE(reading->reading().textTable(1), table);
        const QString expected = gDatabase.text(table, card);
        QVERIFY(!expected.isEmpty());
        auto *box = reading->findChild<QTextEdit *>(QStringLiteral("box1"));
        // The box shows exactly the database text for that card, with nothing added.
        QCOMPARE(box->toPlainText(), expected);
        QVERIFY(box->isReadOnly());

        // The picture, turned by half a turn for orientation 3 only, in the
        // reading and in the table's slot.
        QImage upright = LoadCardPicture(card).image;
        // TurnCardHalf turns the image in place, so the upright picture is copied first.
        // Orientations 1 and 2 expect the upright picture.
        QImage turned = upright;
        TurnCardHalf(turned);
        QCOMPARE(reading->reading().shownPicture(1), o == 3 ? turned : upright);
        // The table's slot 1 shows the same image as the reading.
        QCOMPARE(LayingTable::find(QStringLiteral("legTag"))->slotPicture(1), reading->reading().shownPicture(1));
        QVERIFY(LayingTable::find(QStringLiteral("legTag"))->isSlotShown(1));
        QCOMPARE(reading->windowTitle(), QStringLiteral("Mirelune: Tageskarte"));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune: Daily card"));
        // While the reading is open, the main window is hidden and its title names the game.
        QVERIFY(m_main->isHidden());

        // Save twice: header, picture and text twice, at the end of the journal.
        RtfViewer *viewer = RtfViewer::loaded();
        // The journal keeps what earlier rows saved, so headers and images are counted before
        // saving and the checks use differences. On the first row there may be no viewer yet, and
        // the counts start at zero.
        const int imagesBefore = viewer ? countImages(viewer->box()->document()) : 0;
        // The header carries the date, so it is built with the same date text the program uses.
        const QString header = QStringLiteral("The card for ") + ViewerExport::dateText();
        const int headersBefore = viewer ? int(viewer->box()->toPlainText().count(header)) : 0;
        auto *save = reading->findChild<QPushButton *>(QStringLiteral("Command1"));
        QTest::mouseClick(save, Qt::LeftButton);
        // Two clicks give two saves, each adding one header, one picture and the text.
        QTest::mouseClick(save, Qt::LeftButton);
        viewer = RtfViewer::loaded();
        QVERIFY(viewer && viewer->isVisible());
        const QString journal = viewer->box()->toPlainText();
        QCOMPARE(int(journal.count(header)), headersBefore + 2);
        // Only the first 60 characters are searched for. The check is "at least two" because
        // earlier rows may already have put the same text in the journal.
        QVERIFY(journal.count(expected.left(60)) >= 2);
        QCOMPARE(countImages(viewer->box()->document()), imagesBefore + 2);

        // Back: the game's windows go, the start page comes back with its menus.
        auto *back = reading->findChild<QPushButton *>(QStringLiteral("Command2"));
        QTest::mouseClick(back, Qt::LeftButton);
        // settle lets the window unloading that the click starts run to its end before anything is
        // checked.
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(QStringLiteral("deutTag")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("legTag")));
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->startPage()->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
        QVERIFY(m_main->findChild<QAction *>(QStringLiteral("mnuSpiel"))->isEnabled());
        // meld is only checked after further clock steps, since it may still be loaded straight
        // after settle.
        QVERIFY(StepClock::stepUntil([] { return !Forms::isLoaded(QStringLiteral("meld")); }));
    }

    // Relies on playTheGame having run all its rows before this slot.
    void everyOrientationCameUp()
    {
        // Over the seeds above, every orientation came up at least once.
        QCOMPARE(m_orientationsSeen, (QSet<int>{1, 2, 3}));
    }

    // A game window closed through the window system (close button, Alt+F4)
    // must not leave the program without a visible window.
    void closedByWindowSystemReturnsToStartPage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("reading") << "deutTag";
        // This row stops while the table is still dealing, before any pick.
        QTest::newRow("table during the deal") << "legTag";
    }
    void closedByWindowSystemReturnsToStartPage()
    {
        QFETCH(QString, window);
        // Fixed seed 7 for both rows.
        DeckRandom::SetRunSeed(7);
        if (window == QLatin1String("deutTag")) {
            QVERIFY(playUntilReading());
        } else {
            auto *area = m_main->findChild<ClickArea *>(QStringLiteral("Label9"));
            QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
            // Only waits for the table to show; no card is picked.
            QVERIFY(StepClock::stepUntil([] { return LayingTable::find(QStringLiteral("legTag")) && LayingTable::find(QStringLiteral("legTag"))->isVisible(); }));
        }
        QWidget *w = Forms::find(window);
        QVERIFY(w && w->windowHandle());
        // Closing through the QWindow rather than QWidget::close follows the same path as a close
        // from the window manager.
        w->windowHandle()->close(); // as the window manager's close does
        StepClock::settle();
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->startPage()->isVisible());
        QVERIFY(!Forms::isLoaded(QStringLiteral("deutTag")) && !Forms::isLoaded(QStringLiteral("legTag")));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
    }

    void missingPictureShowsStandIn()
    {
        // An empty temporary folder, so no card picture file can be found.
        QTemporaryDir emptyDeck;
        const QString deck = gDeckFolder;
        // The deck folder is changed only while the reading is built. It is restored before the
        // first QVERIFY, so a failed check cannot leave later tests pointing at the empty folder.
        gDeckFolder = emptyDeck.path();
        DeckRandom::SetRunSeed(42);
        SpreadWindow *reading = playUntilReading();
        gDeckFolder = deck;
        QVERIFY(reading);
        const int card = reading->reading().card(1);
        // Even without a file, the reading still shows some picture.
        QVERIFY(!reading->reading().shownPicture(1).isNull());
        auto *note = reading->findChild<QLabel *>(QStringLiteral("pictureNote"));
        QVERIFY(note && note->isVisible());
        // The note names the file the card would need. For example, card 17 gives "17.jpg".
        QVERIFY2(note->text().contains(QStringLiteral("%1.jpg").arg(card)), qPrintable(note->text()));
        // A missing picture does not change the text shown.
        QCOMPARE(reading->findChild<QTextEdit *>(QStringLiteral("box1"))->toPlainText(), gDatabase.text(reading->reading().textTable(1), card));
        QTest::mouseClick(reading->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(QStringLiteral("deutTag")));
    }
};

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestDailyCard)
#include "tst_dailycard.moc"

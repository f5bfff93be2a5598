/*
 * Tests the window that shows all 78 cards as a grid of thumbnails. Each test slot runs between
 * init, which opens or raises the gallery through CardGallery::showGallery, and cleanup, which
 * closes any popup, unloads the window and checks it is gone. initTestCase rebuilds the user's
 * working copy of the database from the template, opens it read-only in the shared gDatabase and
 * points gDeckFolder at the program's card pictures. The last three tests swap gDeckFolder for a
 * temporary deck (missing, damaged, oversized or named-pipe pictures) and put it back once the
 * gallery has read it.
 */
#include "CardGallery.h"
#include "CardPicture.h"
#include "Deck.h"
#include "Forms.h"
#include "GalleryLayout.h"
#include "GameMenu.h"
#include "PipeWatchdog.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "Twips.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>

#include <sys/stat.h>

// The gallery of all 78 cards: the grid, the keyword box that follows the
// pressed card, the popup menu as the way out, text typed into the box that
// is never stored, and the thumbnails decoded at their display size.
class TestCardGallery : public QObject
{
    Q_OBJECT

private:
    // The window under test. Set in init and replaced by the tests that reopen the gallery on a
    // temporary deck.
    CardGallery *m_gallery = nullptr;

    // Finds the gallery's popup menu among the top-level widgets: a visible QMenu named "mnuMeni".
    // Returns nullptr when none is shown, so tests can check both that it opened and that it did
    // not.
    static QMenu *openPopup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->objectName() == QLatin1String("mnuMeni") && menu->isVisible())
                return menu;
        }
        return nullptr;
    }

    static void closePopups()
    {
        // Closes popups one at a time until the search finds none left, then lets StepClock
        // deliver any pending steps.
        while (QMenu *menu = openPopup())
            menu->close();
        StepClock::settle();
    }

    // The mean difference per channel of two pictures of one size (0 to 255).
    static double meanDifference(const QImage &a, const QImage &b)
    {
        // Both pictures go to RGB32 so pixel() reads each one the same way. b must be at least as
        // large as a. For example, all black against all white gives 255, and two equal pictures
        // give 0.
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int row = 0; row < x.height(); ++row) {
            for (int col = 0; col < x.width(); ++col) {
                const QRgb p = x.pixel(col, row);
                const QRgb q = y.pixel(col, row);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        }
        return sum / (3.0 * x.width() * x.height());
    }

private Q_SLOTS:
    // Deletes the old working copy first, so WorkingCopy::ensure builds a fresh one from the
    // template and each run starts from the template's keywords.
    void initTestCase()
    {
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath);
        QString error;
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error) != WorkingCopy::Result::Failed);
        QVERIFY(gDatabase.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly));
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        GameMenu::registerGameWindows({QStringLiteral("lernen"), QStringLiteral("alleBilder")});
    }

    // Runs before every test slot: the gallery opens on card 1 and is exposed before any geometry
    // or mouse event is checked.
    void init()
    {
        m_gallery = CardGallery::showGallery();
        QVERIFY(m_gallery);
        QVERIFY(QTest::qWaitForWindowExposed(m_gallery));
    }

    // Closing popups before unloading leaves no menu open for the next test. The final check
    // proves the unload really took effect once StepClock had settled.
    void cleanup()
    {
        closePopups();
        Forms::unload(QStringLiteral("alleBilder"));
        StepClock::settle();
        QVERIFY(!CardGallery::loaded());
    }

    void opening()
    {
        QCOMPARE(m_gallery->size(), QSize(800, 600));
        QCOMPARE(m_gallery->windowTitle(), QStringLiteral("All cards"));
        QVERIFY(m_gallery->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_gallery->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(m_gallery->shownCard(), 1);
        // Positions are given in twips and turned into pixels by Twips::point. The sizes checked
        // below show the scale: 735 × 1335 twips come out as 49 × 89 pixels, so 15 twips make one
        // pixel.
        QCOMPARE(m_gallery->keywordBox()->pos(), Twips::point(480, 1440));
        QCOMPARE(m_gallery->keywordBox()->toPlainText(), gDatabase.text(QStringLiteral("stichworter"), 1));
        QVERIFY(!m_gallery->typingHint()->isVisible());
        // Showing it again brings the same window as it is.
        m_gallery->pressThumbnail(30);
        // A second showGallery must return the window already open. The card pressed before the
        // call (index 30, card 31) must still be shown, which proves the state was kept.
        QCOMPARE(CardGallery::showGallery(), m_gallery);
        QCOMPARE(m_gallery->shownCard(), 31);
    }

    void thumbnailGrid_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("twips");
        // The column step is 840 twips: card 13 sits at 480 + 12 × 840 = 10560, and card 54 at 480
        // + 840 = 1320. Card 53, the first of its row, stands at 465, not 480, as the table pins
        // down.
        QTest::newRow("card 1") << 0 << QPoint(480, 105);
        QTest::newRow("card 13, last of row 0") << 12 << QPoint(10560, 105);
        QTest::newRow("card 14, row 1") << 13 << QPoint(480, 1515);
        QTest::newRow("card 40, row 3") << 39 << QPoint(480, 4380);
        QTest::newRow("card 53 stands at 465") << 52 << QPoint(465, 5820);
        QTest::newRow("card 54") << 53 << QPoint(1320, 5820);
        QTest::newRow("card 78") << 77 << QPoint(10560, 7260);
    }
    void thumbnailGrid()
    {
        QFETCH(int, index);
        QFETCH(QPoint, twips);
        // GalleryLayout works in twips and the label geometry in pixels. Both must agree for each
        // card, and the label must lie fully inside the 800 × 600 window.
        QCOMPARE(GalleryLayout::thumbnailRect(index), QRect(twips, QSize(735, 1335)));
        QLabel *image = m_gallery->thumbnail(index);
        QVERIFY(image);
        // Label names count from zero: card 1 is "Image1_0".
        QCOMPARE(image->objectName(), QStringLiteral("Image1_%1").arg(index));
        QCOMPARE(image->geometry(), QRect(Twips::point(twips.x(), twips.y()), QSize(49, 89)));
        QVERIFY(m_gallery->rect().contains(image->geometry()));
    }

    void keywordBoxFollowsThePressedCard_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("twips");
        QTest::newRow("card 1") << 0 << QPoint(480, 1405);
        // The box's left edge follows the card column up to 7920 twips and is then held there.
        // Card 9 (index 8) gives 480 + 8 × 840 = 7200, while card 10 would give 8040, so it is
        // clamped to 7920.
        QTest::newRow("card 9, left edge kept") << 8 << QPoint(7200, 1405);
        QTest::newRow("card 10, beyond 7920") << 9 << QPoint(7920, 1405);
        QTest::newRow("card 13") << 12 << QPoint(7920, 1405);
        QTest::newRow("card 52, last below") << 51 << QPoint(7920, 5680);
        // Indices 0 to 51 (rows 0 to 3 of 13) put the box below the card. From index 52, row 4, it
        // goes above, so it stays inside the window.
        QTest::newRow("card 53, first above") << 52 << QPoint(465, 3820);
        QTest::newRow("card 66") << 65 << QPoint(480, 5260);
        QTest::newRow("card 78") << 77 << QPoint(7920, 5260);
    }
    void keywordBoxFollowsThePressedCard()
    {
        QFETCH(int, index);
        QFETCH(QPoint, twips);
        // Checks the layout function first, then the real widget after a real left click on the
        // label's centre.
        QCOMPARE(GalleryLayout::keywordBoxPlace(index), twips);
        QLabel *image = m_gallery->thumbnail(index);
        QTest::mousePress(image, Qt::LeftButton, {}, image->rect().center());
        QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
        QCOMPARE(m_gallery->keywordBox()->pos(), Twips::point(twips.x(), twips.y()));
        QVERIFY(m_gallery->rect().contains(m_gallery->keywordBox()->geometry()));
        QCOMPARE(m_gallery->shownCard(), index + 1);
        QCOMPARE(m_gallery->keywordBox()->toPlainText(), gDatabase.text(QStringLiteral("stichworter"), index + 1));
        // A left click only moves the box and changes the shown card; it opens no popup.
        QVERIFY(!openPopup());
    }

    void rightButtonShowsKeywordsThenThePopup()
    {
        QLabel *image = m_gallery->thumbnail(20);
        // The keywords change on the right-button press, while the popup waits for the release.
        // The two checks around the press pin this order down.
        QTest::mousePress(image, Qt::RightButton, {}, image->rect().center());
        QCOMPARE(m_gallery->shownCard(), 21);
        QVERIFY(!openPopup());
        QTest::mouseRelease(image, Qt::RightButton, {}, image->rect().center());
        QVERIFY(openPopup());
        closePopups();

        // Over the background too; the left button opens nothing.
        const QPoint gap = Twips::point(300, 50);
        // A point in the gap above the first row, 300 × 50 twips (20 × 3 pixels), so the click
        // lands on the window itself and not on a thumbnail.
        QTest::mouseClick(m_gallery, Qt::LeftButton, {}, gap);
        QVERIFY(!openPopup());
        QTest::mouseClick(m_gallery, Qt::RightButton, {}, gap);
        QMenu *menu = openPopup();
        QVERIFY(menu);

        // "Go to the start page" is the way out.
        menu->findChild<QAction *>(QStringLiteral("mnuHaupt"))->trigger();
        // The action closes the gallery through the event loop, so StepClock must settle before
        // the window counts as unloaded. cleanup then finds nothing left to close.
        StepClock::settle();
        QVERIFY(!CardGallery::loaded());
    }

    void typedTextIsNeverStored()
    {
        // Card 5 (index 4). Its stored keywords are read before any typing, for the comparisons
        // below.
        m_gallery->pressThumbnail(4);
        const QString stored = gDatabase.text(QStringLiteral("stichworter"), 5);
        m_gallery->keywordBox()->setFocus();
        QTest::keyClicks(m_gallery->keywordBox(), QStringLiteral("typed here"));
        // The hint shows only after typing and must say that the text is not saved.
        QVERIFY(m_gallery->typingHint()->isVisible());
        QVERIFY(m_gallery->typingHint()->text().contains(QStringLiteral("not saved")));

        // Pressing another card hides the hint and replaces the typed text. Coming back to card 5
        // shows the stored text, not what was typed.
        m_gallery->pressThumbnail(60);
        QVERIFY(!m_gallery->typingHint()->isVisible());
        QCOMPARE(m_gallery->keywordBox()->toPlainText(), gDatabase.text(QStringLiteral("stichworter"), 61));
        m_gallery->pressThumbnail(4);
        QCOMPARE(m_gallery->keywordBox()->toPlainText(), stored);

        // A separate connection reads the file itself, proving nothing reached the database on
        // disk.
        TarotDatabase fresh;
        QVERIFY(fresh.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly));
        QCOMPARE(fresh.text(QStringLiteral("stichworter"), 5), stored);
    }

    // Arrow keys move focus along the grid. Down from index 1 lands on index 14, one row of 13
    // further. Space shows the focused card, and the Menu key opens the popup.
    void keyboard()
    {
        m_gallery->activateWindow();
        QLabel *first = m_gallery->thumbnail(0);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Right);
        QVERIFY(m_gallery->thumbnail(1)->hasFocus());
        QTest::keyClick(m_gallery->thumbnail(1), Qt::Key_Down);
        QVERIFY(m_gallery->thumbnail(14)->hasFocus());
        QTest::keyClick(m_gallery->thumbnail(14), Qt::Key_Space);
        QCOMPARE(m_gallery->shownCard(), 15);
        QTest::keyClick(m_gallery->thumbnail(14), Qt::Key_Menu);
        QVERIFY(openPopup());
    }

    // Every thumbnail holds its own card, decoded at the size it is shown.
    void thumbnailsAtDisplaySize()
    {
        // Decoding can still be running. finishThumbnails waits for it, so every pixmap below is
        // final.
        m_gallery->finishThumbnails();
        QVERIFY(m_gallery->thumbnailsComplete());
        m_gallery->pressThumbnail(52);
        Screenshot::save(m_gallery, QStringLiteral("school-alleBilder"));
        const qreal ratio = m_gallery->devicePixelRatioF();
        // On a display with a device pixel ratio of 2, the pixmaps must be 98 × 178 device pixels,
        // while still measuring 49 × 89 in logical size.
        const QSize pixels = (QSizeF(49, 89) * ratio).toSize();
        for (int index = 0; index < 78; ++index) {
            const QPixmap pixmap = m_gallery->thumbnail(index)->pixmap();
            QVERIFY(!pixmap.isNull());
            QCOMPARE(pixmap.size(), pixels);
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(49, 89));
        }
        // Cards 1, 22, 40 and 78 sample both ends and the middle of the deck. isStandIn rules out
        // a plain face, which would make the comparison meaningless.
        for (int card : {1, 22, 40, 78}) {
            const CardPicture full = LoadCardPicture(card);
            QVERIFY(!full.isStandIn());
            const QImage expected = full.image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage shown = m_gallery->thumbnail(card - 1)->pixmap().toImage();
            // The threshold allows for differences between scalers; 12 is on the 0 to 255 scale of
            // meanDifference.
            QVERIFY2(meanDifference(shown, expected) < 12, qPrintable(QStringLiteral("card %1").arg(card)));
            // card % 78 is the next card's index, wrapping around: card 1 is compared with card 2,
            // and card 78 with card 1. The right picture must be closer than a neighbour's.
            const QImage other = m_gallery->thumbnail(card % 78)->pixmap().toImage();
            QVERIFY(meanDifference(shown, other) > meanDifference(shown, expected));
        }
        QVERIFY(!m_gallery->findChild<QLabel *>(QStringLiteral("pictureWarning"))->isVisible());
    }

    void missingPicturesShowPlainFaces()
    {
        // Closes the gallery that init opened, so showGallery builds a new one that reads the
        // temporary deck.
        Forms::unload(m_gallery);
        StepClock::settle();
        QTemporaryDir deck;
        // Only card 1 is a real picture. 2.jpg holds bytes no decoder accepts, and cards 3 to 78
        // have no file, so one deck covers both the damaged and the missing case.
        QVERIFY(QFile::copy(CardPicturePath(1), deck.filePath(QStringLiteral("1.jpg"))));
        QFile broken(deck.filePath(QStringLiteral("2.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const QString deckFolder = gDeckFolder;
        gDeckFolder = deck.path();
        m_gallery = CardGallery::showGallery();
        m_gallery->finishThumbnails();
        // gDeckFolder is restored only after finishThumbnails, because decoding reads it until
        // then.
        gDeckFolder = deckFolder;
        QVERIFY(m_gallery->thumbnailsComplete());
        // Every card still gets a pixmap: a plain face stands in for each picture that could not
        // be read.
        for (int index = 0; index < 78; ++index)
            QVERIFY(!m_gallery->thumbnail(index)->pixmap().isNull());
        auto *warning = m_gallery->findChild<QLabel *>(QStringLiteral("pictureWarning"));
        QVERIFY(warning->isVisible());
        // The first picture that could not be read speaks for the others.
        QVERIFY2(warning->text().startsWith(QStringLiteral("The card picture \"")), qPrintable(warning->text()));
        QVERIFY2(warning->text().contains(QStringLiteral("is missing")) || warning->text().contains(QStringLiteral("damaged")),
                 qPrintable(warning->text()));
    }

    // A picture beyond the size limit is refused before any decoder sees
    // it, in the words every other window uses.
    void tooLargePictureSaysSoAsElsewhere()
    {
        // Each card except the first is a symbolic link to the real picture, so only card 1 can
        // trigger the warning.
        Forms::unload(m_gallery);
        StepClock::settle();
        QTemporaryDir deck;
        for (int card = 2; card <= kCardCount; ++card)
            QVERIFY(QFile::link(CardPicturePath(card), CardPicturePath(card, deck.path())));
        // A real JPEG whose frame header claims 10000 x 10000 pixels.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(QImage(CardPicturePath(1)).save(&buffer, "JPG"));
        // Searches for the SOF0 marker FF C0. By the JPEG layout, after the marker come a 2-byte
        // length and a 1-byte precision, so frame + 5 starts the 2-byte height, followed by the
        // 2-byte width.
        const qsizetype frame = bytes.indexOf("\xff\xc0");
        QVERIFY(frame > 0);
        // Overwrites height and width with 0x2710 each, big-endian. The picture data stays as
        // saved, so only the header claims the large size.
        bytes.replace(frame + 5, 4, QByteArray::fromHex("27102710"));
        QFile huge(CardPicturePath(1, deck.path()));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(bytes);
        huge.close();

        const QString deckFolder = gDeckFolder;
        gDeckFolder = deck.path();
        m_gallery = CardGallery::showGallery();
        m_gallery->finishThumbnails();
        gDeckFolder = deckFolder;
        QVERIFY(m_gallery->thumbnailsComplete());
        auto *warning = m_gallery->findChild<QLabel *>(QStringLiteral("pictureWarning"));
        QVERIFY(warning->isVisible());
        // The gallery must show exactly the error text that LoadCardPicture produces for that
        // file, which is what makes its wording match the other windows.
        QCOMPARE(warning->text(), LoadCardPicture(1, deck.path()).error);
        QVERIFY2(warning->text().contains(QStringLiteral("is too large: 10000 \u00d7 10000 pixels")), qPrintable(warning->text()));
    }

    // A deck of named pipes: the pictures come as plain faces that say why,
    // and closing the gallery at once, before they are in, does not wait.
    void namedPipesNeitherBlockNorHoldUpClosing()
    {
        // Every one of the 78 card files is a FIFO with no writer, so opening one normally blocks.
        Forms::unload(m_gallery);
        StepClock::settle();
        QTemporaryDir deck;
        QStringList pipes;
        for (int card = 1; card <= kCardCount; ++card) {
            pipes << CardPicturePath(card, deck.path());
            QCOMPARE(::mkfifo(QFile::encodeName(pipes.constLast()).constData(), 0600), 0);
        }
        PipeWatchdog watchdog(pipes);
        const QString deckFolder = gDeckFolder;
        gDeckFolder = deck.path();
        // The guard restores gDeckFolder on every exit, including when a QVERIFY below returns
        // early.
        auto restore = qScopeGuard([&] { gDeckFolder = deckFolder; });

        QElapsedTimer clock;
        clock.start();
        m_gallery = CardGallery::showGallery();
        QVERIFY(QTest::qWaitForWindowExposed(m_gallery));
        // repaint forces the first paint at once, and processEvents delivers what it queued.
        // Decoding has therefore begun before the unload.
        m_gallery->repaint(); // its first paint sets the decoding off
        QCoreApplication::processEvents();
        Forms::unload(m_gallery);
        StepClock::settle();
        QVERIFY(!CardGallery::loaded());
        // Both the unload and settling must finish within a second, although 78 pipe reads may
        // still be pending.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("closing took %1 ms").arg(clock.elapsed())));

        clock.restart();
        // A second opening on the same pipes must finish all thumbnails within a second. It cannot
        // rest on reads that never return.
        m_gallery = CardGallery::showGallery();
        m_gallery->finishThumbnails();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("reading took %1 ms").arg(clock.elapsed())));
        QVERIFY(m_gallery->thumbnailsComplete());
        auto *warning = m_gallery->findChild<QLabel *>(QStringLiteral("pictureWarning"));
        // The warning must name the pipe case rather than a generic read error.
        QVERIFY2(warning->text().contains(QStringLiteral("it is a named pipe (FIFO), not a file")), qPrintable(warning->text()));
    }
};

// QTEST_MAIN supplies main, creating the QApplication that the widgets need.
QTEST_MAIN(TestCardGallery)
#include "tst_cardgallery.moc"

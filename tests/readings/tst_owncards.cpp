// A reading of the user's own cards: the dialog, and each game's window
// showing exactly the cards given, with the texts of their positions.

#include "AppFeatures.h"
#include "CrossInterpretation.h"
#include "CrossWindow.h"
#include "Deck.h"
#include "Forms.h"
#include "Games.h"
#include "MainWindow.h"
#include "OwnCardsDialog.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "QuintessenceWindow.h"
#include "RtfViewer.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "WholeProgram.h"
#include "TarotDatabase.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QStandardItemModel>
#include <QTextEdit>

using namespace ViewerTestSupport;

// Starts the whole program once and then drives OwnCardsDialog through its setters and its
// showReading button, checking the windows it opens against the card database; every test function
// shares m_main.
class TestOwnCards : public QObject
{
    Q_OBJECT

private:
    // The main window from WholeProgram::start, deleted in cleanupTestCase; readingOfGivenCards
    // expects it hidden while a spread window shows and visible again after the return to the
    // start page.
    MainWindow *m_main = nullptr;

    // Returns the position in Games::all() of the game whose object name equals window, or -1 when
    // no game has it; setGame takes this index.
    static int gameIndex(const QString &window)
    {
        for (int i = 0; i < Games::all().size(); ++i) {
            if (Games::all().at(i)->objectName() == window)
                return i;
        }
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_main = WholeProgram::start(&error);
        QVERIFY2(m_main, qPrintable(error));
        // The own-cards menu action is found by object name and must be enabled, with a label that
        // ends in the ellipsis character U+2026.
        QVERIFY(m_main->findChild<QAction *>(QStringLiteral("mnuOwnCards"))->isEnabled());
        QCOMPARE(m_main->findChild<QAction *>(QStringLiteral("mnuOwnCards"))->text(), QStringLiteral("Enter Your Own Cards\u2026"));
    }

    void cleanupTestCase()
    {
        // The rows write entries into the journal; its modified flag is cleared before the main
        // window is deleted.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        delete m_main;
    }

    // Each game shows exactly the cards given, the reversed ones turned and
    // with their reversed texts.
    void readingOfGivenCards_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<QList<int>>("reversed");
        QTest::addColumn<int>("quintessence"); // 0: the game has none
        QTest::newRow("daily card reversed") << "deutTag" << QList<int>{16} << QList<int>{1} << 0;
        QTest::newRow("cross") << "kreuz" << QList<int>{78, 1, 40, 22} << QList<int>{} << 0;
        // 1+2+...+9 and the Ten of Cups (10): 55 -> 10, shown as card 1.
        QTest::newRow("celtic cross, q 10") << "DeutKelt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 46} << QList<int>{6, 10} << 10;
        QTest::newRow("gypsy oracle") << "Zig" << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<int>{} << 10;
        QTest::newRow("deciding match") << "ent" << QList<int>{60, 61, 62, 63, 64, 65, 66} << QList<int>{} << 0;
        QTest::newRow("relationship") << "bezi" << QList<int>{10, 20, 30, 40, 50, 60} << QList<int>{2, 5} << 0;
    }
    void readingOfGivenCards()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, cards);
        QFETCH(QList<int>, reversed);
        QFETCH(int, quintessence);
        // All used-card flags are zeroed and copied so that the check after the dialog shows that
        // entering own cards leaves them untouched, while a draw marks each drawn card with 255.
        gCardUsed.fill(0);
        const auto flagsBefore = gCardUsed;

        OwnCardsDialog dialog;
        dialog.setGame(gameIndex(window));
        // Positions are 1-based: position k takes cards[k - 1], and each choice must be accepted.
        for (int k = 1; k <= cards.size(); ++k)
            QVERIFY(dialog.chooseCard(k, cards.at(k - 1)));
        for (int k : reversed)
            dialog.setReversed(k, true);
        // Names are set for every row, though only the relationship game's texts use them.
        dialog.setNames(QStringLiteral("Ann"), QStringLiteral("Bo"));
        // Screenshots of the dialog and the reading are saved only when this environment variable
        // names a folder, one file per game window.
        const QString shots = qEnvironmentVariable("MIRELUNE_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            dialog.show();
            dialog.grab().save(shots + QStringLiteral("/owncards-%1.png").arg(window));
        }
        dialog.findChild<QPushButton *>(QStringLiteral("showReading"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Lets the game's windows come up before they are looked for.
        StepClock::settle();
        QCOMPARE(gCardUsed, flagsBefore);

        const Reading *r = nullptr;
        // Games with a SpreadWindow show each position's text in its own box, and a position
        // without a box is skipped; the Cross instead opens a CrossWindow plus the separate deutf
        // window, whose four boxes must hold the kreuz1 to kreuz4 texts of the given cards.
        if (auto *spread = Forms::find<SpreadWindow>(window)) {
            QVERIFY(spread->isVisible());
            if (!shots.isEmpty())
                spread->grab().save(shots + QStringLiteral("/owncards-reading-%1.png").arg(window));
            r = &spread->reading();
            for (int k = 1; k <= cards.size(); ++k) {
                if (QTextEdit *box = spread->textBox(k))
                    QCOMPARE(box->toPlainText(), r->text(k));
            }
            QVERIFY(m_main->isHidden());
        } else {
            auto *cross = Forms::find<CrossWindow>(window);
            QVERIFY(cross && cross->isVisible());
            r = &cross->reading();
            auto *deutf = Forms::find<CrossInterpretation>(QStringLiteral("deutf"));
            QVERIFY(deutf && deutf->isVisible());
            for (int k = 1; k <= 4; ++k)
                QCOMPARE(deutf->textBox(k)->toPlainText(), gDatabase.text(QStringLiteral("kreuz%1").arg(k), cards.at(k - 1)));
        }
        // For every game, position k holds the k-th given card, lies reversed exactly where
        // listed, and its text ends with the database text of the position's table, so a prefix
        // such as a name may come before it.
        for (int k = 1; k <= cards.size(); ++k) {
            QCOMPARE(r->card(k), cards.at(k - 1));
            QCOMPARE(r->isReversed(k), reversed.contains(k));
            QVERIFY(r->text(k).endsWith(gDatabase.text(r->textTable(k), cards.at(k - 1))));
        }
        // Positions 6 and 10 of the Celtic Cross are reversed in their row, so both read the
        // reversed table kelt6b.
        if (window == QLatin1String("DeutKelt")) {
            QCOMPARE(r->textTable(6), QStringLiteral("kelt6b"));
            QCOMPARE(r->textTable(10), QStringLiteral("kelt6b"));
        }
        // A quintessence of 0 skips this check; the picture card is checked only for the Celtic
        // Cross.
        if (quintessence) {
            QCOMPARE(r->quintessenceNumber(), quintessence);
            if (window == QLatin1String("DeutKelt"))
                QCOMPARE(r->quintessenceCard(), 1);
        }
        // The Cross's interpretation window, the Cross window and the game's window are unloaded
        // in that order; after the return to the start page the main window must show again for
        // the next row.
        Forms::unloadInOrder({QStringLiteral("deutf"), QStringLiteral("kreuz"), window});
        Forms::ReturnToStartPage();
        StepClock::settle();
        QVERIFY(m_main->isVisible());
    }

    // A card chosen for one position cannot be chosen for another, and the
    // dialog says what is missing instead of closing.
    void duplicatesAndGaps()
    {
        OwnCardsDialog dialog;
        dialog.setGame(gameIndex(QStringLiteral("Zig")));
        QVERIFY(dialog.chooseCard(1, 7));
        // Card 7, taken by position 1, is neither selectable nor choosable for position 2, which
        // stays at 0.
        QVERIFY(!dialog.isSelectable(2, 7));
        QVERIFY(!dialog.chooseCard(2, 7));
        QCOMPARE(dialog.chosenCard(2), 0);
        auto *box2 = dialog.findChild<QComboBox *>(QStringLiteral("card2"));
        const auto *item = qobject_cast<QStandardItemModel *>(box2->model())->item(7);
        // The item at row 7 of the second position's combo box is disabled as well.
        QVERIFY(!(item->flags() & Qt::ItemIsEnabled));
        // Freed again when the first position takes another card.
        QVERIFY(dialog.chooseCard(1, 8));
        QVERIFY(dialog.isSelectable(2, 7));
        // The Gypsy Oracle's positions cannot lie reversed, so the dialog has no reversed check
        // box for them.
        QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("reversed1")) == nullptr);

        dialog.findChild<QPushButton *>(QStringLiteral("showReading"))->click();
        // Position 2 is still empty, so the dialog stays open, is Rejected, and shows a problem
        // label that names the first gap.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        auto *problem = dialog.findChild<QLabel *>(QStringLiteral("problem"));
        QVERIFY(problem->isVisibleTo(&dialog));
        QVERIFY(problem->text().startsWith(QStringLiteral("Please choose a card for 2.")));

        // The relationship game asks the names.
        dialog.setGame(gameIndex(QStringLiteral("bezi")));
        for (int k = 1; k <= 6; ++k)
            QVERIFY(dialog.chooseCard(k, k));
        dialog.findChild<QPushButton *>(QStringLiteral("showReading"))->click();
        // The six relationship cards are complete, but no names were given, so the problem label
        // now asks for a name.
        QCOMPARE(problem->text(), QStringLiteral("Please enter a name!"));
        // Every control has a name a screen reader can say.
        for (QWidget *w : dialog.findChildren<QComboBox *>())
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }

    // "Save" of an entered reading writes the game's usual entry.
    void saveWritesTheUsualEntry()
    {
        OwnCardsDialog dialog;
        dialog.setGame(gameIndex(QStringLiteral("Zig")));
        // Cards 11 to 17 go to positions 1 to 7.
        for (int k = 1; k <= 7; ++k)
            QVERIFY(dialog.chooseCard(k, 10 + k));
        dialog.findChild<QPushButton *>(QStringLiteral("showReading"))->click();
        auto *w = Forms::find<SpreadWindow>(QStringLiteral("Zig"));
        QVERIFY(w);
        // The journal is emptied so that the entry written by Command3 starts at its beginning.
        RtfViewer::instance()->box()->clear();
        w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        const QString raw = rawText(RtfViewer::instance()->box()->document());
        // Header, its line break, the lead's, the picture's: then the card.
        QVERIFY(raw.startsWith(QStringLiteral("\nGipsy Oracle for You on ") + ViewerExport::dateText() + QStringLiteral("\n\n\n")
                               + QChar(0xFFFC) + QStringLiteral("\n\nThat's you are: ") + gDatabase.text(QStringLiteral("zigspiel1"), 11)));
        // One picture character per position: seven for the Gypsy Oracle.
        QCOMPARE(int(raw.count(QChar(0xFFFC))), 7);
        // The flag is cleared before Command2 ("Back") closes the game, after which the Zig window
        // must be unloaded.
        RtfViewer::instance()->box()->document()->setModified(false);
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(QStringLiteral("Zig")));
    }
};

QTEST_MAIN(TestOwnCards)
#include "tst_owncards.moc"

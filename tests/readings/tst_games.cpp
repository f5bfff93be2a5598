// The Celtic Cross, the Gypsy Oracle and the Deciding Match played through
// the real windows with a fixed seed: start page, laying table, picks, the
// reading window, Quintessence, Save and Go back.

#include "AppFeatures.h"
#include "CardImageView.h"
#include "CardPicture.h"
#include "ClickArea.h"
#include "CrossInterpretation.h"
#include "CrossWindow.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "FittingLabel.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "QuintessenceWindow.h"
#include "RtfViewer.h"
#include "RtfWriter.h"
#include "Screenshot.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "WholeProgram.h"
#include "TarotDatabase.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace ViewerTestSupport;

namespace {

// Clicks a place where a card still on the table is uppermost; false when
// there is none.
bool pickSomeCard(LayingTable *table)
{
    // Goes from index 77 down to 0 and takes the first card that is still shown and has a point
    // where it lies on top.
    for (int card = 77; card >= 0; --card) {
        if (!table->isCardShown(card))
            continue;
        // Other cards can cover part of this rectangle, so points inside it are tested one by one.
        const QRect r = table->clickTargetRect(card);
        // Tests every fourth pixel, starting two pixels in from the top and left edges. For a
        // rectangle with left 100 and right 150, x runs 102, 106, …, 146.
        for (int y = r.top() + 2; y < r.bottom(); y += 4) {
            for (int x = r.left() + 2; x < r.right(); x += 4) {
                // cardAt returns whichever card is on top at the point, so a covered point returns
                // another index and is skipped.
                if (table->cardAt({x, y}) == card) {
                    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(x, y));
                    return true;
                }
            }
        }
    }
    // No shown card had a tested point where it lay on top.
    return false;
}

} // namespace

// Drives the games through the whole program started by WholeProgram::start. One main window is
// shared by every slot, and each slot ends by going back to the start page.
class TestGames : public QObject
{
    Q_OBJECT

private:
    // Set in initTestCase from WholeProgram::start and deleted in cleanupTestCase.
    MainWindow *m_main = nullptr;

    // Clicks the start-page offer, steps through the deal and picks the
    // game's cards, each on another card of the table.
    SpreadWindow *play(const QString &offer, const QString &tableName, const QString &windowName)
    {
        // offer is the object name of the start-page ClickArea for the game; the click goes to its
        // centre.
        auto *area = m_main->findChild<ClickArea *>(offer);
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        LayingTable *table = nullptr;
        // The lambda assigns table, so it can be used once the wait succeeds.
        if (!StepClock::stepUntil([&] { return (table = LayingTable::find(tableName)) && table->isVisible(); }))
            return nullptr;
        auto *reading = Forms::find<SpreadWindow>(windowName);
        // The reading window is expected to be loaded with the table but still hidden. A visible
        // one at this point fails the play.
        if (!reading || reading->isVisible())
            return nullptr;
        // One pick for each slot the table reports, filling slots 1 to slotCount in order.
        for (int k = 1; k <= table->slotCount(); ++k) {
            // The table must both allow a pick and be enabled; a pick made while either is false
            // would not count.
            if (!StepClock::stepUntil([&] { return table->pickAllowed() && table->isEnabled(); }))
                return nullptr;
            if (!pickSomeCard(table))
                return nullptr;
            // Each pick must show its own slot, k, before the next pick starts.
            if (!StepClock::stepUntil([&] { return table->isSlotShown(k); }))
                return nullptr;
            // The slot shows the reading's face of position k.
            if (table->slotPicture(table->slotImageIndex(k)) != reading->reading().slotPicture(k))
                return nullptr;
        }
        Screenshot::save(table, windowName + QStringLiteral("-table"));
        // The reading only shows after the last pick. A wait that runs out returns null, which
        // fails the caller's QVERIFY.
        if (!StepClock::stepUntil([&] { return reading->isVisible(); }))
            return nullptr;
        Screenshot::save(reading, windowName);
        return reading;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // error carries the reason when the start fails, and becomes the failure message.
        m_main = WholeProgram::start(&error);
        QVERIFY2(m_main, qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanupTestCase()
    {
        // RtfViewer::loaded() is null when no game saved to the journal.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        delete m_main;
    }

    void playTheGame_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint64>("seed");
        // Two seeds for three games give six rows.
        for (quint64 seed : {3u, 11u}) {
            QTest::newRow(qPrintable(QStringLiteral("celtic cross %1").arg(seed)))
                << "Label7" << "legKelt" << "DeutKelt" << "Mirelune: The Celtic Cross" << seed;
            QTest::newRow(qPrintable(QStringLiteral("gypsy oracle %1").arg(seed)))
                << "Label5" << "legZig" << "Zig" << "Mirelune: Gypsy Oracle" << seed;
            QTest::newRow(qPrintable(QStringLiteral("deciding match %1").arg(seed)))
                << "Label6" << "legEnt" << "ent" << "Mirelune: The Deciding Match" << seed;
        }
    }
    void playTheGame()
    {
        QFETCH(QString, offer);
        QFETCH(QString, table);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(quint64, seed);
        DeckRandom::SetRunSeed(seed);
        SpreadWindow *w = play(offer, table, window);
        QVERIFY(w);
        // While a game runs, the main window's title names it.
        QCOMPARE(m_main->windowTitle(), caption);
        const Reading &r = w->reading();

        // Every position shows its card and its text; the cards are distinct.
        QSet<int> cards;
        // Positions are numbered from 1 to count().
        for (int k = 1; k <= r.count(); ++k) {
            cards.insert(r.card(k));
            QCOMPARE(w->picture(k)->picture(), r.shownPicture(k));
            // Only positions that have a text box are compared.
            if (QTextEdit *box = w->textBox(k)) {
                QCOMPARE(box->toPlainText(), gDatabase.text(r.textTable(k), r.card(k)));
                QVERIFY(!box->toPlainText().isEmpty());
            }
        }
        // The cards are distinct exactly when the set has as many cards as there are positions.
        QCOMPARE(int(cards.size()), r.count());

        if (window == QLatin1String("DeutKelt")) {
            // The crossing card lies across the centre card, turned clockwise:
            // the top of the face (its top-left corner) is now at the right.
            CardImageView *crossing = w->picture(2);
            // The crossing card is laid across, so its view is wider than it is high.
            QVERIFY(crossing->width() > crossing->height());
            // The shown picture is the slot's picture turned a quarter by TurnCardQuarter.
            QCOMPARE(r.shownPicture(2), TurnCardQuarter(r.slotPicture(2)));
            // One joined reading: each title on its own line, then its text.
            auto *joined = w->findChild<QTextEdit *>(QStringLiteral("Box13"));
            QVERIFY(joined);
            const QString text = joined->toPlainText();
            QVERIFY(text.startsWith(QStringLiteral("The first card: the begining situation... \n")
                                    + gDatabase.text(QStringLiteral("kelt1"), r.card(1))));
            // The sixth card's text table depends on whether it lies reversed.
            const QString sixth = r.isReversed(6) ? QStringLiteral("kelt6b") : QStringLiteral("kelt6");
            QVERIFY(text.contains(QStringLiteral("Sixth card: next future..\n") + gDatabase.text(sixth, r.card(6))));
            const QString tenth = r.isReversed(10) ? QStringLiteral("kelt6b") : QStringLiteral("kelt6");
            QVERIFY(text.endsWith(QStringLiteral("The tenth card: future...\n") + gDatabase.text(tenth, r.card(10))));
            // Label1_9 carries the number 10.
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1_9"))->text(), QStringLiteral("10"));
        }
        if (window == QLatin1String("Zig")) {
            const QStringList titles{QStringLiteral("That's you are"), QStringLiteral("What you hide"),
                                     QStringLiteral("What you fear"), QStringLiteral("What drives you"),
                                     QStringLiteral("What remains you"), QStringLiteral("What comes in the future"),
                                     QStringLiteral("What does it mean for you")};
            // Labels Label1 to Label7 hold the seven titles in order; k - 1 indexes the list.
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label%1").arg(k))->text(), titles.at(k - 1));
        }
        if (window == QLatin1String("ent")) {
            // The first card against takes the user's own words, and "Save" writes them.
            QTextEdit *box5 = w->textBox(5);
            // Only position 5 can be edited; position 1, like the others, stays read-only.
            QVERIFY(!box5->isReadOnly());
            QVERIFY(w->textBox(1)->isReadOnly());
            // The box is cleared first, so only the typed words remain and the Save check can find
            // them.
            box5->clear();
            QTest::keyClicks(box5, QStringLiteral("My own reason against."));
        }

        // Quintessence twice: the same card and text.
        auto *quint = w->findChild<QPushButton *>(QStringLiteral("Command1"));
        quint->click();
        QuintessenceWindow *q = QuintessenceWindow::loaded();
        // The first click must both create the window and show it.
        QVERIFY(q && q->isVisible());
        const int number = q->number();
        const QString text = q->visiblePanel()->toPlainText();
        // The window shows the number the reading worked out.
        QCOMPARE(number, r.quintessenceNumber());
        QVERIFY(!text.isEmpty());
        quint->click();
        // The second click reuses the same window rather than loading a new one.
        QCOMPARE(QuintessenceWindow::loaded(), q);
        QCOMPARE(q->number(), number);
        QCOMPARE(q->visiblePanel()->toPlainText(), text);
        Screenshot::save(q, window + QStringLiteral("-quintessence"));

        // Save: subject where the game asks for one, then the reading.
        RtfViewer *viewer = RtfViewer::loaded();
        // The journal keeps text from earlier rows, so only what comes after this length counts as
        // added. Without a viewer the start is 0.
        const int before = viewer ? int(rawText(viewer->box()->document()).size()) : 0;
        // Every game in this test except the Gypsy Oracle asks for a subject before saving.
        const bool asks = window != QLatin1String("Zig");
        // ModalScript answers the subject dialog that the Save click opens. For the Gypsy Oracle
        // its list of steps is empty.
        ModalScript script(asks ? QList<ModalScript::Step>{enterText(QStringLiteral("My question"))}
                                : QList<ModalScript::Step>{});
        w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        viewer = RtfViewer::loaded();
        QVERIFY(viewer && viewer->isVisible());
        const QString added = rawText(viewer->box()->document()).mid(before);
        // Each picture in the document is one U+FFFC object-replacement character, so the count
        // must equal the number of positions.
        QCOMPARE(int(added.count(QChar(0xFFFC))), r.count());
        if (asks)
            QVERIFY(added.contains(QStringLiteral("My question (") + ViewerExport::dateText() + QLatin1Char(')')));
        else
            QVERIFY(added.contains(QStringLiteral("Gipsy Oracle for You on ") + ViewerExport::dateText()));
        if (window == QLatin1String("ent"))
            QVERIFY(added.contains(QStringLiteral("My own reason against.")));

        // Go back: the game's windows go, the start page comes back.
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        StepClock::settle();
        // Besides the game's own window and table, the window named slika must also be gone.
        for (const QString &name : {window, table, QStringLiteral("slika")})
            QVERIFY2(!Forms::isLoaded(name), qPrintable(name));
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->startPage()->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
        // meld is waited for with further clock steps, since it can outlast settle.
        QVERIFY(StepClock::stepUntil([] { return !Forms::isLoaded(QStringLiteral("meld")); }));
    }

    // The Cross: the prompt clicked several times opens one table; the cross
    // and its texts side by side inside the main window.
    void crossGame()
    {
        // Fixed seed 5 for this run.
        DeckRandom::SetRunSeed(5);
        // Cards that an earlier game of this run took.
        gCardUsed.fill(0);
        // Cards 1 to 60 are marked as taken, which leaves 61 to 78, 18 cards, for the four
        // positions; the check at the end relies on this.
        for (int card = 1; card <= 60; ++card)
            gCardUsed[size_t(card)] = 255;
        auto *area = m_main->findChild<ClickArea *>(QStringLiteral("Label3"));
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        // The title changes as soon as the offer is clicked.
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune: Cross"));
        QVERIFY(m_main->isVisible());
        auto *prompt = Forms::find<QWidget>(QStringLiteral("einfF"));
        QVERIFY(prompt && prompt->isVisible());
        auto *label = prompt->findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(label->text(), QStringLiteral("Ask your question and click here!"));
        // The label's position is recorded before the first click, so all three clicks count
        // toward the move.
        const int top = label->y();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("Wait while the cards are being shuffled!"));
        // Moves the manual clock on by 500 between the first click and the next two.
        StepClock::step(500);
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::LeftButton);
        // Three clicks at 13 pixels each give a move of 39.
        QCOMPARE(label->y(), top + 3 * 13); // 200 twips a click
        int tablesOpened = 0;
        // Connected only after the clicks, so it counts every table created from here on, through
        // the wait and the further 3000 steps.
        QMetaObject::Connection counting = connect(LayingTable::announcer(), &LayingTableAnnouncer::tableCreated, this,
                                                   [&] { ++tablesOpened; });
        LayingTable *table = nullptr;
        QVERIFY(StepClock::stepUntil([&] { return (table = LayingTable::find(QStringLiteral("legkreuz"))) && table->isVisible(); }));
        StepClock::step(3000);
        // Even after three clicks on the prompt, only one table was created.
        QCOMPARE(tablesOpened, 1);
        disconnect(counting);
        QVERIFY(!prompt->isVisible());
        // The table is shown with the stay-on-top flag.
        QVERIFY(table->windowFlags() & Qt::WindowStaysOnTopHint);
        auto *cross = Forms::find<CrossWindow>(QStringLiteral("kreuz"));
        // The cross window is loaded with the table but stays hidden until the picks are done.
        QVERIFY(cross && !cross->isVisible());
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(StepClock::stepUntil([&] { return table->pickAllowed() && table->isEnabled(); }));
            QVERIFY(pickSomeCard(table));
            QVERIFY(StepClock::stepUntil([&] { return table->isSlotShown(k); }));
            // Here the table's slot k is compared directly with the reading's picture for position
            // k.
            QCOMPARE(table->slotPicture(k), cross->reading().slotPicture(k));
        }
        QVERIFY(StepClock::stepUntil([&] { return cross->isVisible(); }));
        StepClock::settle();
        // Once the cross shows, the table is unloaded.
        QVERIFY(!Forms::isLoaded(QStringLiteral("legkreuz")));
        auto *deutf = Forms::find<CrossInterpretation>(QStringLiteral("deutf"));
        QVERIFY(deutf && deutf->isVisible());
        QVERIFY(m_main->isVisible());
        // Side by side inside the main window.
        QVERIFY(m_main->isAncestorOf(cross) && m_main->isAncestorOf(deutf));
        // Fixed positions of the two parent widgets inside the main window: the cross at the left,
        // its texts at x 389.
        QCOMPARE(cross->parentWidget()->pos(), QPoint(8, 3));
        QCOMPARE(deutf->parentWidget()->pos(), QPoint(389, 3));
        Screenshot::save(m_main, QStringLiteral("kreuz"));

        const Reading &r = cross->reading();
        QSet<int> cards;
        const QStringList titles{QStringLiteral("Start position"), QStringLiteral("Now it is not good..."),
                                 QStringLiteral("It is important..."), QStringLiteral("Your next step bring you...")};
        for (int k = 1; k <= 4; ++k) {
            // Any card from 1 to 60 would be one already marked as taken, so each drawn card must
            // be above 60.
            QVERIFY2(r.card(k) > 60, "a card an earlier game took was drawn again");
            cards.insert(r.card(k));
            QCOMPARE(deutf->textBox(k)->toPlainText(), cross->positionText(k));
            // Position k's text comes from table kreuz1 to kreuz4 for that position's card.
            QCOMPARE(cross->positionText(k), gDatabase.text(QStringLiteral("kreuz%1").arg(k), r.card(k)));
            QCOMPARE(deutf->positionTitle(k), titles.at(k - 1));
        }
        QCOMPARE(int(cards.size()), 4);
        // Position 1 on the left, 2 on the right, 3 at the top, 4 at the bottom.
        auto at = [&](const char *name) { return cross->findChild<QWidget *>(QString::fromLatin1(name))->geometry().center(); };
        // Im1 lies left of im3 and im3 left of Im2, with im3 at the top and Im4 at the bottom.
        QVERIFY(at("Im1").x() < at("im3").x() && at("im3").x() < at("Im2").x());
        QVERIFY(at("im3").y() < at("Im1").y() && at("Im1").y() < at("Im4").y());

        RtfViewer *viewer = RtfViewer::instance();
        // The journal is cleared first, so the saved text can be checked from its very beginning.
        viewer->box()->clear();
        // The subject dialog is answered with "Job".
        ModalScript script({enterText(QStringLiteral("Job"))});
        deutf->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        const QString raw = rawText(viewer->box()->document());
        // The journal was emptied first, so the header's line break opens it.
        QVERIFY2(raw.startsWith(QStringLiteral("\nJob (") + ViewerExport::dateText() + QStringLiteral(")\n\n") + QChar(0xFFFC)
                                + QStringLiteral("\n\nStart position: ") + cross->positionText(1) + QStringLiteral("\n\n")
                                + QChar(0xFFFC) + QStringLiteral("\n\nNow it is not good...: ")),
                 qPrintable(raw));
        // The fourth position's text closes the saved reading.
        QVERIFY(raw.endsWith(QStringLiteral("Your next step bring you...: ") + cross->positionText(4)));
        // Marks the journal as unmodified after the check.
        viewer->box()->document()->setModified(false);

        deutf->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        StepClock::settle();
        // All four windows of the game are unloaded after the click.
        for (const char *name : {"deutf", "kreuz", "einfF", "legkreuz"})
            QVERIFY2(!Forms::isLoaded(QString::fromLatin1(name)), name);
        QVERIFY(m_main->startPage()->isVisible());
        QVERIFY(m_main->findChild<QAction *>(QStringLiteral("mnuSpiel"))->isEnabled());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
    }

    // The relationship game with names that carry RTF marks, placeholders,
    // Unicode and a long name: prompts, titles, reversed cards, texts with
    // the seen person's name, the saved journal read back by LibreOffice.
    void relationshipGame()
    {
        // The first name holds RTF control words and braces, a word in braces and two non-ASCII
        // letters, so it tests how names are written into RTF.
        const QString first = QStringLiteral("Ann {\\b} \\par {second} \u00E9\u05E9");
        // A long hyphenated name, used for the fitted label and the header.
        const QString second = QStringLiteral("Bo\u00F6rje-Maximilian-Alexander-Wolfgang-Theodor-Friedrich-Li");
        DeckRandom::SetRunSeed(21);
        auto *area = m_main->findChild<ClickArea *>(QStringLiteral("Label1"));
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune: Relationship game"));
        auto *prompt = Forms::find<QWidget>(QStringLiteral("eingabe"));
        QVERIFY(prompt && prompt->isVisible());
        auto *label = prompt->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *text = prompt->findChild<QLineEdit *>(QStringLiteral("Text1"));
        QCOMPARE(label->text(), QStringLiteral("What is the name of the first person?"));
        // An empty name is asked for again.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(label->text(), QStringLiteral("Please enter a name!"));
        text->setText(first);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(label->text(), QStringLiteral("What is the name of the second person?"));
        // After the first name is accepted, the field is emptied for the second.
        QVERIFY(text->text().isEmpty());
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(label->text(), QStringLiteral("Please enter a name!"));
        text->setText(second);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(label->text(), QStringLiteral("Just a moment, please! The cards are being shuffled!"));
        // Both names are kept exactly as typed in the program's globals.
        QCOMPARE(gFirstName, first);
        QCOMPARE(gSecondName, second);

        LayingTable *table = nullptr;
        QVERIFY(StepClock::stepUntil([&] { return (table = LayingTable::find(QStringLiteral("legBez"))) && table->isVisible(); }));
        // Once the table shows, the name prompt is unloaded.
        QVERIFY(!Forms::isLoaded(QStringLiteral("eingabe")));
        auto *w = Forms::find<SpreadWindow>(QStringLiteral("bezi"));
        QVERIFY(w);
        QStringList prompts;
        // Connected once the table exists, so the list holds every prompt the table sends from
        // then on.
        connect(table, &LayingTable::prompted, this, [&](const QString &p) { prompts << p; });
        for (int k = 1; k <= 6; ++k) {
            // The players wait for their names.
            QVERIFY(StepClock::stepUntil([&] { return table->pickAllowed() && table->isEnabled() && prompts.size() >= k; }));
            QVERIFY(pickSomeCard(table));
            QVERIFY(StepClock::stepUntil([&] { return table->isSlotShown(k); }));
        }
        QVERIFY(StepClock::stepUntil([&] { return w->isVisible(); }));
        Screenshot::save(w, QStringLiteral("bezi"));
        // The persons are named in turn: the first person picks 1, 3 and 5.
        QCOMPARE(prompts.first(), first + QStringLiteral(", draw please a card!"));
        QCOMPARE(prompts.at(1), second + QStringLiteral(", please, draw a card!"));
        QCOMPARE(prompts.at(2), first + QStringLiteral(", please, draw a card!"));
        // One prompt for each of the six picks.
        QCOMPARE(prompts.size(), 6);

        const Reading &r = w->reading();
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("That is how ") + first + QStringLiteral(" sees ") + second);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("That is how ") + second + QStringLiteral(" sees their relationship"));
        // The long name stays inside its label.
        auto *fitted = w->findChild<FittingLabel *>(QStringLiteral("Label4"));
        // The label reduces its font to fit the long name, but not below 6 points.
        QVERIFY(fitted && fitted->fittedPointSize() >= 6);
        // For positions 1 to 4, the person seen is put before the text, and seen[k - 1] gives that
        // name.
        const QString seen[] = {second, first, first, second};
        for (int k = 1; k <= 6; ++k) {
            // Positions 1 to 4 read bezi1, or bezi4 when reversed, and positions 5 and 6 read
            // bezi2. For example, a reversed position 3 reads bezi4 with the first name and a
            // space in front.
            const QString textTable = k <= 4 ? (r.isReversed(k) ? QStringLiteral("bezi4") : QStringLiteral("bezi1"))
                                             : QStringLiteral("bezi2");
            const QString prefix = k <= 4 ? seen[k - 1] + QLatin1Char(' ') : QString();
            QCOMPARE(w->textBox(k)->toPlainText(), prefix + gDatabase.text(textTable, r.card(k)));
            QImage face = LoadCardPicture(r.card(k)).image;
            // Reversed cards show the face turned a half turn.
            if (r.isReversed(k))
                TurnCardHalf(face);
            QCOMPARE(w->picture(k)->picture(), face);
        }
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Quintessency"));

        // Save: no subject; the second person first in the header; the views paired.
        RtfViewer *viewer = RtfViewer::instance();
        // The journal is cleared, so only this save is checked. No ModalScript is set up, as this
        // game asks no subject.
        viewer->box()->clear();
        w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        const QString raw = rawText(viewer->box()->document());
        // The header puts the second name first, then " und ", then the first name and the date.
        QVERIFY2(raw.contains(second + QStringLiteral(" und ") + first + QLatin1Char(' ') + ViewerExport::dateText()),
                 qPrintable(raw));
        // Six pictures, one for each position.
        QCOMPARE(int(raw.count(QChar(0xFFFC))), 6);
        const int at1 = int(raw.indexOf(QStringLiteral("That is how ") + first + QStringLiteral(" sees ") + second + QLatin1Char(':')));
        const int at3 = int(raw.indexOf(QStringLiteral("That is how ") + second + QStringLiteral(" sees ") + first + QLatin1Char(':')));
        const int at2 = int(raw.indexOf(QStringLiteral("That is how ") + first + QStringLiteral(" sees own personality:")));
        // The saved views come in this order: first sees second, then second sees first, then
        // first sees own personality.
        QVERIFY(at1 >= 0 && at1 < at3 && at3 < at2);

        // The journal as RTF, read back by LibreOffice: the names as typed.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Without soffice on the path, the check by LibreOffice is skipped.
        if (!soffice.isEmpty()) {
            QTemporaryDir dir;
            const QString rtfPath = dir.filePath(QStringLiteral("journal.rtf"));
            QFile rtf(rtfPath);
            QVERIFY(rtf.open(QIODevice::WriteOnly));
            QVERIFY(RtfWriter::write(viewer->box()->document(), &rtf));
            rtf.close();
            QProcess office;
            // A profile in the temporary folder keeps the conversion away from the user's
            // LibreOffice profile. The text output keeps the base name, giving journal.txt.
            office.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                                   QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), rtfPath});
            // Waits up to 180000 ms, which is three minutes, for the conversion.
            QVERIFY(office.waitForFinished(180000));
            QFile txt(dir.filePath(QStringLiteral("journal.txt")));
            QVERIFY(txt.open(QIODevice::ReadOnly));
            const QString back = QString::fromUtf8(txt.readAll());
            // The names read back from the RTF match the typed strings, braces and control words
            // included.
            QVERIFY2(back.contains(second + QStringLiteral(" und ") + first), qPrintable(back.left(400)));
            QVERIFY(back.contains(QStringLiteral("That is how ") + first + QStringLiteral(" sees ") + second));
        }
        // Marks the journal as unmodified, as in cleanupTestCase.
        viewer->box()->document()->setModified(false);

        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        StepClock::settle();
        // Go back unloads both the reading and its table.
        QVERIFY(!Forms::isLoaded(QStringLiteral("bezi")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("legBez")));
        QVERIFY(m_main->isVisible());
    }
};

// Creates the application object and runs the slots in the order they are declared, all of them
// against the one program.
QTEST_MAIN(TestGames)
#include "tst_games.moc"

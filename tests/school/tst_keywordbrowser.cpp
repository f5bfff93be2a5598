/*
 * Tests the tarot school's keyword browser through the real main window. The browser is opened by
 * clicking the start page's Label8 area and driven by its buttons, menu items, close box and the
 * game menu. Modal questions are answered by ViewerTestSupport's ModalScript, which also records
 * what they said. Stored notes are checked through a fresh read-only connection to the working
 * copy and through the shared gDatabase. cleanup returns to the start page and writes the
 * template's keywords back, so every slot starts from the same data. When MIRELUNE_SAVE_THEN_WAIT
 * is set, the same executable runs saveThenWait instead of the tests; the kill test relies on
 * this.
 */
#include "AppFeatures.h"
#include "CardGallery.h"
#include "ClickArea.h"
#include "Forms.h"
#include "GameMenu.h"
#include "KeywordBrowser.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "RtfViewer.h"
#include "Screenshot.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "Twips.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>

using namespace ViewerTestSupport;

namespace {

// The question asked before a change that has not been saved is lost. Transcripts are compared
// with endsWith, because text may come before it.
const QString kAskSave = QStringLiteral("You did not save the text changes! Save now?");

// The text as the box holds it, every character as typed.
QString shownText(const QTextDocument *document)
{
    // toRawText keeps every character, including no-break spaces, which toPlainText turns into
    // plain spaces. Paragraph breaks come out as U+2029, so they are turned back into the '\n'
    // that was typed.
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString storedText(int card)
{
    // A new connection on each call reads what is in the file, not anything the shared gDatabase
    // may hold.
    TarotDatabase fresh;
    // On failure, the returned text names the error, so a comparison fails with a readable message
    // instead of passing on an empty string.
    if (!fresh.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly))
        return QStringLiteral("<cannot open: %1>").arg(fresh.errorString());
    return fresh.text(QStringLiteral("stichworter"), card);
}

void useWorkingCopy()
{
    // Both the test and the helper process must work on the same working copy and the same picture
    // folder.
    gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
    gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
}

// The second process of the crash test: saves a note on a card through the
// real window, says so, and waits to be killed.
int saveThenWait()
{
    useWorkingCopy();
    // The card number and the note come from the environment and a file set by
    // noteSurvivesKillRightAfterSave. The note goes through a UTF-8 file, so the whole Unicode
    // text arrives unchanged.
    const int card = qEnvironmentVariableIntValue("MIRELUNE_SAVE_THEN_WAIT");
    QFile noteFile(qEnvironmentVariable("MIRELUNE_NOTE_FILE"));
    // Exit codes 2, 3 and 4 tell apart the ways the helper can fail before it prints "saved".
    if (!noteFile.open(QIODevice::ReadOnly))
        return 2;
    const QString note = QString::fromUtf8(noteFile.readAll());
    KeywordBrowser *browser = KeywordBrowser::showBrowser();
    if (!browser)
        return 3;
    // Steps card by card from card 1, the card each opening starts on.
    while (browser->cardNumber() < card)
        browser->nextCard();
    browser->textBox()->setPlainText(note);
    // Command6 is "Save". Afterwards no unsaved change may remain, or the line below is never
    // printed.
    browser->button("Command6")->click();
    if (browser->hasUnsavedChange())
        return 4;
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
    // Keeps the process alive with the note saved, so the parent's kill meets a running program.
    return QApplication::exec(); // until the kill
}

} // namespace

// The tarot school's keyword browser played through the real windows: the
// start page's TAROT SCHOOL, the buttons, the editing cycle with its
// question, the notes in the user's working copy.
class TestKeywordBrowser : public QObject
{
    Q_OBJECT

private:
    // QPointer becomes null once the main window is deleted; the last test checks this after
    // ending the program.
    QPointer<MainWindow> m_main;
    // Read once in initTestCase, before any test writes. Indexed from 0, so card n is at n - 1.
    QStringList m_original; // the keywords of cards 1 to 78 as the template has them

    // Returns nullptr when the area is missing or disabled, so tests fail on QVERIFY(browser)
    // instead of clicking nothing. The window counts only once StepClock has settled.
    KeywordBrowser *openSchool()
    {
        auto *area = m_main->findChild<ClickArea *>(QStringLiteral("Label8"));
        if (!area || !area->isEnabled())
            return nullptr;
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        StepClock::settle();
        return KeywordBrowser::loaded();
    }

    static void type(KeywordBrowser *browser, const QString &text)
    {
        browser->textBox()->setFocus();
        QTest::keyClicks(browser->textBox(), text);
    }

    // Checks that the window shows card `card` as its row and picture have it.
    static void checkShows(KeywordBrowser *browser, int card)
    {
        // Checks the card number, the name from the "karten" table, the keywords, the picture file
        // ending in /<card>.jpg and a loaded pixmap, so every view of the card is covered.
        QCOMPARE(browser->cardNumber(), card);
        QCOMPARE(browser->nameLabel()->text(), gDatabase.text(QStringLiteral("karten"), card));
        QCOMPARE(shownText(browser->textBox()->document()), gDatabase.text(QStringLiteral("stichworter"), card));
        QVERIFY2(browser->picturePath().endsWith(QStringLiteral("/%1.jpg").arg(card)), qPrintable(browser->picturePath()));
        QVERIFY(!browser->pictureLabel()->pixmap().isNull());
    }

private Q_SLOTS:
    // The working copy is deleted and rebuilt from the template before the main window loads the
    // database.
    void initTestCase()
    {
        useWorkingCopy();
        QFile::remove(gDatabasePath);
        QString error;
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error) != WorkingCopy::Result::Failed);
        // Manual timing is switched on before the main window exists.
        Timing::setManualClock(true);
        m_main = new MainWindow(AppFeatures::features());
        QVERIFY2(m_main->load(&error), qPrintable(error));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        // Reads the template's keywords through the shared connection. A non-empty first card
        // shows the database really opened.
        for (int card = 1; card <= 78; ++card)
            m_original << gDatabase.text(QStringLiteral("stichworter"), card);
        QVERIFY(!m_original.first().isEmpty());
    }

    void cleanup()
    {
        {
            // Any save question raised by leaving is answered No, so nothing a test typed is
            // stored on the way out. The script's scope closes before the checks.
            ModalScript dropChanges({press(QMessageBox::No)});
            GameMenu::goToStartPage();
            StepClock::settle();
        }
        QVERIFY(!KeywordBrowser::loaded());
        QVERIFY(!CardGallery::loaded());
        // Every test starts from the template's keywords.
        TarotDatabase writer;
        // Writes back only the cards whose text differs, using a read-write connection of its own,
        // so tests that store notes leave no trace.
        QVERIFY(writer.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadWrite));
        for (int card = 1; card <= 78; ++card) {
            if (writer.text(QStringLiteral("stichworter"), card) != m_original.at(card - 1))
                QVERIFY(writer.writeKeywords(card, m_original.at(card - 1)));
        }
        // Marks the viewer's document unmodified, so text a test added to it is not later treated
        // as a change.
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
    }

    void cleanupTestCase()
    {
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        // data() is null when the last test has already closed the main window, and deleting null
        // does nothing.
        delete m_main.data();
    }

    void openingShowsCardOneInsideTheMainWindow()
    {
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QVERIFY(qobject_cast<QMdiSubWindow *>(browser->parentWidget()));
        // The browser sits inside a QMdiSubWindow of the main window, at 1000 × 500 twips, which
        // is 66 × 33 pixels at 15 twips per pixel.
        QCOMPARE(browser->parentWidget()->pos(), Twips::point(1000, 500));
        checkShows(browser, 1);
        Screenshot::save(m_main, QStringLiteral("school-lernen"));
        // With nothing typed, "Save" (Command6) is disabled.
        QVERIFY(!browser->button("Command6")->isEnabled());
        QVERIFY(!browser->hasUnsavedChange());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune: Tarot school"));
        QVERIFY(!m_main->startPage()->isVisible());
        QVERIFY(!m_main->findChild<QAction *>(QStringLiteral("mnuMusik"))->isEnabled());
        QVERIFY(!m_main->findChild<QAction *>(QStringLiteral("mnuManuell"))->isEnabled());
        QVERIFY(m_main->findChild<QMenu *>(QStringLiteral("mnuSpiel"))->menuAction()->isEnabled());

        // Exit returns to the start page.
        browser->button("Command1")->click();
        StepClock::settle();
        QVERIFY(!KeywordBrowser::loaded());
        QVERIFY(m_main->startPage()->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));

        // Every opening starts again at card 1.
        browser = openSchool();
        QVERIFY(browser);
        browser->lastCard();
        browser->button("Command1")->click();
        StepClock::settle();
        browser = openSchool();
        QVERIFY(browser);
        QCOMPARE(browser->cardNumber(), 1);
    }

    void navigation_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("card");
        // Builds one data row from a name, a list of button names and the card expected at the
        // end.
        auto row = [](const char *name, std::initializer_list<const char *> buttons, int card) {
            QStringList list;
            for (const char *b : buttons)
                list << QString::fromLatin1(b);
            QTest::newRow(name) << list << card;
        };
        // Command2 "Next card", Command3 "Previous", Command7 "To the first", Command8 "To the last".
        row("next", {"Command2"}, 2);
        // Next twice reaches card 3, and Previous brings it back to 2.
        row("next twice, previous", {"Command2", "Command2", "Command3"}, 2);
        row("previous at the first card stays", {"Command3"}, 1);
        row("to the last", {"Command8"}, 78);
        row("next at the last card stays", {"Command8", "Command2"}, 78);
        row("previous from the last", {"Command8", "Command3"}, 77);
        row("to the first from the last", {"Command8", "Command7"}, 1);
        row("to the last twice", {"Command8", "Command8"}, 78);
    }
    void navigation()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, card);
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        // An empty script with an empty transcript afterwards proves that no question was asked,
        // because nothing had been typed.
        ModalScript noQuestion({});
        for (const QString &name : buttons)
            browser->button(name.toLatin1().constData())->click();
        checkShows(browser, card);
        QVERIFY(!browser->button("Command6")->isEnabled());
        QCOMPARE(noQuestion.transcript(), QStringList());
    }

    // One row per way of leaving the card after typing: which button, which answer, which card
    // follows, and whether the note reached the file.
    void editingCycle_data()
    {
        QTest::addColumn<int>("startCard");
        QTest::addColumn<QString>("move");   // the button pressed after typing
        QTest::addColumn<int>("answer");     // to the question, or 0 when none may come
        QTest::addColumn<int>("cardAfter");  // 0: the window is closed
        QTest::addColumn<bool>("stored");    // the typed text is in the database

        QTest::newRow("next, answer no: the typed text is dropped") << 1 << "Command2" << int(QMessageBox::No) << 2 << false;
        QTest::newRow("next, answer yes: stored before the move") << 1 << "Command2" << int(QMessageBox::Yes) << 2 << true;
        QTest::newRow("previous, answer yes") << 5 << "Command3" << int(QMessageBox::Yes) << 4 << true;
        QTest::newRow("to the last, answer no") << 5 << "Command8" << int(QMessageBox::No) << 78 << false;
        // "To the first" asks even when it cannot move, unlike "Previous" at card 1, which the
        // test further down covers.
        QTest::newRow("to the first at the first card still asks") << 1 << "Command7" << int(QMessageBox::Yes) << 1 << true;
        // "Save" (Command6) stores the note directly, so answer 0 means the script must record
        // nothing.
        QTest::newRow("save stores without a question") << 3 << "Command6" << 0 << 3 << true;
        QTest::newRow("exit, answer yes: stored, then closed") << 3 << "Command1" << int(QMessageBox::Yes) << 0 << true;
        QTest::newRow("exit, answer no: closed, nothing stored") << 3 << "Command1" << int(QMessageBox::No) << 0 << false;
        QTest::newRow("close box, answer yes") << 6 << "closeBox" << int(QMessageBox::Yes) << 0 << true;
        QTest::newRow("popup's start page, answer yes") << 6 << "goToStartPage" << int(QMessageBox::Yes) << 0 << true;
    }
    void editingCycle()
    {
        QFETCH(int, startCard);
        QFETCH(QString, move);
        QFETCH(int, answer);
        QFETCH(int, cardAfter);
        QFETCH(bool, stored);

        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        // The browser opens on card 1, so nextCard is pressed until startCard is reached.
        while (browser->cardNumber() < startCard)
            browser->nextCard();
        QVERIFY(!browser->button("Command6")->isEnabled());
        type(browser, QStringLiteral("My own note: "));
        QVERIFY(browser->button("Command6")->isEnabled());
        const QString typed = shownText(browser->textBox()->document());
        QVERIFY(typed.startsWith(QStringLiteral("My own note: ")));

        // Answer 0 means any question is a failure; otherwise the one expected question is
        // answered with that button.
        ModalScript script(answer ? QList<ModalScript::Step>{press(answer)} : QList<ModalScript::Step>{});
        if (move == QLatin1String("closeBox"))
            browser->parentWidget()->close();
        else if (move == QLatin1String("goToStartPage"))
            GameMenu::goToStartPage();
        else
            browser->button(move.toLatin1().constData())->click();
        StepClock::settle();

        // Exactly one question must come, and it must be the save question.
        if (answer) {
            QCOMPARE(script.transcript().size(), 1);
            QVERIFY2(script.transcript().first().endsWith(kAskSave), qPrintable(script.transcript().first()));
        } else {
            QCOMPARE(script.transcript(), QStringList());
        }
        // After Yes the file holds what was typed; after No, or when closing, it still holds the
        // template's text.
        QCOMPARE(storedText(startCard), stored ? typed : m_original.at(startCard - 1));
        // The shared read-only connection sees the stored note at once.
        QCOMPARE(gDatabase.text(QStringLiteral("stichworter"), startCard), storedText(startCard));

        // cardAfter 0 marks the ways out: the browser is gone and the main window shows the start
        // page with its plain title again.
        if (cardAfter == 0) {
            QVERIFY(!KeywordBrowser::loaded());
            QVERIFY(m_main->startPage()->isVisible());
            QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
            return;
        }
        // The same browser is still open on the new card, without a pending change, and shows what
        // the file now holds.
        QCOMPARE(browser, KeywordBrowser::loaded());
        QCOMPARE(browser->cardNumber(), cardAfter);
        QVERIFY(!browser->button("Command6")->isEnabled());
        QVERIFY(!browser->hasUnsavedChange());
        QCOMPARE(shownText(browser->textBox()->document()), storedText(cardAfter));
    }

    // At either end "Next card" / "Previous" move nothing: no question, the
    // change stays and "Save" stays enabled.
    void changeKeptAtEitherEnd_data()
    {
        QTest::addColumn<bool>("atLast");
        QTest::newRow("next card at card 78") << true;
        QTest::newRow("previous at card 1") << false;
    }
    void changeKeptAtEitherEnd()
    {
        QFETCH(bool, atLast);
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        if (atLast)
            browser->lastCard();
        type(browser, QStringLiteral("kept "));
        const QString typed = shownText(browser->textBox()->document());
        ModalScript noQuestion({});
        // Command2 at card 78 or Command3 at card 1. Neither may move the card or ask a question,
        // and the typed text must stay as it is.
        browser->button(atLast ? "Command2" : "Command3")->click();
        QCOMPARE(noQuestion.transcript(), QStringList());
        QCOMPARE(browser->cardNumber(), atLast ? 78 : 1);
        QVERIFY(browser->button("Command6")->isEnabled());
        QCOMPARE(shownText(browser->textBox()->document()), typed);
        QVERIFY(browser->picturePath().endsWith(atLast ? QStringLiteral("/78.jpg") : QStringLiteral("/1.jpg")));
    }

    // Any note comes back exactly: from the file, through the shared
    // connection (the gallery and the free laying table read it there), in
    // the gallery, and in the browser after it was closed and opened again.
    void notesRoundTrip_data()
    {
        // The rows cover quoting and SQL text, characters outside Latin-1 with combining marks and
        // a no-break space, line breaks and tabs, a note of 10,000 words on the last card, and an
        // empty note.
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("note");
        QStringList words;
        for (int i = 0; i < 10000; ++i)
            words << QStringLiteral("word%1").arg(i);
        QTest::newRow("quotes and SQL") << 7 << QStringLiteral("\"Quoted\" and 'single'; DROP TABLE stichworter; -- %s %n \\ end");
        QTest::newRow("Unicode") << 22 << QString::fromUtf8("Wandlung ä ö ü ß — 愛 🂡🃏 עברית é\u0301 no\u00A0break");
        QTest::newRow("lines and tabs") << 40 << QStringLiteral("first line\n\tindented\n\n\nafter blank lines\n");
        QTest::newRow("10,000 words") << 78 << words.join(QLatin1Char(' '));
        QTest::newRow("empty") << 1 << QString();
    }
    void notesRoundTrip()
    {
        QFETCH(int, card);
        QFETCH(QString, note);
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        while (browser->cardNumber() < card)
            browser->nextCard();
        // setPlainText alone must count as a change, without any key being pressed.
        browser->textBox()->setPlainText(note);
        QVERIFY(browser->hasUnsavedChange());
        browser->button("Command6")->click();
        QVERIFY(!browser->hasUnsavedChange());

        QCOMPARE(storedText(card), note);
        QCOMPARE(gDatabase.text(QStringLiteral("stichworter"), card), note);
        // The shared connection's keyword list holds the whole note as a single item, an empty
        // note included.
        QCOMPARE(gDatabase.keywordsOfCard(card), QStringList{note});

        // Command4 opens the gallery. Pressing the card there must show the same note.
        browser->button("Command4")->click();
        CardGallery *gallery = CardGallery::loaded();
        QVERIFY(gallery);
        gallery->pressThumbnail(card - 1);
        QCOMPARE(shownText(gallery->keywordBox()->document()), note);

        // Closing and opening again reads the note back from the file. Since it was stored, "Save"
        // stays disabled.
        browser->button("Command1")->click();
        StepClock::settle();
        browser = openSchool();
        QVERIFY(browser);
        while (browser->cardNumber() < card)
            browser->nextCard();
        QCOMPARE(shownText(browser->textBox()->document()), note);
        QVERIFY(!browser->button("Command6")->isEnabled());
    }

    // A note saved right before the program is killed is in the file.
    void noteSurvivesKillRightAfterSave()
    {
        const int card = 13;
        // The current time in milliseconds makes the note differ from run to run, so a value left
        // by an earlier run cannot pass.
        const QString note = QString::fromUtf8("Saved, then killed: «Tod» ✝ ") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QTemporaryDir dir;
        QFile noteFile(dir.filePath(QStringLiteral("note.txt")));
        QVERIFY(noteFile.open(QIODevice::WriteOnly));
        noteFile.write(note.toUtf8());
        noteFile.close();

        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRELUNE_SAVE_THEN_WAIT"), QString::number(card));
        env.insert(QStringLiteral("MIRELUNE_NOTE_FILE"), noteFile.fileName());
        helper.setProcessEnvironment(env);
        // Starts this same executable. main sees MIRELUNE_SAVE_THEN_WAIT and runs saveThenWait
        // instead of the tests.
        helper.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(helper.waitForStarted());
        QByteArray said;
        // Reads output until "saved" arrives, the helper ends, or 30 seconds pass without new
        // output.
        while (!said.contains("saved\n") && helper.state() == QProcess::Running && helper.waitForReadyRead(30000))
            said += helper.readAllStandardOutput();
        // If the helper never said "saved", its error output becomes the failure message.
        QVERIFY2(said.contains("saved\n"), helper.readAllStandardError().constData());
        helper.kill(); // SIGKILL: nothing of the program runs after this
        QVERIFY(helper.waitForFinished());
        // CrashExit confirms the helper was killed and did not end on its own.
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        // The note must already be in the file although the saving process never ran any code
        // after printing "saved".
        QCOMPARE(storedText(card), note);
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        while (browser->cardNumber() < card)
            browser->nextCard();
        QCOMPARE(shownText(browser->textBox()->document()), note);
    }

    void addToViewerExportsTheTextAsItStands()
    {
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        browser->nextCard();
        type(browser, QStringLiteral("not yet saved "));
        const QString typed = shownText(browser->textBox()->document());
        RtfViewer *viewer = RtfViewer::instance();
        // Only what the viewer's document gains is checked, so text left from earlier tests does
        // not matter.
        const int before = int(rawText(viewer->box()->document()).size());
        browser->button("Command5")->click();
        viewer = RtfViewer::loaded();
        QVERIFY(viewer);
        QVERIFY(viewer->isMinimized());
        const QString added = rawText(viewer->box()->document()).mid(before);
        // The viewer gains two line breaks, an object replacement character U+FFFC (how
        // QTextDocument marks an inline object), two more line breaks, the text as currently
        // typed, and a final newline.
        QCOMPARE(added, QStringLiteral("\n\n") + QChar(0xFFFC) + QStringLiteral("\n\n") + typed + QStringLiteral("\n"));
        // Exporting does not save: card 2 still holds the template's text, and the change is still
        // pending.
        QCOMPARE(storedText(2), m_original.at(1));
        QVERIFY(browser->hasUnsavedChange());
    }

    void allCardsOpensTheGallery_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    void allCardsOpensTheGallery()
    {
        QFETCH(bool, fromMenu);
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        if (fromMenu)
            browser->menuItem("mnuAlle")->trigger();
        else
            browser->button("Command4")->click();
        CardGallery *gallery = CardGallery::loaded();
        QVERIFY(gallery);
        QVERIFY(gallery->isVisible());
        // The button keeps its "All cards" label while the gallery is open.
        QCOMPARE(browser->button("Command4")->text(), QStringLiteral("All cards"));
        // Asked again, the open gallery comes to the front as it is.
        gallery->pressThumbnail(40);
        // Card 41 (index 40) is still shown after the second request, which proves the open
        // gallery was reused and not rebuilt.
        browser->button("Command4")->click();
        QCOMPARE(CardGallery::loaded(), gallery);
        QCOMPARE(gallery->shownCard(), 41);

        // "Go to the start page" closes the gallery with the browser.
        GameMenu::goToStartPage();
        StepClock::settle();
        QVERIFY(!CardGallery::loaded());
        QVERIFY(!KeywordBrowser::loaded());
        QVERIFY(m_main->startPage()->isVisible());
    }

    void ownTextMenuExplains()
    {
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        ModalScript script({press(QMessageBox::Ok)});
        browser->menuItem("eint")->trigger();
        QCOMPARE(script.transcript().size(), 1);
        QVERIFY(script.transcript().first().endsWith(
            QStringLiteral("You can add your notice or comment in the text field. All text changes will be automatically saved!")));
    }

    // Ending the program with a change not stored still asks (the last test:
    // the main window is gone afterwards).
    void endingTheProgramAsksAboutTheNote()
    {
        // Types on card 2, and that text is what the Yes answer must store.
        KeywordBrowser *browser = openSchool();
        QVERIFY(browser);
        browser->nextCard();
        type(browser, QStringLiteral("before the end "));
        const QString typed = shownText(browser->textBox()->document());
        ModalScript script({press(QMessageBox::Yes)});
        // mnuKraj ends the program. The save question must come before the main window is
        // destroyed.
        m_main->findChild<QAction *>(QStringLiteral("mnuKraj"))->trigger();
        StepClock::settle();
        QCOMPARE(script.transcript().size(), 1);
        QVERIFY(script.transcript().first().endsWith(kAskSave));
        QCOMPARE(storedText(2), typed);
        // The QPointer being null proves the main window was deleted. No later test can use it.
        QVERIFY(!m_main);
    }
};

// A hand-written main in place of QTEST_MAIN: it checks for the helper's variable before running
// the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("MIRELUNE_SAVE_THEN_WAIT"))
        return saveThenWait();
    TestKeywordBrowser test;
    // QTEST_SET_MAIN_SOURCE_PATH is part of what QTEST_MAIN would otherwise set up.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keywordbrowser.moc"

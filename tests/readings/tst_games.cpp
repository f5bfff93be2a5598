// The Celtic Cross, the Gypsy Oracle and the Deciding Match played through
// the real windows with a fixed seed: start page, laying table, picks, the
// reading window, Quintessence, Save and Go back.

#include "AppFeatures.h"
#include "CardImageView.h"
#include "CardPicture.h"
#include "ClickArea.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "QuintessenceWindow.h"
#include "RtfViewer.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace ViewerTestSupport;

class TestGames : public QObject
{
    Q_OBJECT

private:
    MainWindow *m_main = nullptr;

    static void saveScreenshot(QWidget *window, const QString &name)
    {
        const QString dir = qEnvironmentVariable("MIRELUNE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Clicks the start-page offer, steps through the deal and picks the
    // game's cards, each on another card of the table.
    SpreadWindow *play(const QString &offer, const QString &tableName, const QString &windowName)
    {
        auto *area = m_main->findChild<ClickArea *>(offer);
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
        LayingTable *table = nullptr;
        if (!StepClock::stepUntil([&] { return (table = LayingTable::find(tableName)) && table->isVisible(); }))
            return nullptr;
        auto *reading = Forms::find<SpreadWindow>(windowName);
        if (!reading || reading->isVisible())
            return nullptr;
        for (int k = 1; k <= table->slotCount(); ++k) {
            if (!StepClock::stepUntil([&] { return table->pickAllowed() && table->isEnabled(); }))
                return nullptr;
            // A place where a card still on the table is uppermost.
            std::optional<QPoint> spot;
            for (int card = 77; card >= 0 && !spot; --card) {
                const QRect r = table->clickTargetRect(card);
                for (int y = r.top() + 2; y < r.bottom() && !spot; y += 4) {
                    for (int x = r.left() + 2; x < r.right() && !spot; x += 4) {
                        if (table->cardAt({x, y}) == card && table->isCardShown(card))
                            spot = QPoint(x, y);
                    }
                }
            }
            if (!spot)
                return nullptr;
            QTest::mouseClick(table, Qt::LeftButton, {}, *spot);
            if (!StepClock::stepUntil([&] { return table->isSlotShown(k); }))
                return nullptr;
            // The slot shows the reading's face of position k.
            if (table->slotPicture(table->slotImageIndex(k)) != reading->reading().slotPicture(k))
                return nullptr;
        }
        saveScreenshot(table, windowName + QStringLiteral("-table"));
        if (!StepClock::stepUntil([&] { return reading->isVisible(); }))
            return nullptr;
        saveScreenshot(reading, windowName);
        return reading;
    }

private Q_SLOTS:
    void initTestCase()
    {
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath);
        QString error;
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
                != WorkingCopy::Result::Failed);
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        Timing::setManualClock(true);
        m_main = new MainWindow(AppFeatures::features());
        QVERIFY2(m_main->load(&error), qPrintable(error));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanupTestCase()
    {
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
        QCOMPARE(m_main->windowTitle(), caption);
        const Reading &r = w->reading();

        // Every position shows its card and its text; the cards are distinct.
        QSet<int> cards;
        for (int k = 1; k <= r.count(); ++k) {
            cards.insert(r.card(k));
            QCOMPARE(w->picture(k)->picture(), r.shownPicture(k));
            if (QTextEdit *box = w->textBox(k)) {
                QCOMPARE(box->toPlainText(), gDatabase.text(r.textTable(k), r.card(k)));
                QVERIFY(!box->toPlainText().isEmpty());
            }
        }
        QCOMPARE(int(cards.size()), r.count());

        if (window == QLatin1String("DeutKelt")) {
            // The crossing card lies across the centre card, turned clockwise:
            // the top of the face (its top-left corner) is now at the right.
            CardImageView *crossing = w->picture(2);
            QVERIFY(crossing->width() > crossing->height());
            QCOMPARE(r.shownPicture(2), TurnCardQuarter(r.slotPicture(2)));
            // One joined reading: each title on its own line, then its text.
            auto *joined = w->findChild<QTextEdit *>(QStringLiteral("Box13"));
            QVERIFY(joined);
            const QString text = joined->toPlainText();
            QVERIFY(text.startsWith(QStringLiteral("The first card: the begining situation... \n")
                                    + gDatabase.text(QStringLiteral("kelt1"), r.card(1))));
            const QString sixth = r.isReversed(6) ? QStringLiteral("kelt6b") : QStringLiteral("kelt6");
            QVERIFY(text.contains(QStringLiteral("Sixth card: next future..\n") + gDatabase.text(sixth, r.card(6))));
            const QString tenth = r.isReversed(10) ? QStringLiteral("kelt6b") : QStringLiteral("kelt6");
            QVERIFY(text.endsWith(QStringLiteral("The tenth card: future...\n") + gDatabase.text(tenth, r.card(10))));
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1_9"))->text(), QStringLiteral("10"));
        }
        if (window == QLatin1String("Zig")) {
            const QStringList titles{QStringLiteral("That's you are"), QStringLiteral("What you hide"),
                                     QStringLiteral("What you fear"), QStringLiteral("What drives you"),
                                     QStringLiteral("What remains you"), QStringLiteral("What comes in the future"),
                                     QStringLiteral("What does it mean for you")};
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label%1").arg(k))->text(), titles.at(k - 1));
        }
        if (window == QLatin1String("ent")) {
            // The first card against takes the user's own words, and "Save" writes them.
            QTextEdit *box5 = w->textBox(5);
            QVERIFY(!box5->isReadOnly());
            QVERIFY(w->textBox(1)->isReadOnly());
            box5->clear();
            QTest::keyClicks(box5, QStringLiteral("My own reason against."));
        }

        // Quintessence twice: the same card and text.
        auto *quint = w->findChild<QPushButton *>(QStringLiteral("Command1"));
        quint->click();
        QuintessenceWindow *q = QuintessenceWindow::loaded();
        QVERIFY(q && q->isVisible());
        const int number = q->number();
        const QString text = q->visiblePanel()->toPlainText();
        QCOMPARE(number, r.quintessenceNumber());
        QVERIFY(!text.isEmpty());
        quint->click();
        QCOMPARE(QuintessenceWindow::loaded(), q);
        QCOMPARE(q->number(), number);
        QCOMPARE(q->visiblePanel()->toPlainText(), text);
        saveScreenshot(q, window + QStringLiteral("-quintessence"));

        // Save: subject where the game asks for one, then the reading.
        RtfViewer *viewer = RtfViewer::loaded();
        const int before = viewer ? int(rawText(viewer->box()->document()).size()) : 0;
        const bool asks = window != QLatin1String("Zig");
        ModalScript script(asks ? QList<ModalScript::Step>{enterText(QStringLiteral("My question"))}
                                : QList<ModalScript::Step>{});
        w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        viewer = RtfViewer::loaded();
        QVERIFY(viewer && viewer->isVisible());
        const QString added = rawText(viewer->box()->document()).mid(before);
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
        for (const QString &name : {window, table, QStringLiteral("slika")})
            QVERIFY2(!Forms::isLoaded(name), qPrintable(name));
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->startPage()->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Mirelune"));
        QVERIFY(StepClock::stepUntil([] { return !Forms::isLoaded(QStringLiteral("meld")); }));
    }
};

QTEST_MAIN(TestGames)
#include "tst_games.moc"

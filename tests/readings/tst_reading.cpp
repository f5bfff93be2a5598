// The reading engine: every game's description checked against the game's
// rules (written down here from the rules, not read back from the
// descriptions), the draw, the names in titles and texts, the export of
// each game into the Tarot-Viewer, and the quintessence window.

#include "CardPicture.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "Games.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "QuintessenceWindow.h"
#include "Reading.h"
#include "ReadingExport.h"
#include "RtfViewer.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace ViewerTestSupport;

namespace {

// A game's rules: per position the text tables (upright, reversed), which
// positions may lie reversed, the crossing card, the quintessence.
struct Rules
{
    const char *window;
    const char *table;
    QList<QStringList> tables; // by position: {upright} or {upright, reversed} or daily {1, 2, 3}
    QList<int> crossing;
    std::optional<QuintessenceGame> quintessence;
};

const QList<Rules> &rules()
{
    static const QList<Rules> all{
        {"deutTag", "legTag", {{"tag1", "tag2", "tag3"}}, {}, std::nullopt},
        {"kreuz", "legkreuz", {{"kreuz1"}, {"kreuz2"}, {"kreuz3"}, {"kreuz4"}}, {}, std::nullopt},
        {"DeutKelt", "legKelt",
         {{"kelt1"}, {"kelt2"}, {"kelt3"}, {"kelt4"}, {"kelt5"}, {"kelt6", "kelt6b"}, {"kelt7"}, {"kelt8"}, {"kelt9"},
          {"kelt6", "kelt6b"}},
         {2}, QuintessenceGame::CelticCross},
        {"Zig", "legZig",
         {{"zigspiel1"}, {"zigspiel2"}, {"zigspiel3"}, {"zigspiel4"}, {"zigspiel5"}, {"zigspiel6"}, {"zigspiel7"}},
         {}, QuintessenceGame::GypsyOracle},
        {"ent", "legEnt",
         {{"entspielent"}, {"entspielpro"}, {"entspielpro"}, {"entspielpro"}, {"entspielcontra"}, {"entspielcontra"},
          {"entspielcontra"}},
         {}, QuintessenceGame::DecidingMatch},
        {"bezi", "legBez",
         {{"bezi1", "bezi4"}, {"bezi1", "bezi4"}, {"bezi1", "bezi4"}, {"bezi1", "bezi4"}, {"bezi2", "bezi2"},
          {"bezi2", "bezi2"}},
         {}, QuintessenceGame::Relationship},
    };
    return all;
}

const ReadingSpec &game(const char *window)
{
    const ReadingSpec *spec = Games::byWindow(QString::fromLatin1(window));
    if (!spec)
        qFatal("no game %s", window);
    return *spec;
}

QTextDocument *journal()
{
    return RtfViewer::instance()->box()->document();
}

int pictureCount(const QString &raw)
{
    return int(raw.count(QChar(0xFFFC)));
}

} // namespace

class TestReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath);
        QString error;
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
                != WorkingCopy::Result::Failed);
        QVERIFY2(gDatabase.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly),
                 qPrintable(gDatabase.errorString()));
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    }

    void cleanup()
    {
        if (RtfViewer *viewer = RtfViewer::loaded()) {
            viewer->box()->document()->setModified(false);
            viewer->close();
        }
        if (QuintessenceWindow *w = QuintessenceWindow::loaded())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void games_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < rules().size(); ++i)
            QTest::newRow(rules().at(i).window) << i;
    }

    // Each description says what the game's rules say.
    void descriptionsFollowTheRules_data() { games_data(); }
    void descriptionsFollowTheRules()
    {
        QFETCH(int, index);
        const Rules &r = rules().at(index);
        const ReadingSpec &spec = game(r.window);
        QCOMPARE(QString::fromLatin1(spec.table), QString::fromLatin1(r.table));
        QCOMPARE(Games::byTable(QString::fromLatin1(r.table)), &spec);
        QCOMPARE(spec.count(), int(r.tables.size()));
        QCOMPARE(spec.quintessence, r.quintessence);
        for (int k = 1; k <= spec.count(); ++k) {
            const ReadingSpec::Position &p = spec.positions.at(k - 1);
            QStringList tables;
            for (const char *t : p.tables)
                tables << QString::fromLatin1(t);
            const QStringList expected = r.tables.at(k - 1);
            // One table stands for both orientations.
            if (tables.size() == 1 && expected.size() == 2)
                tables << tables.first();
            QCOMPARE(tables, expected);
            QCOMPARE(p.reversible, expected.size() > 1);
            QCOMPARE(p.crossing, r.crossing.contains(k));
            // Every table the game reads is in the card database.
            for (const QString &t : expected)
                QVERIFY2(gDatabase.rowCount(t) == 78, qPrintable(t));
        }
        if (spec.quintessence)
            QCOMPARE(gDatabase.rowCount(QuintessenceWindow::tableName(*spec.quintessence)), 25);
        // "Back" ends the game: its own windows and the quintessence window.
        QStringList back;
        for (const char *w : spec.backCloses)
            back << QString::fromLatin1(w);
        for (const QString &w : {QString::fromLatin1(r.window), QString::fromLatin1(r.table)})
            QVERIFY2(back.contains(w), qPrintable(w));
        if (r.quintessence)
            QVERIFY(back.contains(QStringLiteral("slika")));
    }

    // The draw: distinct free cards by position, orientations only where the
    // game allows them, the text table and the picture by orientation.
    void drawFollowsTheGame_data() { games_data(); }
    void drawFollowsTheGame()
    {
        QFETCH(int, index);
        const Rules &r = rules().at(index);
        const ReadingSpec &spec = game(r.window);
        QSet<int> orientationsSeen;
        for (quint64 seed = 1; seed <= 12; ++seed) {
            DeckRandom::SetRunSeed(seed);
            gCardUsed.fill(0);
            const Reading reading = Reading::draw(spec);
            QCOMPARE(reading.count(), spec.count());
            QSet<int> cards;
            for (int k = 1; k <= reading.count(); ++k) {
                const int card = reading.card(k);
                QVERIFY(IsCardNumber(card));
                cards.insert(card);
                if (spec.draw == ReadingSpec::Draw::Cards) {
                    QCOMPARE(gDrawnCards[size_t(k)], card);
                    QCOMPARE(gCardUsed[size_t(card)], std::uint8_t(255));
                }
                const QStringList &tables = r.tables.at(k - 1);
                const int o = reading.orientation(k);
                orientationsSeen.insert(o);
                if (tables.size() == 1) {
                    QCOMPARE(o, 1);
                } else if (tables.size() == 2) {
                    QVERIFY(o == 1 || o == 2);
                    QCOMPARE(reading.isReversed(k), o == 2);
                }
                QCOMPARE(reading.textTable(k), tables.value(qMin(o, int(tables.size())) - 1));
                QVERIFY(reading.text(k).endsWith(gDatabase.text(reading.textTable(k), card)));
                // The slot shows the face upright or turned half a turn; the
                // window shows the crossing card a quarter turn on top of that.
                QImage face = LoadCardPicture(card).image;
                if (reading.isReversed(k))
                    TurnCardHalf(face);
                QCOMPARE(reading.slotPicture(k), face);
                QCOMPARE(reading.shownPicture(k), r.crossing.contains(k) ? TurnCardQuarter(face) : face);
            }
            QCOMPARE(int(cards.size()), reading.count());
        }
        // Reversible positions come both ways over the seeds.
        bool reversible = false;
        for (const QStringList &t : r.tables)
            reversible = reversible || t.size() > 1;
        if (reversible)
            QVERIFY(orientationsSeen.contains(spec.orientationValues));
    }

    // The draw's order: orientations of the reversible positions first, in
    // position order, then the cards.
    void drawOrder()
    {
        const ReadingSpec &celtic = game("DeutKelt");
        DeckRandom::SetRunSeed(77);
        gCardUsed.fill(0);
        const Reading reading = Reading::draw(celtic);
        DeckRandom::SetRunSeed(77);
        gCardUsed.fill(0);
        DeckRandom::SeedDraw();
        const int o6 = DrawOrientation(2);
        const int o10 = DrawOrientation(2);
        std::array<int, 16> cards{};
        DrawCards(10, cards);
        QCOMPARE(reading.orientation(6), o6);
        QCOMPARE(reading.orientation(10), o10);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(reading.card(k), cards[size_t(k)]);
    }

    // Names are put in as typed, in titles and before the texts of the
    // person who is seen, whatever characters they hold.
    void namesInTitlesAndTexts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("plain") << "Anna" << "Boris";
        QTest::newRow("placeholders and RTF marks") << "{second} {date}" << "Bo\\par {\\b x}";
        QTest::newRow("the same name twice") << "Kim" << "Kim";
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05E8\u05D4") << QStringLiteral("\u0639\u0644\u064A");
    }
    void namesInTitlesAndTexts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        gFirstName = first;
        gSecondName = second;
        const Reading r = Reading::ofCards(game("bezi"), {1, 2, 3, 4, 5, 6});
        QVERIFY(r.isValid());
        QCOMPARE(r.title(1), QStringLiteral("That is how ") + first + QStringLiteral(" sees ") + second);
        QCOMPARE(r.title(2), QStringLiteral("That is how ") + first + QStringLiteral(" sees own personality"));
        QCOMPARE(r.title(3), QStringLiteral("That is how ") + second + QStringLiteral(" sees ") + first);
        QCOMPARE(r.title(4), QStringLiteral("That is how ") + second + QStringLiteral(" sees own personality"));
        QCOMPARE(r.title(5), QStringLiteral("That is how ") + first + QStringLiteral(" sees their relationship"));
        QCOMPARE(r.title(6), QStringLiteral("That is how ") + second + QStringLiteral(" sees their relationship"));
        // The name of the person who is seen comes first.
        const QString seen[] = {second, first, first, second};
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(r.text(k), seen[k - 1] + QLatin1Char(' ') + gDatabase.text(QStringLiteral("bezi1"), k));
        QCOMPARE(r.text(5), gDatabase.text(QStringLiteral("bezi2"), 5));
    }

    void givenCardsAreChecked()
    {
        const ReadingSpec &zig = game("Zig");
        QVERIFY(!Reading::ofCards(zig, {1, 2, 3}).isValid());               // too few
        QVERIFY(!Reading::ofCards(zig, {1, 2, 3, 4, 5, 6, 6}).isValid());   // twice the same
        QVERIFY(!Reading::ofCards(zig, {1, 2, 3, 4, 5, 6, 79}).isValid());  // no card
        // A reversed mark counts only where the game lets a card lie reversed.
        const Reading celtic = Reading::ofCards(game("DeutKelt"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                {true, true, true, true, true, true, true, true, true, true});
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(celtic.isReversed(k), k == 6 || k == 10);
    }

    // What "Save" writes, game by game: the header, the pictures, titles or
    // not, the order of the positions.
    void exportFollowsTheRecipe_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("header");   // with D for the date, S for the subject
        QTest::addColumn<bool>("titles");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("daily card") << "deutTag" << "The card for D" << false << QList<int>{1};
        QTest::newRow("cross") << "kreuz" << "S (D)" << true << QList<int>{1, 2, 3, 4};
        QTest::newRow("gypsy oracle") << "Zig" << "Gipsy Oracle for You on D" << true << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("deciding match") << "ent" << "S (D)" << false << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("relationship") << "bezi" << "Bo und Ann D" << true << QList<int>{1, 3, 2, 4, 5, 6};
    }
    void exportFollowsTheRecipe()
    {
        QFETCH(QString, window);
        QFETCH(QString, header);
        QFETCH(bool, titles);
        QFETCH(QList<int>, order);
        const ReadingSpec &spec = game(qPrintable(window));
        ReadingExport::Content content;
        content.firstName = QStringLiteral("Ann");
        content.secondName = QStringLiteral("Bo");
        for (int k = 1; k <= spec.count(); ++k) {
            content.pictures << makeCard(70, 123, QColor::fromHsv(k * 30, 200, 150));
            content.titles << QStringLiteral("Title%1").arg(k);
            content.texts << QStringLiteral("Text%1").arg(k);
        }
        const bool asks = header.contains(QLatin1Char('S'));
        ModalScript script(asks ? QList<ModalScript::Step>{enterText(QStringLiteral("Move"))} : QList<ModalScript::Step>{});
        ReadingExport::write(spec, content);
        QCOMPARE(script.transcript().size(), asks ? 1 : 0);

        const QString raw = rawText(journal());
        QString expectedHeader = header;
        expectedHeader.replace(QLatin1Char('D'), ViewerExport::dateText()).replace(QLatin1Char('S'), QStringLiteral("Move"));
        if (window == QLatin1String("bezi"))
            expectedHeader = QStringLiteral("Bo und Ann ") + ViewerExport::dateText();
        QVERIFY2(raw.startsWith(QStringLiteral("\n\n") + expectedHeader + QLatin1Char('\n')), qPrintable(raw));
        QCOMPARE(pictureCount(raw), spec.count());
        int last = -1;
        for (int k : order) {
            const QString entry = (titles ? QStringLiteral("Title%1: ").arg(k) : QString()) + QStringLiteral("Text%1").arg(k);
            const int at = int(raw.indexOf(QChar(0xFFFC) + QStringLiteral("\n\n") + entry));
            QVERIFY2(at > last, qPrintable(QStringLiteral("position %1 out of order in %2").arg(k).arg(raw)));
            last = at;
        }
        QCOMPARE(raw.contains(QStringLiteral("Title")), titles);
        QVERIFY(RtfViewer::loaded()->isVisible());
    }

    // The Celtic Cross: the ten pictures in one run, each followed by two
    // blanks, the crossing card lying across, then the joined reading.
    void celticCrossExport()
    {
        const ReadingSpec &spec = game("DeutKelt");
        const Reading reading = Reading::ofCards(spec, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ReadingExport::Content content = ReadingExport::contentOf(reading);
        ModalScript script({enterText(QStringLiteral("Love"))});
        ReadingExport::write(spec, content);
        const QString raw = rawText(journal());
        QString run;
        for (int k = 1; k <= 10; ++k)
            run += QChar(0xFFFC) + QStringLiteral("  ");
        QVERIFY2(raw.startsWith(QStringLiteral("\n\nLove (") + ViewerExport::dateText() + QStringLiteral(")\n\n\n") + run
                                + QStringLiteral("\n\nThe first card: the begining situation... \n")),
                 qPrintable(raw));
        QVERIFY(raw.contains(QStringLiteral("\nSixth card: next future..\n")));
        QVERIFY(raw.contains(QStringLiteral("\nThe eight card: environment...\n")));
        // The joined text names each title once and ends with the tenth text.
        QVERIFY(raw.endsWith(gDatabase.text(QStringLiteral("kelt6"), 10) + QLatin1Char('\n')));
    }

    // The quintessence window: number, picture and text for each game, the
    // Celtic Cross picture rule, the sum of 0.
    void quintessence_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("pictureCard");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("table");
        // 1+2+...+7 = 28: 2 + 8 = 10.
        QTest::newRow("gypsy 1-7") << "Zig" << QList<int>{1, 2, 3, 4, 5, 6, 7} << 10 << 10 << "richtextbox3" << "quintzig";
        // Courts count 0, the Fool 0, card 5 counts 5: 5 + 5 = 10.
        QTest::newRow("relationship one 5") << "bezi" << QList<int>{5, 22, 33, 47, 61, 78} << 10 << 10 << "richtextbox1" << "bezi3";
        // 9 + 8 + 7 + ... : 24+25+26+27+28+29+30 are Two..Eight of Wands = 2+3+4+5+6+7+8 = 35 -> 8.
        QTest::newRow("deciding wands") << "ent" << QList<int>{24, 25, 26, 27, 28, 29, 30} << 8 << 8 << "richtextbox2" << "quintent";
        // 10+9+8+7+6+5+4+3+2+1 = 55 -> 10; the Celtic Cross shows card 1 for 10.
        QTest::newRow("celtic 55") << "DeutKelt" << QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 10 << 1 << "richtextbox5" << "quintzig";
        // 21+20+19+18+17+16+15+14+13+12 = 165 -> 1 + 5 + 16 = 22; the picture of 22 is card 4.
        QTest::newRow("celtic 165") << "DeutKelt" << QList<int>{21, 20, 19, 18, 17, 16, 15, 14, 13, 12} << 22 << 4 << "richtextbox5" << "quintzig";
        // 9 + 10 = 19 -> 10, picture of card 10 in the Celtic Cross.
        QTest::newRow("celtic 19") << "DeutKelt" << QList<int>{9, 10, 22, 33, 34, 35, 36, 47, 48, 49} << 10 << 1 << "richtextbox5" << "quintzig";
        // Every card counts 0: The Fool and row 22, in every game.
        QTest::newRow("relationship all courts") << "bezi" << QList<int>{22, 33, 34, 35, 36, 47} << 22 << 22 << "richtextbox1" << "bezi3";
        QTest::newRow("celtic all courts") << "DeutKelt" << QList<int>{22, 33, 34, 35, 36, 47, 48, 49, 50, 61} << 22 << 22 << "richtextbox5" << "quintzig";
    }
    void quintessence()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, cards);
        QFETCH(int, q);
        QFETCH(int, pictureCard);
        QFETCH(QString, panel);
        QFETCH(QString, table);
        const ReadingSpec &spec = game(qPrintable(window));
        const Reading reading = Reading::ofCards(spec, cards);
        QVERIFY(reading.isValid());
        QCOMPARE(reading.quintessenceNumber(), q);
        QCOMPARE(reading.quintessenceCard(), pictureCard);

        QuintessenceWindow *w = QuintessenceWindow::showFor(*spec.quintessence, q, pictureCard);
        QCOMPARE(w->objectName(), QStringLiteral("slika"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->picture(), LoadCardPicture(pictureCard).image);
        QTextEdit *visible = w->visiblePanel();
        QVERIFY(visible);
        QCOMPARE(visible->objectName(), panel);
        QCOMPARE(visible->toPlainText(), gDatabase.text(table, q));
        QVERIFY(!visible->toPlainText().isEmpty());

        // "Save": the header with date and time, the card, the panel's text.
        // The clock may pass a minute while it writes: either time is right.
        const QString before = ViewerExport::dateTimeText();
        w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        const QString after = ViewerExport::dateTimeText();
        const QString raw = rawText(journal());
        const QString rest = QStringLiteral(")\n\n") + QChar(0xFFFC) + QStringLiteral("\n\n") + gDatabase.text(table, q);
        const QString head = QStringLiteral("\n\nQuintessence (Reading on ");
        QVERIFY2(raw.startsWith(head + before + rest) || raw.startsWith(head + after + rest), qPrintable(raw));
        QCOMPARE(pictureCount(raw), 1);
    }

    // Asked again while open, the window is refilled, not doubled; another
    // game's panel does not stay behind. "Exit" and a click on the card close it.
    void quintessenceRefillsAndCloses()
    {
        QuintessenceWindow *w = QuintessenceWindow::showFor(QuintessenceGame::Relationship, 3, 3);
        QCOMPARE(QuintessenceWindow::showFor(QuintessenceGame::DecidingMatch, 7, 7), w);
        QCOMPARE(w->number(), 7);
        QCOMPARE(w->visiblePanel()->objectName(), QStringLiteral("richtextbox2"));
        QCOMPARE(w->visiblePanel()->toPlainText(), gDatabase.text(QStringLiteral("quintent"), 7));
        int visiblePanels = 0;
        for (QTextEdit *e : w->findChildren<QTextEdit *>())
            visiblePanels += e->isHidden() ? 0 : 1;
        QCOMPARE(visiblePanels, 1);

        w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(!QuintessenceWindow::loaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = QuintessenceWindow::showFor(QuintessenceGame::GypsyOracle, 10, 10);
        QWidget *image = w->findChild<QWidget *>(QStringLiteral("Image1"));
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(!QuintessenceWindow::loaded());
    }
};

QTEST_MAIN(TestReading)
#include "tst_reading.moc"

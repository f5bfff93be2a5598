/*
 * Tests the deck layer with Qt Test: card values, suits, ranks and names, the drawing of readings
 * into 1-based position arrays, the shared taken-flags in gCardUsed, and the seeded generator
 * behind every draw. Before each test, init gathers in the deck and fixes the run seed, so every
 * test's draws repeat from run to run. The anonymous-namespace helpers supply an independent value
 * table, build an encrypted SQLite names database, count flagged cards and check that a reading
 * holds distinct flagged cards. Several tests pin the exact order of generator calls, orientations
 * before cards, because a reported seed must give the same reading again.
 */
#include "CardNames.h"
#include "CipherKey.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <sqlite3.h>

namespace {

// No card number can take this value, so a test can tell which array slots a draw wrote and which
// it left alone.
constexpr int kSentinel = -7;

// The value table written as the card groups read, not as the modulo rule
// the program computes it with.
int expectedValue(int card)
{
    // Cards 1..21 count at face value; for example, card 13 gives 13.
    if (card <= 21)
        return card;
    if (card == 22)
        return 0;
    // Four groups of 14 cards start at 23, 37, 51 and 65. The first ten of each count 1..10 and
    // the last four count 0; for example, card 40 gives 40-37+1 = 4, and card 49 (37+12) gives 0.
    for (int suitStart : {23, 37, 51, 65}) {
        if (card >= suitStart && card <= suitStart + 9)
            return card - suitStart + 1;
        if (card >= suitStart + 10 && card <= suitStart + 13)
            return 0;
    }
    // Only reached for numbers outside 1..78, which the value test never passes here.
    return -1;
}

// A card database whose "karten" table names the cards in another language,
// with row 5 left empty.
bool makeNamesDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // Applies the same default password that cardNameFromTheDatabase later passes to
    // gDatabase.open, so the read-only open can read the file.
    applyCipherKey(db, SettingsStore::defaultDatabasePassword());
    QByteArray sql = "BEGIN; CREATE TABLE karten (id INTEGER PRIMARY KEY, Karten TEXT NOT NULL);";
    // Row i gets "Karte i", except row 5, which gets an empty string; that is the row the fallback
    // check reads.
    for (int i = 1; i <= 78; ++i)
        sql += QStringLiteral("INSERT INTO karten VALUES (%1, '%2');").arg(i).arg(i == 5 ? QString() : QStringLiteral("Karte %1").arg(i)).toUtf8();
    sql += "COMMIT;";
    // The whole batch runs as a single sqlite3_exec inside one transaction, and only its success
    // is reported.
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

int flaggedCount()
{
    // Counts cards 1..78 marked 255; slot 0 is skipped because it stands for no card.
    return int(std::count(gCardUsed.begin() + 1, gCardUsed.end(), std::uint8_t(255)));
}

// Checks one reading: positions 1..count hold distinct cards, each flagged.
void checkReading(const std::array<int, 16> &target, int count)
{
    QSet<int> seen;
    for (int p = 1; p <= count; ++p) {
        const int card = target[std::size_t(p)];
        QVERIFY2(IsCardNumber(card), qPrintable(QStringLiteral("position %1 holds %2").arg(p).arg(card)));
        QVERIFY2(!seen.contains(card), qPrintable(QStringLiteral("card %1 twice").arg(card)));
        seen.insert(card);
        // A drawn card must also be marked taken in the shared flags, not just written to the
        // target.
        QCOMPARE(gCardUsed[std::size_t(card)], std::uint8_t(255));
    }
}

} // namespace

// Each private slot is a test case, a slot with a _data twin runs once per table row, and init
// runs before every one.
class TestDeck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Clears all flags, so no test sees cards taken by an earlier test.
        GatherInDeck();
        DeckRandom::SetRunSeed(20240601);
    }
    // Drops the fixed seed after the last test so it does not stay set for the rest of the
    // process.
    void cleanupTestCase() { DeckRandom::SetRunSeed(std::nullopt); }

    void cardValueOfAllCards()
    {
        for (int card = 1; card <= 78; ++card)
            QVERIFY2(CardValue(card) == expectedValue(card),
                     qPrintable(QStringLiteral("card %1: %2, expected %3").arg(card).arg(CardValue(card)).arg(expectedValue(card))));
        // The boundaries the quintessence rests on, spelled out.
        QCOMPARE(CardValue(22), 0);
        // 23 is the first card of the first suit group, 32 its tenth (value 10), 33 and 36 its
        // first and last zero-valued cards, and 74 the tenth card of the last group.
        QCOMPARE(CardValue(23), 1);
        QCOMPARE(CardValue(32), 10);
        QCOMPARE(CardValue(33), 0);
        QCOMPARE(CardValue(36), 0);
        QCOMPARE(CardValue(37), 1);
        QCOMPARE(CardValue(74), 10);
        QCOMPARE(CardValue(78), 0);
        // Numbers outside the deck give 0 rather than failing.
        QCOMPARE(CardValue(0), 0);
        QCOMPARE(CardValue(79), 0);
    }

    // Suit and rank must agree with the card names of the card order.
    void suitAndRankMatchTheNames()
    {
        // Indexed by RankOf and int(SuitOf) with slot 0 left empty, so suit cards must report rank
        // 1..14 and suit 1..4 for the expected name to be built.
        static const char *const ranks[] = {"", "Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                            "Eight", "Nine", "Ten", "Page", "Knight", "Queen", "King"};
        static const char *const suits[] = {"", "Wands", "Cups", "Swords", "Pentacles"};
        for (int card = 1; card <= 78; ++card) {
            const QString name = QString::fromLatin1(CardNames::english(card).data(),
                                                     qsizetype(CardNames::english(card).size()));
            QCOMPARE(CardName(card), name); // no database open: the built-in names
            // Cards 1..22 carry no suit and rank 0, so they skip the name check built from rank
            // and suit.
            if (card <= 22) {
                QCOMPARE(SuitOf(card), Suit::None);
                QCOMPARE(RankOf(card), 0);
                QVERIFY(IsMajorArcanum(card));
                continue;
            }
            const QString expected = QLatin1String(ranks[RankOf(card)]) + QLatin1String(" of ")
                + QLatin1String(suits[int(SuitOf(card))]);
            QCOMPARE(name, expected);
        }
        QCOMPARE(CardName(22), QStringLiteral("The Fool"));
        QCOMPARE(CardName(0), QString());
        QCOMPARE(CardName(79), QString());
    }

    // With the card database open, names come from its table "karten";
    // an empty row falls back to the built-in name.
    void cardNameFromTheDatabase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarot.db"));
        // The temporary directory, and the database file with it, is removed when dir goes out of
        // scope.
        QVERIFY(makeNamesDatabase(path));
        QVERIFY(gDatabase.open(path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly));
        const QString first = CardName(1);
        const QString last = CardName(78);
        const QString empty = CardName(5);
        // Closed before any comparison, because a failing QCOMPARE returns from the slot and would
        // otherwise leave the database open for later tests.
        gDatabase.close();
        QCOMPARE(first, QStringLiteral("Karte 1"));
        QCOMPARE(last, QStringLiteral("Karte 78"));
        // Row 5 is empty, so card 5 falls back to its built-in name.
        QCOMPARE(empty, QStringLiteral("The Hierophant"));
        // Once the database is closed, names come from the built-in list again.
        QCOMPARE(CardName(1), QStringLiteral("The Magician"));
    }

    void drawGivesDistinctFlaggedCards_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("cross 4") << 4;
        QTest::newRow("relationship 6") << 6;
        QTest::newRow("gypsy oracle 7") << 7;
        QTest::newRow("celtic cross 10") << 10;
        QTest::newRow("free table 15") << 15;
        // Zero cards: nothing is written, nothing is flagged, and every slot keeps the sentinel.
        QTest::newRow("no card") << 0;
    }
    void drawGivesDistinctFlaggedCards()
    {
        QFETCH(int, count);
        std::array<int, 16> target;
        target.fill(kSentinel);
        DrawCards(count, target);
        checkReading(target, count);
        QCOMPARE(flaggedCount(), count);
        QCOMPARE(target[0], kSentinel); // index 0 is no position
        for (std::size_t p = std::size_t(count) + 1; p < target.size(); ++p)
            QCOMPARE(target[p], kSentinel); // later positions keep an earlier reading's entries
    }

    void wholeDeckInOneDraw()
    {
        // 79 slots, so positions 1..78 can hold the whole deck.
        std::array<int, 79> target{};
        DrawCards(78, target);
        std::array<int, 78> sorted;
        // Drops slot 0 and sorts positions 1..78, which must then read 1, 2, ..., 78, each card
        // exactly once.
        std::copy(target.begin() + 1, target.end(), sorted.begin());
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 78; ++i)
            QCOMPARE(sorted[std::size_t(i)], i + 1);
        QCOMPARE(FreeCardCount(), 0);
    }

    // A Celtic Cross, then a Gypsy Oracle: the second shares no card with
    // the first, and the first one's flags stay.
    void flagsAccumulateAcrossReadings()
    {
        // Reseeds before each reading, the way a game reseeds before its draw.
        DeckRandom::SeedDraw();
        DrawCards(10, gDrawnCards);
        const auto celtic = gDrawnCards;
        DeckRandom::SeedDraw();
        DrawCards(7, gDrawnCards);
        checkReading(gDrawnCards, 7);
        for (int p = 1; p <= 7; ++p)
            for (int c = 1; c <= 10; ++c)
                QVERIFY(gDrawnCards[std::size_t(p)] != celtic[std::size_t(c)]);
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(gCardUsed[std::size_t(celtic[std::size_t(c)])], std::uint8_t(255));
        // 10 + 7 = 17 flagged and 78 - 17 = 61 free; there was no gathering in, since 68 cards
        // were free for the 7.
        QCOMPARE(flaggedCount(), 17);
        QCOMPARE(FreeCardCount(), 61);
    }

    void dailyDrawLeavesEveryFlag()
    {
        std::array<int, 16> reading{};
        // Flags 15 cards first, so the daily draws can be checked against taken cards.
        DrawCards(15, reading);
        const auto before = gCardUsed;
        QSet<int> seen;
        // With uniform draws, 2000 picks over 78 cards leave on average about 78·(77/78)^2000,
        // roughly 5e-10, cards unseen, so all 78 are expected to appear.
        for (int i = 0; i < 2000; ++i) {
            const int card = DrawDailyCard();
            QVERIFY(IsCardNumber(card));
            seen.insert(card);
        }
        // The daily card must leave the flags exactly as they were.
        QVERIFY(gCardUsed == before);
        // It also draws cards an earlier reading took.
        bool drewAFlaggedCard = false;
        for (int p = 1; p <= 15; ++p)
            drewAFlaggedCard = drewAFlaggedCard || seen.contains(reading[std::size_t(p)]);
        QVERIFY(drewAFlaggedCard);
        QCOMPARE(seen.size(), 78);

        // Even with every card taken it never waits for a free one.
        std::fill(gCardUsed.begin() + 1, gCardUsed.end(), std::uint8_t(255));
        QVERIFY(IsCardNumber(DrawDailyCard()));
        QCOMPARE(flaggedCount(), 78);
    }

    // The deck is gathered in only when a draw needs more than remain free.
    void gatherInWhenTooFewRemain_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("gathered");
        // 68 taken leaves 10 free for a 10-card draw, which is enough, so flags grow to 78 and the
        // cards come from 69..78.
        QTest::newRow("exactly enough free") << 68 << 10 << false;
        // 69 taken leaves 9 free for 10 cards, so the deck is gathered in and only the 10 new
        // cards stay flagged.
        QTest::newRow("one too few") << 69 << 10 << true;
        QTest::newRow("all taken, one card") << 78 << 1 << true;
        QTest::newRow("free table after 70") << 70 << 15 << true;
        QTest::newRow("cross with 4 free") << 74 << 4 << false;
    }
    void gatherInWhenTooFewRemain()
    {
        QFETCH(int, taken);
        QFETCH(int, count);
        QFETCH(bool, gathered);
        // Takes the lowest numbers, so a draw without gathering in can only pick cards above
        // taken.
        for (int card = 1; card <= taken; ++card)
            gCardUsed[std::size_t(card)] = 255;
        std::array<int, 16> target{};
        DrawCards(count, target);
        checkReading(target, count);
        QCOMPARE(flaggedCount(), gathered ? count : taken + count);
        if (!gathered) {
            for (int p = 1; p <= count; ++p)
                QVERIFY(target[std::size_t(p)] > taken);
        }
    }

    // A long program run: games opened one after another until far more than
    // 78 cards have been drawn. Every reading ends and has distinct cards,
    // and no reading shares a card with the one before unless the deck had
    // to be gathered in for it.
    void longRunNeverHangs()
    {
        // Turns off info-level messages of the deck category for the thousands of draws that
        // follow.
        QLoggingCategory::setFilterRules(QStringLiteral("mirelune.data.deck.info=false"));
        // One round draws 10+7+7+6+4+15+10+7+6+15+4+10 = 101 cards, so 40 rounds draw 4040.
        const int counts[] = {10, 7, 7, 6, 4, 15, 10, 7, 6, 15, 4, 10};
        int drawn = 0;
        int gatherings = 0;
        std::array<int, 16> previous{};
        int previousCount = 0;
        for (int round = 0; round < 40; ++round) {
            for (int count : counts) {
                const int freeBefore = FreeCardCount();
                DeckRandom::SeedDraw();
                std::array<int, 16> target{};
                DrawCards(count, target);
                checkReading(target, count);
                // Only when enough cards were free must the reading avoid the previous one's
                // cards; otherwise the deck was gathered in and overlaps are allowed.
                if (freeBefore >= count) {
                    for (int p = 1; p <= count; ++p)
                        for (int q = 1; q <= previousCount; ++q)
                            QVERIFY(target[std::size_t(p)] != previous[std::size_t(q)]);
                } else {
                    ++gatherings;
                }
                previous = target;
                previousCount = count;
                drawn += count;
            }
        }
        QVERIFY(drawn > 78 * 10);
        // At most 78 cards can be drawn between two gatherings, so 4040 cards need at least
        // ceil(4040/78) - 1 = 51 of them, well above 10.
        QVERIFY(gatherings >= 10);
    }

    void orientationDistribution_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("daily card, 1 to 3") << 3;
        QTest::newRow("reversible position, 1 to 2") << 2;
    }
    void orientationDistribution()
    {
        QFETCH(int, k);
        // Each value is expected 10000 times for k = 3 and 15000 times for k = 2; the 5% tolerance
        // allows ±500 and ±750.
        constexpr int draws = 30000;
        // Indexed by value 1..3; slot 0 stays unused.
        std::array<int, 4> counts{};
        DeckRandom::SeedDraw();
        for (int i = 0; i < draws; ++i) {
            const int value = DrawOrientation(k);
            QVERIFY(value >= 1 && value <= k);
            ++counts[std::size_t(value)];
        }
        const double expected = double(draws) / k;
        for (int v = 1; v <= k; ++v)
            QVERIFY2(std::abs(counts[std::size_t(v)] - expected) < 0.05 * expected,
                     qPrintable(QStringLiteral("value %1 drawn %2 times of %3").arg(v).arg(counts[std::size_t(v)]).arg(draws)));
        // Neighbouring draws are not tied together (a reading's positions are
        // reversed independently): the value after a reversed one is still even.
        int reversedAfterReversed = 0;
        int reversedCount = 0;
        // Primes last so that the first comparison in the loop has a predecessor.
        int last = DrawOrientation(k);
        for (int i = 0; i < draws; ++i) {
            const int value = DrawOrientation(k);
            if (last == k) {
                ++reversedCount;
                reversedAfterReversed += value == k;
            }
            last = value;
        }
        // If draws are independent, a k follows a k with share about 1/k, so about 0.33 or 0.5,
        // within 0.05.
        const double share = double(reversedAfterReversed) / reversedCount;
        QVERIFY2(std::abs(share - 1.0 / k) < 0.05, qPrintable(QString::number(share)));
    }

    void seedMakesDrawsReproducible()
    {
        // Each call resets the flags and the seed, then draws one orientation, 10 cards and 5
        // cards, with SeedDraw before each reading.
        const auto readingAfterSeed = [](quint64 seed) {
            GatherInDeck();
            DeckRandom::SetRunSeed(seed);
            std::array<int, 16> first{};
            std::array<int, 16> second{};
            DeckRandom::SeedDraw();
            const int orientation = DrawOrientation(2);
            DrawCards(10, first);
            DeckRandom::SeedDraw();
            DrawCards(5, second);
            return std::make_tuple(orientation, first, second);
        };
        // The same seed must repeat the orientation and both readings.
        QVERIFY(readingAfterSeed(99) == readingAfterSeed(99));
        QVERIFY(std::get<1>(readingAfterSeed(99)) != std::get<1>(readingAfterSeed(100)));
        // Seeds that differ only in their upper half give other runs too.
        QVERIFY(std::get<1>(readingAfterSeed(5)) != std::get<1>(readingAfterSeed(5 + (quint64(1) << 40))));

        // Pinned: a change of the generator or of the draw must show here,
        // because a reported seed has to give the reported reading again.
        GatherInDeck();
        DeckRandom::SetRunSeed(1);
        DeckRandom::SeedDraw();
        std::array<int, 16> pinned{};
        DrawCards(10, pinned);
        // Slot 0 and positions 11..15 stay 0 from value-initialisation; positions 1..10 hold the
        // reading that seed 1 must give.
        const std::array<int, 16> expected{0, 67, 55, 33, 26, 65, 1, 43, 40, 11, 60, 0, 0, 0, 0, 0};
        QCOMPARE(pinned, expected);
    }

    // The load step's order is fixed (orientations first, then cards), so a
    // reported seed gives the same reading in every window.
    void readingDrawKeepsTheLoadStepOrder_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("orientations");
        QTest::newRow("celtic cross") << 10 << 2;
        QTest::newRow("relationship") << 6 << 6;
        QTest::newRow("gypsy oracle") << 7 << 0;
        QTest::newRow("free table") << 15 << 0;
    }
    void readingDrawKeepsTheLoadStepOrder()
    {
        QFETCH(int, cards);
        QFETCH(int, orientations);
        // init has already gathered in the deck, so only the seed needs setting here.
        DeckRandom::SetRunSeed(808);
        std::array<int, 16> viaReading{};
        const std::vector<int> drawn = DrawReading(cards, orientations, viaReading);

        GatherInDeck();
        DeckRandom::SetRunSeed(808);
        // Replays by hand what DrawReading must do: seed, draw the orientations with k = 2, then
        // draw the cards.
        DeckRandom::SeedDraw();
        std::vector<int> expectedOrientations;
        for (int i = 0; i < orientations; ++i)
            expectedOrientations.push_back(DrawOrientation(2));
        std::array<int, 16> byHand{};
        DrawCards(cards, byHand);

        QCOMPARE(drawn, expectedOrientations);
        QCOMPARE(viaReading, byHand);
        // Each reading orientation is 1 or 2, as DrawOrientation(2) gives.
        for (int value : drawn)
            QVERIFY(value == 1 || value == 2);
    }

    void dailyReadingDrawsOrientationThenCard()
    {
        DeckRandom::SetRunSeed(909);
        const auto before = gCardUsed;
        // Must match a seeded DrawOrientation(3) followed by DrawDailyCard, and flag nothing.
        const DailyDraw daily = DrawDailyReading();
        DeckRandom::SetRunSeed(909);
        DeckRandom::SeedDraw();
        const int orientation = DrawOrientation(3);
        const int card = DrawDailyCard();
        QCOMPARE(daily.orientation, orientation);
        QCOMPARE(daily.card, card);
        QVERIFY(gCardUsed == before);
    }

    void seedFromEnvironment()
    {
        qputenv("MIRELUNE_SEED", "4711");
        // With no explicit seed, the run seed is taken from MIRELUNE_SEED.
        DeckRandom::SetRunSeed(std::nullopt);
        QCOMPARE(DeckRandom::RunSeed(), std::optional<quint64>(4711));
        std::array<int, 16> a{};
        DrawCards(7, a);
        // Gathers in so the second draw starts from the same free cards as the first.
        GatherInDeck();
        DeckRandom::SetRunSeed(4711);
        std::array<int, 16> b{};
        DrawCards(7, b);
        QCOMPARE(a, b);

        qputenv("MIRELUNE_SEED", "not a number");
        // An unparsable value must log a warning that names the variable and leave no seed; the
        // test fails if that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("MIRELUNE_SEED")));
        DeckRandom::SetRunSeed(std::nullopt);
        QCOMPARE(DeckRandom::RunSeed(), std::nullopt);

        // Removing the variable also keeps it from reaching later tests.
        qunsetenv("MIRELUNE_SEED");
        DeckRandom::SetRunSeed(std::nullopt);
        QCOMPARE(DeckRandom::RunSeed(), std::nullopt);
    }

    void picturePaths_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("file");
        QTest::newRow("first card") << 1 << QStringLiteral("1.jpg");
        QTest::newRow("one digit") << 7 << QStringLiteral("7.jpg");
        QTest::newRow("ten, no leading zero") << 10 << QStringLiteral("10.jpg");
        QTest::newRow("the fool") << 22 << QStringLiteral("22.jpg");
        QTest::newRow("last card") << 78 << QStringLiteral("78.jpg");
    }
    void picturePaths()
    {
        QFETCH(int, card);
        QFETCH(QString, file);
        // gDeckFolder is global, so it is restored before the explicit-folder check.
        const QString saved = gDeckFolder;
        gDeckFolder = QStringLiteral("/opt/mirelune/Bilder");
        // The path is the folder, a slash, and then the plain card number with ".jpg" and no
        // padding.
        QCOMPARE(CardPicturePath(card), QStringLiteral("/opt/mirelune/Bilder/") + file);
        gDeckFolder = saved;
        // An explicit folder takes the place of gDeckFolder, and a space in it is kept as is.
        QCOMPARE(CardPicturePath(card, QStringLiteral("/home/u/My Deck")), QStringLiteral("/home/u/My Deck/") + file);
    }
};

// Creates a core application without a GUI and runs every slot of TestDeck.
QTEST_GUILESS_MAIN(TestDeck)
#include "tst_deck.moc"

/*
 * Checks the quintessence arithmetic of a reading. Card numbers become values (QuintRacun), values
 * are summed into a byte (QuintessenceSum), the sum folds into q (QuintessenceNumber), and q picks
 * a picture card for each game. QuintRacun and QuintessenceOfReading work on the global
 * gDrawnCards, whose positions start at 1. That array keeps its contents from one test function to
 * the next, so every test that uses it clears it first.
 */
#include "Deck.h"
#include "ProgramValues.h"
#include "Quintessence.h"

#include <QTest>

#include <array>
#include <initializer_list>

namespace {

// Clears every entry first, so no earlier test's reading leaks into this one.
void setReading(std::initializer_list<int> cards)
{
    gDrawnCards.fill(0);
    std::size_t p = 1;
    for (int card : cards)
        gDrawnCards[p++] = card;
}

} // namespace

class TestQuintessence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fold is not a plain digit sum: one digit counts twice, three
    // digits add the number of the first two.
    void fold_data()
    {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("q");
        QTest::newRow("nothing counts") << 0 << 0;
        QTest::newRow("5 counts twice") << 5 << 10;
        QTest::newRow("7 counts twice") << 7 << 14;
        QTest::newRow("9 counts twice") << 9 << 18;
        // Two digits are summed plainly: 47 is 4 + 7 = 11.
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("19") << 19 << 10;
        QTest::newRow("28") << 28 << 10;
        QTest::newRow("47") << 47 << 11;
        QTest::newRow("99") << 99 << 18;
        // Three digits: 100 is 1 + 0 + 10 = 11, and 255 is 2 + 5 + 25 = 32.
        QTest::newRow("100") << 100 << 11;
        QTest::newRow("147 is 1+7+14, not 12") << 147 << 22;
        QTest::newRow("159 is the largest q") << 159 << 25;
        QTest::newRow("165, ten cards at most") << 165 << 22;
        QTest::newRow("255, the byte's top") << 255 << 32;
    }
    void fold()
    {
        QFETCH(int, sum);
        QFETCH(int, q);
        QCOMPARE(QuintessenceNumber(sum), q);
    }

    void foldStaysWithinTheCardsForEveryReachableSum()
    {
        // 165 is taken as the largest sum ten cards reach; across 1 to 165 q stays within 1 to 25,
        // and 159 gives the top value, 25.
        for (int sum = 1; sum <= 165; ++sum) {
            const int q = QuintessenceNumber(sum);
            QVERIFY2(q >= 1 && q <= 25, qPrintable(QStringLiteral("%1 -> %2").arg(sum).arg(q)));
        }
    }

    void quintRacunTurnsCardsIntoValues()
    {
        // After conversion 22, 33, 36 and 78 count 0; 23 and 65 count 1; 32 and 74 count 10; 5 and
        // 21 keep their numbers.
        setReading({22, 23, 32, 33, 36, 5, 21, 65, 78, 74});
        gDrawnCards[11] = 40; // an earlier reading's entry beyond this one's positions
        QuintRacun(10);
        // Position 11 keeps 40 because only positions 1 to 10 are converted, and index 0 stays 0.
        const std::array<int, 16> expected{0, 0, 1, 10, 0, 0, 5, 21, 1, 0, 10, 40, 0, 0, 0, 0};
        QCOMPARE(gDrawnCards, expected);
        // A second click recomputes from the values and changes nothing.
        QuintRacun(10);
        QCOMPARE(gDrawnCards, expected);
    }

    void quintRacunOnItsOwnList()
    {
        std::array<int, 8> list{99, 37, 46, 47, 0, 1, 2, 3};
        // The overload converts the given array in place; with 4, positions 1 to 4 change, while
        // index 0 (99) and positions 5 to 7 keep their values.
        QuintRacun(4, list);
        const std::array<int, 8> expected{99, 1, 10, 0, 0, 1, 2, 3};
        QCOMPARE(list, expected);
    }

    void sumIsHeldInAByte()
    {
        std::array<int, 16> values{};
        for (std::size_t p = 1; p <= 13; ++p)
            values[p] = 21;
        // Thirteen values of 21 add up to 273, which wraps past 255 to 17; three give 63; a count
        // of 0 sums nothing.
        QCOMPARE(QuintessenceSum(13, values), 273 - 256);
        QCOMPARE(QuintessenceSum(3, values), 63);
        QCOMPARE(QuintessenceSum(0, values), 0);
    }

    void readings_data()
    {
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("pictureCard");
        const int gypsy = int(QuintessenceGame::GypsyOracle);
        const int relationship = int(QuintessenceGame::Relationship);
        const int celtic = int(QuintessenceGame::CelticCross);
        const int deciding = int(QuintessenceGame::DecidingMatch);
        // 1 + 2 + ... + 7 = 28, which folds to 2 + 8 = 10.
        QTest::newRow("gypsy oracle 1 to 7: S 28") << QList<int>{1, 2, 3, 4, 5, 6, 7} << gypsy << 10 << 10;
        // 5 alone is the sum, and a single digit counts twice: q 10.
        QTest::newRow("relationship, only a 5 counts")
            << QList<int>{33, 22, 5, 48, 64, 78} << relationship << 10 << 10;
        // Only the 5 counts, so q is 10, and the Celtic Cross shows 1 + 0 = 1.
        QTest::newRow("celtic cross q 10 shows card 1")
            << QList<int>{5, 22, 33, 34, 35, 36, 47, 48, 49, 50} << celtic << 10 << 1;
        // S 144: 1 + 4 + 14.
        QTest::newRow("celtic cross q 19 shows card 10")
            << QList<int>{21, 20, 19, 18, 17, 16, 15, 14, 4, 22} << celtic << 19 << 10;
        // 140 + 8 = 148, which gives 1 + 8 + 14 = 23; that is above 22, so the card stays 23.
        QTest::newRow("celtic cross q 23 shows card 23")
            << QList<int>{21, 20, 19, 18, 17, 16, 15, 14, 8, 22} << celtic << 23 << 23;
        // 21 down to 16 add up to 111, and 34 adds nothing: 1 + 1 + 11 = 13.
        QTest::newRow("deciding match q 13 keeps card 13")
            << QList<int>{21, 20, 19, 18, 17, 16, 34} << deciding << 13 << 13;
        // A sum of 0 gives q 0 and picture card 0 for every game.
        QTest::newRow("every card counts 0")
            << QList<int>{22, 33, 34, 35, 36, 47, 48} << gypsy << 0 << 0;
        // The six pips add up to 45, which folds to 4 + 5 = 9.
        QTest::newRow("suit pips: 10+9+8+7+6+5 of wands")
            << QList<int>{32, 31, 30, 29, 28, 27} << relationship << 9 << 9;
    }
    void readings()
    {
        QFETCH(QList<int>, cards);
        QFETCH(int, game);
        QFETCH(int, q);
        QFETCH(int, pictureCard);
        gDrawnCards.fill(0);
        for (qsizetype i = 0; i < cards.size(); ++i)
            gDrawnCards[std::size_t(i + 1)] = cards[i];
        const int n = int(cards.size());
        QCOMPARE(QuintessenceOfReading(n), q);
        QCOMPARE(QuintessencePictureCard(q, QuintessenceGame(game)), pictureCard);
        // The second click shows the same card.
        QCOMPARE(QuintessenceOfReading(n), q);
    }

    // The Celtic Cross shows the card of q's digit sum for q 10 to 22; the
    // other games always show card q.
    void celticCrossPictures_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("card");
        // Indexed by q - 10: q 19 gives 1 + 9 = 10, q 20 gives 2, q 22 gives 4.
        const int cards[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 4};
        for (int q = 10; q <= 22; ++q)
            QTest::addRow("q %d", q) << q << cards[q - 10];
        // Values of q outside 10 to 22 show their own card.
        QTest::newRow("q 9 keeps 9") << 9 << 9;
        QTest::newRow("q 1 keeps 1") << 1 << 1;
        QTest::newRow("q 23 keeps 23") << 23 << 23;
        QTest::newRow("q 25 keeps 25") << 25 << 25;
    }
    void celticCrossPictures()
    {
        QFETCH(int, q);
        QFETCH(int, card);
        QCOMPARE(QuintessencePictureCard(q, QuintessenceGame::CelticCross), card);
        for (auto other : {QuintessenceGame::GypsyOracle, QuintessenceGame::DecidingMatch,
                           QuintessenceGame::Relationship})
            QCOMPARE(QuintessencePictureCard(q, other), q);
    }
};

QTEST_GUILESS_MAIN(TestQuintessence)
#include "tst_quintessence.moc"

// The chains and slots of the six tables against the rules of the games'
// tables: the range each chain covers, the places it must pass, steps small
// enough to read as one winding chain, and everything inside the window.

#include "TableLayout.h"

#include <QTest>

#include <algorithm>

using Places = QList<std::pair<int, TableLayout::Point>>;
// The alias lets this macro take a pair type whose spelling holds a comma, and the declaration
// lets QTest::addColumn and QFETCH carry the list of expected places through QVariant.
Q_DECLARE_METATYPE(Places)

class tst_TableLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs chain once for each row added here, matching the data function to the test by
    // its name with the _data suffix.
    void chain_data();
    void chain();
    void slotPlaces_data();
    void slotPlaces();
    // Checks that the legKelt chain puts cards 28 and 29 on the same spot.
    void celticCrossSharesOnePlace();
    void lookUpByName();
};

void tst_TableLayout::chain_data()
{
    QTest::addColumn<QString>("table");
    // The comment is fixed by the lambda below, whose argument order differs from QRect's own
    // constructors.
    QTest::addColumn<QRect>("range"); // left, top, right, bottom of the bodies' top-left corners
    QTest::addColumn<Places>("places");

    // Takes both x bounds, then both y bounds. The rectangle is built from two corner points, so
    // its bounds are inclusive: range(120, 10080, 360, 5400) gives left 120, right 10080, top 360
    // and bottom 5400, exactly the extremes compared below.
    const auto range = [](int x1, int x2, int y1, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    QTest::newRow("legTag") << QStringLiteral("legTag") << range(120, 10080, 360, 5400)
                            << Places{{0, {120, 3240}}, {1, {480, 3480}}, {25, {6000, 5400}}, {37, {8520, 360}},
                                      {50, {8280, 5280}}, {66, {360, 5160}}, {77, {6840, 4680}}};
    QTest::newRow("legkreuz") << QStringLiteral("legkreuz") << range(480, 9600, 3600, 5520)
                              << Places{{0, {480, 5400}}, {1, {960, 5160}}, {25, {9600, 4920}}, {50, {5400, 5400}},
                                        {77, {960, 5280}}};
    QTest::newRow("legBez") << QStringLiteral("legBez") << range(360, 9840, 3240, 5880)
                            << Places{{0, {360, 4320}}, {1, {600, 4560}}, {33, {9840, 4680}}, {51, {1440, 5640}},
                                      {77, {9240, 5280}}};
    QTest::newRow("legKelt") << QStringLiteral("legKelt") << range(240, 10080, 120, 6120)
                             << Places{{0, {240, 6000}}, {7, {2400, 3360}}, {15, {5040, 120}}, {43, {10080, 3720}},
                                       {50, {9480, 6000}}, {65, {3360, 6120}}, {77, {6360, 3360}}};
    QTest::newRow("legZig") << QStringLiteral("legZig") << range(2280, 7800, 3240, 5760)
                            << Places{{0, {2400, 5040}}, {16, {7800, 4440}}, {32, {4200, 5760}}, {53, {2280, 5640}},
                                      {77, {7200, 3960}}};
    QTest::newRow("legEnt") << QStringLiteral("legEnt") << range(720, 9960, 3600, 6120)
                            << Places{{0, {1080, 5400}}, {1, {1320, 5760}}, {25, {9960, 5640}}, {50, {5760, 6000}},
                                      {77, {720, 6120}}};
}

void tst_TableLayout::chain()
{
    QFETCH(QString, table);
    QFETCH(QRect, range);
    QFETCH(Places, places);
    const TableLayout *layout = TableLayout::find(table);
    QVERIFY(layout);
    const TableLayout::Chain &chain = *layout->chain;

    // Each listed pair is a chain index and the top-left corner expected there; the remaining
    // cards are checked only by the rules further down.
    for (const auto &[index, place] : places) {
        QCOMPARE(chain[size_t(index)].x, place.x);
        QCOMPARE(chain[size_t(index)].y, place.y);
    }

    // Each minmax_element call orders by one coordinate only, so just the x of the x pair and the
    // y of the y pair are read when the bounding box is built.
    const auto [minX, maxX] = std::minmax_element(chain.begin(), chain.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(chain.begin(), chain.end(), [](auto a, auto b) { return a.y < b.y; });
    // Both sides are built from corner points, so the extreme positions must match the range
    // exactly, not merely lie within it.
    QCOMPARE(QRect(QPoint(minX->x, minY->y), QPoint(maxX->x, maxY->y)), range);

    // From one card to the next: 0 to 1440 twips across and 0 to 1200 down
    // or up, mostly 120 to 480.
    int usualSteps = 0;
    // Step i runs from card i - 1 to card i, so a chain of n cards has n - 1 steps.
    for (size_t i = 1; i < chain.size(); ++i) {
        const int dx = std::abs(chain[i].x - chain[i - 1].x);
        const int dy = std::abs(chain[i].y - chain[i - 1].y);
        QVERIFY2(dx <= 1440 && dy <= 1200, qPrintable(QStringLiteral("step to card %1").arg(i)));
        // A step counts as usual when its larger component falls in 120..480; a move of 240 across
        // and 600 down has 600 as its larger component and does not count.
        const int step = std::max(dx, dy);
        if (step >= 120 && step <= 480)
            ++usualSteps;
    }
    // 77 / 2 truncates to 38, so at least 39 steps must be usual.
    QVERIFY2(usualSteps > 77 / 2, qPrintable(QStringLiteral("only %1 usual steps").arg(usualSteps)));

    // Every card, with its click target, lies inside the 12000 x 9000 window.
    for (const TableLayout::Point &p : chain) {
        // Every place lies on a 120-twip grid.
        QVERIFY(p.x % 120 == 0 && p.y % 120 == 0);
        // Whichever of the body and the click target reaches further right must end by 12000. A
        // click target at offset 60 and 1500 wide reaches 1560 and is used whenever that exceeds
        // bodyWidth.
        QVERIFY(p.x + std::max(layout->bodyWidth, layout->clickTarget.x + layout->clickTarget.width) <= 12000);
        QVERIFY(p.y + std::max(layout->bodyHeight, layout->clickTarget.y + layout->clickTarget.height) <= 9000);
    }
}

// One row per table: the number of card slots, the name given to the slot pictures, and the
// picture index of slot 1.
void tst_TableLayout::slotPlaces_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<int>("firstImage");
    QTest::newRow("legTag") << QStringLiteral("legTag") << 1 << QStringLiteral("Imag") << 1;
    QTest::newRow("legkreuz") << QStringLiteral("legkreuz") << 4 << QStringLiteral("Imag") << 1;
    QTest::newRow("legBez") << QStringLiteral("legBez") << 6 << QStringLiteral("Image1") << 1;
    QTest::newRow("legKelt") << QStringLiteral("legKelt") << 10 << QStringLiteral("Imag") << 1;
    QTest::newRow("legZig") << QStringLiteral("legZig") << 7 << QStringLiteral("Imag") << 0;
    QTest::newRow("legEnt") << QStringLiteral("legEnt") << 7 << QStringLiteral("Imag") << 1;
}

void tst_TableLayout::slotPlaces()
{
    QFETCH(QString, table);
    QFETCH(int, cards);
    QFETCH(QString, imageName);
    QFETCH(int, firstImage);
    const TableLayout *layout = TableLayout::find(table);
    QVERIFY(layout);
    QCOMPARE(layout->cardCount, cards);
    QCOMPARE(layout->slots.size(), cards);
    QCOMPARE(QString::fromLatin1(layout->slotImageName), imageName);
    // Only the two ends of the numbering are checked. legKelt must map slot 10 to 1 + 10 - 1 = 10,
    // and legZig, which starts at 0, must map slot 7 to 6.
    QCOMPARE(layout->slotImageIndex(1), firstImage);
    QCOMPARE(layout->slotImageIndex(cards), firstImage + cards - 1);

    const QRect window(0, 0, 12000, 9000);
    QList<QRect> frames;
    for (const TableLayout::Slot &slot : layout->slots) {
        // Every slot picture has the same height; its frame starts 120 left of it and 120 above
        // it.
        QCOMPARE(slot.image.height, 2655);
        QCOMPARE(slot.frame.x, slot.image.x - 120);
        QCOMPARE(slot.frame.y, slot.image.y - 120);
        const QRect frame(slot.frame.x, slot.frame.y, slot.frame.width, slot.frame.height);
        // QRect bounds are inclusive, so a frame at x 0 that is 12000 wide ends at 11999 and still
        // fits in the window.
        QVERIFY(window.contains(frame));
        // The frame surrounds its picture.
        QVERIFY(frame.contains(QRect(slot.image.x, slot.image.y, slot.image.width, slot.image.height)));
        // Each frame is compared with all the frames before it, so every pair is checked once.
        // Frames may touch edge to edge: a frame whose right edge is 1199 does not intersect one
        // that starts at x 1200.
        for (const QRect &other : frames)
            QVERIFY2(!other.intersects(frame), "slots must not cover one another");
        frames << frame;
    }
}

void tst_TableLayout::celticCrossSharesOnePlace()
{
    const TableLayout::Chain &chain = *TableLayout::find(QStringLiteral("legKelt"))->chain;
    // Both coordinates of the two indices must match.
    QCOMPARE(chain[28].x, chain[29].x);
    QCOMPARE(chain[28].y, chain[29].y);
}

void tst_TableLayout::lookUpByName()
{
    // Both the names and their order are compared, and the order is the same as the data rows.
    QCOMPARE(TableLayout::names(), (QStringList{QStringLiteral("legTag"), QStringLiteral("legkreuz"),
                                                QStringLiteral("legBez"), QStringLiteral("legKelt"),
                                                QStringLiteral("legZig"), QStringLiteral("legEnt")}));
    // Object names are matched exactly, as the windows carry them.
    QCOMPARE(TableLayout::find(QStringLiteral("legKreuz")), nullptr);
    // A null name matches no table either.
    QCOMPARE(TableLayout::find(QString()), nullptr);
}

// The main generated here creates no QApplication, so these tests rely on no widgets and no
// display; the moc include supplies the Q_OBJECT code for the class declared in this file.
QTEST_APPLESS_MAIN(tst_TableLayout)
#include "tst_tablelayout.moc"

#include "CardPicture.h"
#include "Deck.h"
#include "OrdinaryUser.h"
#include "ProgramValues.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A card-shaped picture (not square, so a turn that swaps the wrong sides
// shows) with a differently coloured 4 x 4 block in each corner.
const QColor kTopLeft(Qt::red);
const QColor kTopRight(Qt::green);
const QColor kBottomLeft(Qt::blue);
const QColor kBottomRight(Qt::yellow);

// Paints a white w x h picture with a 4 x 4 block in each corner, placed from the far edges by w -
// 1 - x and h - 1 - y; for the default 36 x 63 the top-right block covers x = 32 to 35. Sizes
// below 8 in either direction would let the blocks overlap.
QImage markedCard(int w = 36, int h = 63)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.setPixelColor(x, y, kTopLeft);
            image.setPixelColor(w - 1 - x, y, kTopRight);
            image.setPixelColor(x, h - 1 - y, kBottomLeft);
            image.setPixelColor(w - 1 - x, h - 1 - y, kBottomRight);
        }
    }
    return image;
}

// The same seed always gives the same picture. The top byte is forced to 0xff so every pixel is
// opaque, and only the low 24 bits are random, so the pixel values compare exactly.
QImage noise(int w, int h, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    return image;
}

// Checks a single pixel for an exact colour match, so lossy formats are not suited to it.
bool isCornerOf(const QImage &image, int x, int y, const QColor &colour)
{
    return image.pixelColor(x, y) == colour;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows that the slot of
// the same name reads with QFETCH.
class TestCardPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // TurnCardHalf works in place on its argument, and the picture keeps its 36 x 63 size.
    void halfTurnMovesEachCornerToTheOpposite()
    {
        QImage card = markedCard();
        TurnCardHalf(card);
        QCOMPARE(card.size(), QSize(36, 63));
        // A mere top-to-bottom mirror would put red bottom left, a mere
        // left-to-right mirror top right.
        QVERIFY(isCornerOf(card, 35, 62, kTopLeft));
        // For a 36 x 63 picture, (35, 62) is the bottom-right pixel and (0, 0) the top-left one.
        QVERIFY(isCornerOf(card, 0, 62, kTopRight));
        QVERIFY(isCornerOf(card, 35, 0, kBottomLeft));
        QVERIFY(isCornerOf(card, 0, 0, kBottomRight));
        // The middle pixel lies away from every corner block, so it must still be white after the
        // turn.
        QCOMPARE(card.pixelColor(18, 30), QColor(Qt::white));
    }

    void halfTurnMapsEveryPixel()
    {
        // Both sides are odd-even (37 x 64), so a middle column exists that must map onto itself,
        // and an off-by-one in either direction would show.
        const QImage source = noise(37, 64, 3);
        QImage turned = source;
        TurnCardHalf(turned);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                QCOMPARE(turned.pixel(source.width() - 1 - x, source.height() - 1 - y), source.pixel(x, y));
        // Two half turns give the picture back.
        TurnCardHalf(turned);
        QCOMPARE(turned, source);
    }

    void quarterTurnIsClockwise()
    {
        // TurnCardQuarter returns a new picture rather than changing its argument.
        const QImage turned = TurnCardQuarter(markedCard());
        QCOMPARE(turned.size(), QSize(63, 36)); // the card lies crosswise
        QVERIFY(isCornerOf(turned, 62, 0, kTopLeft));     // top-left lands top right
        QVERIFY(isCornerOf(turned, 62, 35, kTopRight));   // the top edge points right
        // A clockwise turn also puts bottom-left at the top left and bottom-right at the bottom
        // left.
        QVERIFY(isCornerOf(turned, 0, 0, kBottomLeft));
        QVERIFY(isCornerOf(turned, 0, 35, kBottomRight));
    }

    void quarterTurnMapsEveryPixel_data()
    {
        QTest::addColumn<QSize>("size");
        // The rows cover a full-size card, odd sides, and a single row whose 9 x 1 picture must
        // come back as 1 x 9.
        QTest::newRow("standard card") << QSize(360, 630);
        QTest::newRow("odd sizes") << QSize(37, 61);
        QTest::newRow("one row") << QSize(9, 1);
    }
    void quarterTurnMapsEveryPixel()
    {
        QFETCH(QSize, size);
        const QImage source = noise(size.width(), size.height(), 11);
        const QImage turned = TurnCardQuarter(source);
        QCOMPARE(turned.size(), size.transposed());
        // In a clockwise turn, source pixel (x, y) lands at (h - 1 - y, x); for a 37 x 61 source,
        // (0, 0) lands at (60, 0), the top-right of the 61 x 37 result.
        const int h = source.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < source.width(); ++x)
                QCOMPARE(turned.pixel(h - 1 - y, x), source.pixel(x, y));
        // Four quarter turns give the picture back; the crossing card is not
        // blurred by resampling.
        QCOMPARE(TurnCardQuarter(TurnCardQuarter(TurnCardQuarter(turned))).convertToFormat(source.format()), source);
    }

    void turningNothingIsHarmless()
    {
        QImage none;
        // A null picture stays null through a half turn, and a quarter turn of a null picture
        // gives a null picture, without either call failing.
        TurnCardHalf(none);
        QVERIFY(none.isNull());
        QVERIFY(TurnCardQuarter(QImage()).isNull());
    }

    void unreadablePictureGivesStandIn_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        // The first column names how the test spoils the file 10.jpg; the second is text the error
        // message must contain.
        QTest::newRow("missing file") << "missing" << "is missing: the file does not exist";
        QTest::newRow("empty file") << "empty" << "cannot be read: the file is empty";
        QTest::newRow("not a picture") << "garbage" << "cannot be read: it is damaged or not a picture";
        QTest::newRow("cut-off JPEG") << "truncated" << "cannot be read: it is damaged or not a picture";
        QTest::newRow("folder named like the picture") << "folder" << "cannot be read: it is a folder, not a file";
        QTest::newRow("no permission to read") << "forbidden" << "cannot be read: you are not allowed to read it";
        QTest::newRow("10000 x 10000 pixels") << "huge" << "is too large: 10000 \u00d7 10000 pixels";
        // 36 megapixels: within the program's own limit, beyond what Qt's
        // readers allocate (once called "damaged or not a picture").
        QTest::newRow("6000 x 6000 pixels") << "36mp" << "is too large: 6000 \u00d7 6000 pixels";
    }
    void unreadablePictureGivesStandIn()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir deck;
        QVERIFY(deck.isValid());
        const QString path = deck.filePath(QStringLiteral("10.jpg"));
        if (setup == QLatin1String("folder")) {
            // A directory takes the picture's name, so the path exists but is not a file.
            QVERIFY(QDir(deck.path()).mkdir(QStringLiteral("10.jpg")));
        } else if (setup != QLatin1String("missing")) {
            QByteArray bytes;
            if (setup == QLatin1String("garbage"))
                bytes = QByteArray("this is no picture at all").repeated(20);
            // These four cases start from a real 200 x 350 JPEG held in memory, which each then
            // alters or uses as it is.
            if (setup == QLatin1String("truncated") || setup == QLatin1String("huge") || setup == QLatin1String("forbidden")
                || setup == QLatin1String("36mp")) {
                QImage card = markedCard(200, 350);
                QBuffer buffer(&bytes);
                QVERIFY(buffer.open(QIODevice::WriteOnly));
                QVERIFY(card.save(&buffer, "JPG"));
            }
            if (setup == QLatin1String("truncated"))
                bytes.truncate(60); // the header survives, the picture data do not
            if (setup == QLatin1String("huge")) {
                // The frame header claims 10000 x 10000: a picture of 400 MB once decoded.
                const qsizetype frame = bytes.indexOf("\xff\xc0");
                QVERIFY(frame > 0);
                // In a JPEG SOF0 segment, the two marker bytes are followed by a two-byte length
                // and a one-byte precision, so the four bytes at frame + 5 are the height and
                // width, each a big-endian 16-bit number. Only the claimed size changes; the image
                // data stay those of 200 x 350.
                bytes.replace(frame + 5, 4, QByteArray::fromHex("27102710"));
            }
            if (setup == QLatin1String("36mp")) {
                // allocationLimit is in megabytes, so shifting it by 20 gives bytes, compared with
                // the 144,000,000 bytes a 6000 x 6000 picture needs at four bytes a pixel. The
                // case runs only when a limit is set and lies below that number.
                if (QImageReader::allocationLimit() <= 0 || qint64(QImageReader::allocationLimit()) << 20 >= qint64(6000) * 6000 * 4)
                    QSKIP("Qt's readers would allocate a picture of 6000 x 6000 here");
                const qsizetype frame = bytes.indexOf("\xff\xc0");
                QVERIFY(frame > 0);
                bytes.replace(frame + 5, 4, QByteArray::fromHex("17701770"));
                // Comment segments make the data as large as a photo of that
                // size is, so that the size alone is not out of proportion.
                QByteArray comments;
                // Each COM segment is the FFFE marker, a length of FFFF that counts its own two
                // bytes, and 65,533 filler bytes, so 65,537 bytes in all. It takes 48 of them to
                // pass 3 << 20 = 3,145,728 bytes.
                while (comments.size() < (3 << 20))
                    comments += QByteArray::fromHex("fffeffff") + QByteArray(0xffff - 2, 'c');
                // Offset 2 lies just after the JPEG start marker, so the comments come before the
                // frame header. The header was patched earlier, so its offset found before the
                // insertion was still valid.
                bytes.insert(2, comments);
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        std::optional<OrdinaryUser> user;
        if (setup == QLatin1String("forbidden")) {
            // The file keeps only the owner's write permission, so its owner may not read it.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            // Only the "forbidden" case builds an OrdinaryUser, from the deck folder and the
            // picture path, and it must be in effect while the picture loads.
            user.emplace(QStringList{deck.path(), path});
            QVERIFY(user->isInEffect());
        }

        // The loader must log a warning naming 10.jpg; QtTest fails the case if no such message
        // arrives, and it keeps the message out of the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("10\\.jpg")));
        const CardPicture picture = LoadCardPicture(10, deck.path());
        user.reset();
        QVERIFY(picture.isStandIn());
        // The error shows the path with native separators, while picture.path (line below) keeps
        // the form LoadCardPicture built.
        QVERIFY2(picture.error.contains(QDir::toNativeSeparators(path)), qPrintable(picture.error));
        QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
        QCOMPARE(picture.path, path);
        QCOMPARE(picture.image.size(), kStandardCardSize);
        QVERIFY(picture.image.height() > picture.image.width());
    }

    // The stand-in carries the card's own name and number: two cards' faces
    // differ, and the face is more than a plain rectangle.
    void standInFacesDifferPerCard()
    {
        const QImage ten = DrawStandInFace(10);
        const QImage eleven = DrawStandInFace(11);
        QVERIFY(ten != eleven);
        // The second argument sets the face's size; without it the face uses a default size.
        const QImage small = DrawStandInFace(33, QSize(104, 177));
        QCOMPARE(small.size(), QSize(104, 177));
        QSet<QRgb> colours;
        for (int y = 0; y < ten.height(); y += 3)
            for (int x = 0; x < ten.width(); x += 3)
                colours.insert(ten.pixel(x, y));
        // The face is sampled on a grid of every third pixel. More than 20 distinct colours rules
        // out a flat fill or a frame alone.
        QVERIFY(colours.size() > 20); // text edges, frame, ground
    }

    void readablePictureLoads()
    {
        QTemporaryDir deck;
        QVERIFY(deck.isValid());
        // The saved file is a JPEG; the next file holds PNG data.
        QVERIFY(markedCard(200, 350).save(deck.filePath(QStringLiteral("7.jpg")), "JPG"));
        // A PNG under the .jpg name is read by its content.
        QVERIFY(markedCard(100, 175).save(deck.filePath(QStringLiteral("8.jpg")), "PNG"));
        const QString saved = gDeckFolder;
        // LoadCardPicture with only a card number reads from the global gDeckFolder. It is
        // restored before any check, so a failing check cannot leave other cases pointed at the
        // temporary folder.
        gDeckFolder = deck.path();
        const CardPicture seven = LoadCardPicture(7);
        const CardPicture eight = LoadCardPicture(8);
        gDeckFolder = saved;
        QVERIFY2(!seven.isStandIn(), qPrintable(seven.error));
        QCOMPARE(seven.image.size(), QSize(200, 350));
        QCOMPARE(seven.path, deck.filePath(QStringLiteral("7.jpg")));
        QVERIFY2(!eight.isStandIn(), qPrintable(eight.error));
        QCOMPARE(eight.image.size(), QSize(100, 175));
    }

    // A deck of another size and shape fills the card places: a slot of
    // 100 x 177 logical pixels on a screen of ratio 2 gets 200 x 354 pixels.
    void slotScaling_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("slot");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("marginsTransparent");
        // The fit is carried as an int column, and slotScaling turns it back into CardFit.
        const int automatic = int(CardFit::Auto);
        QTest::newRow("standard deck, auto") << QSize(360, 630) << automatic << QSize(100, 177) << 2.0 << false;
        // The 350 x 600 picture is a little wider than the 100 x 177 slot's shape, yet Auto fills
        // the slot without margins.
        QTest::newRow("slightly wider deck stretches") << QSize(350, 600) << automatic << QSize(100, 177) << 1.0 << false;
        // A square picture under Auto keeps its shape, leaving transparent margins at the slot's
        // edges.
        QTest::newRow("square deck keeps its shape") << QSize(400, 400) << automatic << QSize(100, 177) << 1.5 << true;
        QTest::newRow("square deck stretched on request") << QSize(400, 400) << int(CardFit::Stretch) << QSize(100, 177) << 1.0 << false;
        QTest::newRow("crossing card in a lying slot") << QSize(630, 360) << automatic << QSize(177, 100) << 1.25 << false;
        QTest::newRow("small deck grows") << QSize(60, 105) << automatic << QSize(100, 177) << 2.0 << false;
    }
    // Each picture is one uniform colour, so its middle must show that colour under any fit, and
    // only the corner's alpha tells fitting with margins from stretching.
    void slotScaling()
    {
        QFETCH(QSize, picture);
        QFETCH(int, fit);
        QFETCH(QSize, slot);
        QFETCH(qreal, ratio);
        QFETCH(bool, marginsTransparent);
        QImage source(picture, QImage::Format_RGB32);
        source.fill(QColor(200, 40, 40));
        const QImage scaled = ScaleCardToSlot(source, slot, ratio, CardFit(fit));
        // The pixel size is the slot times the ratio, rounded: 177 x 100 at 1.25 gives 221 x 125.
        QCOMPARE(scaled.size(), QSize(qRound(slot.width() * ratio), qRound(slot.height() * ratio)));
        QCOMPARE(scaled.devicePixelRatio(), ratio);
        // Dividing by the ratio gives the slot back: 221 / 1.25 = 176.8, which toSize rounds to
        // 177.
        QCOMPARE(scaled.deviceIndependentSize().toSize(), slot);
        QCOMPARE(scaled.pixelColor(scaled.width() / 2, scaled.height() / 2), QColor(200, 40, 40));
        QCOMPARE(qAlpha(scaled.pixel(0, 0)) == 0, marginsTransparent);
    }

    void slotScalingOfNothing()
    {
        // Both a null picture and an empty slot give a null result, using the default ratio and
        // fit.
        QVERIFY(ScaleCardToSlot(QImage(), QSize(100, 177)).isNull());
        QVERIFY(ScaleCardToSlot(markedCard(), QSize()).isNull());
    }

    // The real deck of another size beside the sources: every card reads.
    void otherDeckReads()
    {
        // MIRELUNE_SHARED_DIR is fixed at build time; the case is skipped where that deck has no
        // 1.jpg.
        const QString folder = QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws");
        if (!QFileInfo::exists(folder + QStringLiteral("/1.jpg")))
            QSKIP("no second deck beside the sources");
        // Cards 1 and 78 are the first and last of the deck, with 10 and 22 in between.
        for (int card : {1, 10, 22, 78}) {
            const CardPicture picture = LoadCardPicture(card, folder);
            QVERIFY2(!picture.isStandIn(), qPrintable(picture.error));
            QVERIFY(picture.image.height() > picture.image.width());
            const QImage placed = ScaleCardToSlot(picture.image, QSize(100, 177), 2.0);
            QCOMPARE(placed.size(), QSize(200, 354));
        }
    }
};

// QTEST_MAIN, unlike the GUI-less main of the other two tests, gives these cases a GUI application
// object for the image and painting work.
QTEST_MAIN(TestCardPicture)
#include "tst_cardpicture.moc"

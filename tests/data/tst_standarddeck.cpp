#include "CardPicture.h"
#include "Deck.h"
#include "ProgramPaths.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTest>

// The standard deck that the build draws into the program folder.
class TestStandardDeck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        if (!QFileInfo::exists(m_folder + QStringLiteral("/1.jpg")))
            QFAIL(qPrintable(QStringLiteral("the standard deck is missing from %1").arg(m_folder)));
    }

    // Every card reads as a JPEG portrait of the deck's size, and no two
    // cards look alike (a picture drawn twice or a card left blank shows).
    void allCardsReadAndDiffer()
    {
        QHash<QByteArray, int> seen;
        for (int card = 1; card <= 78; ++card) {
            QImageReader reader(CardPicturePath(card, m_folder));
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            const CardPicture picture = LoadCardPicture(card, m_folder);
            QVERIFY2(!picture.isStandIn(), qPrintable(picture.error));
            QCOMPARE(picture.image.size(), kStandardCardSize);
            const QImage image = picture.image.convertToFormat(QImage::Format_RGB32);
            const QByteArray hash = QCryptographicHash::hash(
                QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
            QVERIFY2(!seen.contains(hash),
                     qPrintable(QStringLiteral("card %1 looks like card %2").arg(card).arg(seen.value(hash))));
            seen.insert(hash, card);
        }
    }

    // Each card's picture (the window between numeral and name) is its own,
    // not only its lettering: the middle of every picture differs from every
    // other one by a clear margin.
    void picturesDifferBeyondTheirNames()
    {
        QList<QImage> middles;
        for (int card = 1; card <= 78; ++card) {
            const QImage image = LoadCardPicture(card, m_folder).image;
            middles.append(image.copy(60, 150, 240, 330).scaled(24, 33, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation));
        }
        const auto distance = [](const QImage &a, const QImage &b) {
            qint64 sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                }
            return double(sum) / (a.width() * a.height());
        };
        for (int i = 0; i < 78; ++i)
            for (int j = i + 1; j < 78; ++j)
                QVERIFY2(distance(middles[i], middles[j]) > 4.0,
                         qPrintable(QStringLiteral("cards %1 and %2 have the same picture").arg(i + 1).arg(j + 1)));
    }

    // The free laying table's card back: 104 x 177 logical pixels at twice
    // that resolution (sharp at scale factor 2), green strokes on a pale ground.
    void cardBack()
    {
        const QImage back(ProgramPaths::programFile(QStringLiteral("ruecken.png")));
        QVERIFY(!back.isNull());
        QCOMPARE(back.size(), QSize(104, 177) * 2);
        int pale = 0, green = 0;
        for (int y = 2; y < back.height() - 2; ++y)
            for (int x = 2; x < back.width() - 2; ++x) {
                const QColor c = back.pixelColor(x, y);
                if (c.lightness() > 200)
                    ++pale;
                else if (c.green() > c.red() + 20 && c.green() > c.blue() + 10)
                    ++green;
            }
        const int all = (back.width() - 4) * (back.height() - 4);
        QVERIFY2(pale > all / 3 && green > all / 5, qPrintable(QStringLiteral("%1 pale, %2 green of %3").arg(pale).arg(green).arg(all)));
    }

private:
    QString m_folder;
};

QTEST_MAIN(TestStandardDeck)
#include "tst_standarddeck.moc"

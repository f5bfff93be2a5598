// Benchmark, not a test: loading and turning one card picture of the
// standard deck. Run by hand: build-dir/tests/bench_cardpicture
#include "CardPicture.h"
#include "Deck.h"
#include "ProgramPaths.h"

#include <QFileInfo>
#include <QTest>

// Each benchmark works on card 10 of the standard deck in the program folder's "Bilder".
class BenchCardPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        if (!QFileInfo::exists(CardPicturePath(10, m_folder)))
            QSKIP("build the standard deck first");
    }

    void load()
    {
        QBENCHMARK {
            const CardPicture picture = LoadCardPicture(10, m_folder);
            QVERIFY(!picture.isStandIn());
        }
    }

    void loadAndTurnHalf()
    {
        QBENCHMARK {
            CardPicture picture = LoadCardPicture(10, m_folder);
            TurnCardHalf(picture.image);
        }
    }

    void turnHalf()
    {
        // Loaded once, outside the loop, so only the turn is timed; the same image is turned again
        // on each pass.
        QImage image = LoadCardPicture(10, m_folder).image;
        QBENCHMARK {
            TurnCardHalf(image);
        }
    }

    void turnQuarter()
    {
        const QImage image = LoadCardPicture(10, m_folder).image;
        QBENCHMARK {
            const QImage turned = TurnCardQuarter(image);
            Q_UNUSED(turned);
        }
    }

    void scaleIntoSlotHighDpi()
    {
        const QImage image = LoadCardPicture(10, m_folder).image;
        // Target slot of 100×177 at device pixel ratio 2.0.
        QBENCHMARK {
            const QImage placed = ScaleCardToSlot(image, QSize(100, 177), 2.0);
            Q_UNUSED(placed);
        }
    }

private:
    QString m_folder;
};

QTEST_MAIN(BenchCardPicture)
#include "bench_cardpicture.moc"

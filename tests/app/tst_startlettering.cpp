#include "LetteringCache.h"
#include "StartLettering.h"
#include "Timing.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The start page's lettering is kept between starts: a later start shows the
// kept picture, and anything wrong with the kept file only means drawing again.
class TestStartLettering : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_cacheHome;

    QString cacheFile() const { return LetteringCache(LetteringCache::defaultFolder()).filePath(); }

    // The lettering as a new start page shows it.
    static QImage shown(qreal ratio)
    {
        StartLettering lettering;
        lettering.resize(769, 425);
        lettering.prepare(ratio);
        QImage image(QSize(769, 425) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        lettering.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_cacheHome.isValid());
        Timing::setManualClock(true);
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toUtf8());
    }

    void init() { QFile::remove(cacheFile()); }

    void cacheKeepsPixelsExactly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("odd width") << QSize(13, 7);
        QTest::newRow("start page at ratio 1.5") << QSize(1154, 638);
    }
    void cacheKeepsPixelsExactly()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256, (x * y) % 256));
        const LetteringCache cache(m_cacheHome.filePath(QStringLiteral("kept")));
        QVERIFY(cache.store(QStringLiteral("key"), QStringLiteral("Some Serif"), picture));
        const LetteringCache::Kept kept = cache.load(QStringLiteral("key"), size);
        QCOMPARE(kept.picture, picture);
        QCOMPARE(kept.font, QStringLiteral("Some Serif"));
        // Another key or another size: nothing.
        QVERIFY(cache.load(QStringLiteral("other key"), size).picture.isNull());
        QVERIFY(cache.load(QStringLiteral("key"), size + QSize(1, 0)).picture.isNull());
    }

    void damagedFileIsNotUsed_data()
    {
        QTest::addColumn<int>("keep");    // bytes kept of the file; -1: all of it
        QTest::addColumn<QByteArray>("append");
        QTest::newRow("empty") << 0 << QByteArray();
        QTest::newRow("header only") << 40 << QByteArray();
        QTest::newRow("one byte short") << -2 << QByteArray();
        QTest::newRow("one byte more") << -1 << QByteArray("x");
        QTest::newRow("not a cache file") << 0 << QByteArray("\x89PNG\r\n\x1a\n");
    }
    void damagedFileIsNotUsed()
    {
        QFETCH(int, keep);
        QFETCH(QByteArray, append);
        const LetteringCache cache(m_cacheHome.filePath(QStringLiteral("damaged")));
        QImage picture(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        QVERIFY(cache.store(QStringLiteral("key"), QStringLiteral("Some Serif"), picture));
        QByteArray data = readFile(cache.filePath());
        data = (keep == -1 ? data : keep < 0 ? data.left(data.size() + keep + 1) : data.left(keep)) + append;
        writeFile(cache.filePath(), data);
        QVERIFY(cache.load(QStringLiteral("key"), picture.size()).picture.isNull());
    }

    void unwritableFolderStillDraws()
    {
        // A file where the folder should be: nothing can be kept.
        writeFile(m_cacheHome.filePath(QStringLiteral("Mirelune")), "in the way");
        const QImage first = shown(1);
        QVERIFY(!first.isNull());
        QFile::remove(m_cacheHome.filePath(QStringLiteral("Mirelune")));
        QCOMPARE(shown(1), first);
    }

    // A later start shows what the first one kept, pixel for pixel; a kept
    // picture for another pixel ratio is not used.
    void laterStartShowsTheKeptPicture()
    {
        const QImage drawn = shown(1);
        QVERIFY(QFile::exists(cacheFile()));
        QCOMPARE(shown(1), drawn);

        // The kept file is what a later start reads: a changed pixel in it shows.
        QByteArray data = readFile(cacheFile());
        const qsizetype lastPixel = data.size() - 4;
        data[lastPixel] = char(0x11);
        data[lastPixel + 1] = char(0x22);
        data[lastPixel + 2] = char(0x33);
        data[lastPixel + 3] = char(0xFF);
        writeFile(cacheFile(), data);
        const QImage fromFile = shown(1);
        QCOMPARE(fromFile.pixel(fromFile.width() - 1, fromFile.height() - 1), qRgba(0x33, 0x22, 0x11, 0xFF));

        // A screen at ratio 2 draws anew and keeps its own picture, four
        // times the pixels; back at ratio 1, the words are drawn again.
        StartLettering sharp;
        sharp.resize(769, 425);
        sharp.prepare(2.0);
        QVERIFY(QFileInfo(cacheFile()).size() > qint64(769 * 425 * 4) * 4);
        QCOMPARE(shown(1), drawn);
        QVERIFY(QFileInfo(cacheFile()).size() < qint64(769 * 425 * 4) * 2);
    }

    // A picture kept from before the computer's fonts changed shows at once,
    // and is drawn again with the font there is now after the first paint.
    void pictureOfAnotherFontIsDrawnAgain()
    {
        const QImage drawn = shown(1);
        const LetteringCache cache(LetteringCache::defaultFolder());
        QString key; // the one the lettering wrote, read back from its file
        {
            QDataStream in(readFile(cache.filePath()));
            quint32 magic = 0, revision = 0;
            in >> magic >> revision >> key;
        }
        QVERIFY(!key.isEmpty());
        // The same picture, with one pixel of its own, as if a font that is gone had drawn it.
        QImage changed = drawn;
        changed.setPixel(0, 0, qRgba(0x33, 0x22, 0x11, 0xFF));
        QVERIFY(cache.store(key, QStringLiteral("A Font That Is Gone"), changed));

        StartLettering lettering;
        lettering.resize(769, 425);
        lettering.prepare(1);
        QCOMPARE(lettering.grab().toImage().pixel(0, 0), qRgba(0x33, 0x22, 0x11, 0xFF)); // shown at once
        Timing::advance(Timing::kKeptFontCheck); // the check after the first paint
        QCOMPARE(lettering.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const LetteringCache::Kept kept = cache.load(key, QSize(769, 425));
        QVERIFY(!kept.font.isEmpty() && kept.font != QStringLiteral("A Font That Is Gone"));
        QCOMPARE(kept.picture, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

QTEST_MAIN(TestStartLettering)
#include "tst_startlettering.moc"

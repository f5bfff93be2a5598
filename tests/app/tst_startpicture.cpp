#include "PictureCache.h"
#include "ProgramPaths.h"
#include "SkyPicture.h"
#include "StartLettering.h"
#include "StartPage.h"
#include "Timing.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// The start page shows one prepared picture, the sky with the words drawn in,
// kept between starts: a later start shows the kept picture, and anything
// wrong with the kept file only means drawing again.
class TestStartPicture : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_cacheHome;
    static constexpr QSize kPageSize {792, 530}; // the page below the menu bar

    // The page as a new start shows it.
    static QImage shown(StartPage &page)
    {
        QImage image(page.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        page.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
    static QImage shownByNewPage()
    {
        StartPage page;
        page.resize(kPageSize);
        return shown(page);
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
    // The largest difference of one colour channel between two pictures of one size.
    static int largestDifference(const QImage &a, const QImage &b)
    {
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        for (int row = 0; row < x.height(); ++row) {
            for (int column = 0; column < x.width(); ++column) {
                const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            }
        }
        return largest;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_cacheHome.isValid());
        QVERIFY(QFile::exists(ProgramPaths::programFile(QStringLiteral("nebo3.jpg"))));
        Timing::setManualClock(true);
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toUtf8());
    }

    void init() { QFile::remove(StartPage::keptPictureFile()); }

    void cacheKeepsPixelsExactly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("translucent");
        QTest::newRow("one pixel") << QSize(1, 1) << true;
        QTest::newRow("odd width") << QSize(13, 7) << true;
        QTest::newRow("opaque, odd width") << QSize(13, 7) << false;
        QTest::newRow("start page at ratio 1.5") << QSize(1200, 900) << false;
    }
    void cacheKeepsPixelsExactly()
    {
        QFETCH(QSize, size);
        QFETCH(bool, translucent);
        QImage picture(size, translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256, translucent ? (x * y) % 256 : 255));
        const PictureCache cache(m_cacheHome.filePath(QStringLiteral("kept")), QStringLiteral("picture.bin"));
        QVERIFY(cache.store(QStringLiteral("key"), QStringLiteral("Some Serif"), picture));
        const PictureCache::Kept kept = cache.load(QStringLiteral("key"), size);
        QCOMPARE(kept.picture, picture);
        QCOMPARE(kept.picture.format(), picture.format());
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
        QTest::newRow("a page more") << -1 << QByteArray(4096, 'x');
        QTest::newRow("not a cache file") << 0 << QByteArray("\x89PNG\r\n\x1a\n");
    }
    void damagedFileIsNotUsed()
    {
        QFETCH(int, keep);
        QFETCH(QByteArray, append);
        const PictureCache cache(m_cacheHome.filePath(QStringLiteral("damaged")), QStringLiteral("picture.bin"));
        QImage picture(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        QVERIFY(cache.store(QStringLiteral("key"), QStringLiteral("Some Serif"), picture));
        QByteArray data = readFile(cache.filePath());
        data = (keep == -1 ? data : keep < 0 ? data.left(data.size() + keep + 1) : data.left(keep)) + append;
        writeFile(cache.filePath(), data);
        QVERIFY(cache.load(QStringLiteral("key"), picture.size()).picture.isNull());
    }

    // The prepared picture shows what the sky with the words laid over it
    // shows; the words' own widget then paints nothing.
    void preparedPictureIsTheSkyWithTheWords()
    {
        StartPage page;
        page.resize(kPageSize);
        QVERIFY(page.showsPreparedPicture());
        auto *lettering = page.findChild<StartLettering *>(QStringLiteral("Image1"));
        QVERIFY(lettering && lettering->isDrawnIntoPage());

        // The same page in layers: the sky, then the words drawn on their own.
        QImage layered(kPageSize, QImage::Format_RGB32);
        QPainter p(&layered);
        p.drawPixmap(0, 0, SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), 1.0));
        QImage words(lettering->size(), QImage::Format_ARGB32_Premultiplied);
        words.fill(Qt::transparent);
        {
            QPainter w(&words);
            lettering->paintWords(w);
        }
        p.drawImage(lettering->pos(), words);
        p.end();
        const QImage onScreen = shown(page);
        QVERIFY(largestDifference(onScreen, layered) <= 2); // words blended once rather than twice
        // And the words are there: the sky alone differs from it.
        QImage sky(kPageSize, QImage::Format_RGB32);
        QPainter s(&sky);
        s.drawPixmap(0, 0, SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), 1.0));
        s.end();
        QVERIFY(largestDifference(onScreen, sky) > 100);
    }

    // A page larger than the sky shows the scaled sky with the words painted by their own widget.
    void largerPagePaintsTheWordsItself()
    {
        StartPage page;
        page.resize(1000, 760);
        QVERIFY(!page.showsPreparedPicture());
        auto *lettering = page.findChild<StartLettering *>(QStringLiteral("Image1"));
        QVERIFY(!lettering->isDrawnIntoPage());
        const QImage withWords = shown(page);
        lettering->hide();
        QVERIFY(largestDifference(withWords, shown(page)) > 100);
        // Back at its usual size, the page shows its prepared picture again.
        lettering->show();
        page.resize(kPageSize);
        QVERIFY(page.showsPreparedPicture() && lettering->isDrawnIntoPage());
    }

    void unwritableFolderStillDraws()
    {
        // A file where the folder should be: nothing can be kept.
        QDir(m_cacheHome.filePath(QStringLiteral("Mirelune"))).removeRecursively();
        writeFile(m_cacheHome.filePath(QStringLiteral("Mirelune")), "in the way");
        const QImage first = shownByNewPage();
        QVERIFY(!first.isNull());
        QFile::remove(m_cacheHome.filePath(QStringLiteral("Mirelune")));
        QCOMPARE(shownByNewPage(), first);
    }

    // A later start shows what the first one kept, pixel for pixel; a kept
    // picture for another pixel ratio is not used.
    void laterStartShowsTheKeptPicture()
    {
        const QImage drawn = shownByNewPage();
        const QString file = StartPage::keptPictureFile();
        QVERIFY(QFile::exists(file));
        QCOMPARE(shownByNewPage(), drawn);

        // The kept file is what a later start shows: a changed pixel in it shows.
        QByteArray data = readFile(file);
        const qsizetype firstPixel = data.size() - qsizetype(800) * 600 * 4;
        data[firstPixel] = char(0x11);
        data[firstPixel + 1] = char(0x22);
        data[firstPixel + 2] = char(0x33);
        data[firstPixel + 3] = char(0xFF);
        writeFile(file, data);
        QCOMPARE(shownByNewPage().pixel(0, 0), qRgb(0x33, 0x22, 0x11));

        // A screen at ratio 2 draws anew and keeps its own picture, four
        // times the pixels; back at ratio 1, the page is drawn again.
        {
            StartPage sharp;
            sharp.prepare(2.0);
        }
        QVERIFY(QFileInfo(file).size() > qint64(800 * 600 * 4) * 4);
        QCOMPARE(shownByNewPage(), drawn);
        QVERIFY(QFileInfo(file).size() < qint64(800 * 600 * 4) * 2);
    }

    // After a paint the page gives back the memory of a kept picture; the
    // next paint shows it whole all the same, and a picture drawn in this
    // start (which has no file behind it) is left alone.
    void pictureStaysWholeAfterAPaint_data()
    {
        QTest::addColumn<bool>("keptBefore");
        QTest::newRow("drawn in this start") << false;
        QTest::newRow("kept from an earlier start") << true;
    }
    void pictureStaysWholeAfterAPaint()
    {
        QFETCH(bool, keptBefore);
        const QImage expected = shownByNewPage(); // draws and keeps it
        if (!keptBefore)
            QVERIFY(QFile::remove(StartPage::keptPictureFile()));
        StartPage page;
        page.resize(kPageSize);
        QCOMPARE(shown(page), expected);
        QCoreApplication::processEvents(); // what the page does after its paint
        QCOMPARE(shown(page), expected);
    }

    // A picture kept from before the computer's fonts changed shows at once,
    // and is drawn again with the font there is now after the first paint.
    void pictureOfAnotherFontIsDrawnAgain()
    {
        const QImage drawn = shownByNewPage();
        const QString file = StartPage::keptPictureFile();
        const PictureCache cache(QFileInfo(file).absolutePath(), QFileInfo(file).fileName());
        QString key; // the one the page wrote, read back from its file
        {
            QDataStream in(readFile(file));
            quint32 magic = 0, revision = 0;
            in >> magic >> revision >> key;
        }
        QVERIFY(!key.isEmpty());
        // The same picture, with one pixel of its own, as if a font that is gone had drawn it.
        QImage changed = cache.load(key, QSize(800, 600)).picture.copy();
        QVERIFY(!changed.isNull());
        changed.setPixel(0, 0, qRgb(0x33, 0x22, 0x11));
        QVERIFY(cache.store(key, QStringLiteral("A Font That Is Gone"), changed));

        StartPage page;
        page.resize(kPageSize);
        QCOMPARE(shown(page).pixel(0, 0), qRgb(0x33, 0x22, 0x11)); // shown at once
        Timing::advance(Timing::kKeptFontCheck); // the check after the first paint
        QCOMPARE(shown(page), drawn);
        const PictureCache::Kept kept = cache.load(key, QSize(800, 600));
        QVERIFY(!kept.font.isEmpty() && kept.font != QStringLiteral("A Font That Is Gone"));
        QCOMPARE(kept.picture.copy(QRect(QPoint(0, 0), kPageSize)), drawn);
    }
};

QTEST_MAIN(TestStartPicture)
#include "tst_startpicture.moc"

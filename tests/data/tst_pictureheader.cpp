// Pictures sized from their own headers: well-formed ones as Qt's readers
// size them, and every length that points past the data refused before a
// decoder could allocate by it.

#include "PictureHeader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

namespace {

using Verdict = PictureHeader::Verdict;

// Encodes through Qt's own writer into memory, so every well-formed row is exactly what Qt
// produces. An empty array means the writer failed, and the sizing test catches that with its
// first check. Only the progressive JPEG row asks for progressive writing.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? data : QByteArray();
}

// Draws on ARGB32 whatever format is asked for and converts only at the end, so every format gets
// the same non-uniform content: a partly transparent rectangle and a diagonal. With width 1 the
// fill is 1 / 2 + 1 = 1 pixel wide, which is the whole picture.
QImage picture(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2 + 1, height, QColor(30, 90, 160, 200));
    p.drawLine(0, 0, width - 1, height - 1);
    p.end();
    return image.convertToFormat(format);
}

// Low byte first; char(v) keeps only the lowest 8 bits, so le32(4) gives the bytes 04 00 00 00,
// the order BMP header fields use.
QByteArray le32(quint32 v)
{
    const char b[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
}

// High byte first, the order of PNG chunk lengths and IHDR fields; be32(20000) gives 00 00 4e 20.
QByteArray be32(quint32 v)
{
    const char b[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// The smallest GIF: one white pixel, with a graphic control extension.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

} // namespace

class TestPictureHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wellFormedPicturesAreSizedAsQtSizesThem_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG with transparency") << encoded(picture(360, 630, QImage::Format_ARGB32), "png") << QByteArray("png");
        // 37 is not a multiple of 8, so each 1-bit row ends partway through a byte.
        QTest::newRow("PNG, 1 bit a pixel") << encoded(picture(37, 61, QImage::Format_Mono), "png") << QByteArray("png");
        QTest::newRow("PNG, palette") << encoded(picture(90, 30, QImage::Format_Indexed8), "png") << QByteArray("png");
        QTest::newRow("PNG, 16 bits a channel") << encoded(picture(12, 20, QImage::Format_RGBA64), "png") << QByteArray("png");
        QTest::newRow("PNG, grey") << encoded(picture(1, 1, QImage::Format_Grayscale8), "png") << QByteArray("png");
        QTest::newRow("JPEG") << encoded(picture(360, 630, QImage::Format_RGB32), "jpeg") << QByteArray("jpeg");
        QTest::newRow("JPEG, progressive") << encoded(picture(101, 177, QImage::Format_RGB32), "jpeg", true) << QByteArray("jpeg");
        QTest::newRow("JPEG, grey") << encoded(picture(33, 17, QImage::Format_Grayscale8), "jpeg") << QByteArray("jpeg");
        QTest::newRow("BMP, 24 bits") << encoded(picture(31, 7, QImage::Format_RGB32), "bmp") << QByteArray("bmp");
        QTest::newRow("BMP, 32 bits") << encoded(picture(30, 8, QImage::Format_ARGB32), "bmp") << QByteArray("bmp");
        QTest::newRow("BMP, 1 bit a pixel") << encoded(picture(33, 9, QImage::Format_Mono), "bmp") << QByteArray("bmp");
        QTest::newRow("BMP, palette") << encoded(picture(5, 3, QImage::Format_Indexed8), "bmp") << QByteArray("bmp");
        QTest::newRow("GIF") << kGif << QByteArray("gif");
    }
    void wellFormedPicturesAreSizedAsQtSizesThem()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, format);
        QVERIFY(!data.isEmpty());
        const PictureHeader header = PictureHeader::inspect(data);
        QCOMPARE(int(header.verdict()), int(Verdict::Usable));
        QCOMPARE(header.format(), format);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        // Sizes are checked twice: against the reader, which reads only the header, and against a
        // full decode, so a header that disagreed with the pixels would also show.
        QCOMPARE(header.size(), reader.size());
        // The bottom-up and top-down row orders of a BMP both give a positive height.
        QImage decoded;
        QVERIFY(decoded.loadFromData(data, format.constData()));
        QCOMPARE(header.size(), decoded.size());
    }

    void damagedOrOversizedPicturesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("verdict");
        const int damaged = int(Verdict::Damaged);
        const int tooLarge = int(Verdict::TooLarge);
        const int noPicture = int(Verdict::NoPicture);

        const QByteArray png = encoded(picture(60, 40, QImage::Format_ARGB32), "png");
        // An 8-byte signature, then IHDR's 4-byte length, 4-byte type, 13 bytes of fields and
        // 4-byte CRC: 8 + 25 = 33 bytes, which is also where png.mid(33) picks up.
        const QByteArray pngStart = png.left(8 + 25); // signature and IHDR
        // IEND is 12 bytes (zero length, type, CRC), so this keeps every chunk but the last.
        QTest::newRow("PNG cut before its end chunk") << png.left(png.size() - 12) << damaged;
        QTest::newRow("PNG cut in the middle") << png.left(png.size() / 2) << damaged;
        // Declares a tEXt chunk of 0x60000019 bytes, over 1.6 thousand million, with nothing after
        // its type.
        QTest::newRow("PNG text chunk longer than the data") << pngStart + be32(0x60000019) + "tEXt" << damaged;
        // PNG allows chunk lengths only up to 2^31 - 1, so this length is invalid even though real
        // IDAT data follows it.
        QTest::newRow("PNG chunk length above 2^31") << pngStart + be32(0x80000000) + "IDAT" + png.mid(33) << damaged;
        // IEND directly after IHDR: no IDAT chunk at all.
        QTest::newRow("PNG without image data") << pngStart + be32(0) + "IEND" + be32(0) << damaged;
        QByteArray badDepth = png;
        // Offset 24 is IHDR's bit depth: 8 signature + 4 length + 4 type + 4 width + 4 height.
        badDepth[24] = 7;
        QTest::newRow("PNG of 7 bits a channel") << badDepth << damaged;
        QByteArray wide = png;
        // Offsets 16 and 20 hold width and height; 20000 x 20000 is 400 million pixels, which must
        // be refused as too large.
        wide.replace(16, 8, QByteArray(be32(20000) + be32(20000)));
        QTest::newRow("PNG of 20000 x 20000") << wide << tooLarge;
        QByteArray unfillable = png;
        unfillable.replace(16, 8, QByteArray(be32(2000) + be32(2000)));
        // 2000 x 2000 passes the size limit, but the IDAT data of a 60 x 40 picture is far too
        // little for its rows, so the verdict is Damaged rather than TooLarge.
        QTest::newRow("PNG whose data cannot fill its rows") << unfillable << damaged;
        QByteArray zeroWidth = png;
        zeroWidth.replace(16, 4, be32(0));
        QTest::newRow("PNG of width 0") << zeroWidth << damaged;

        const QByteArray jpeg = encoded(picture(60, 40, QImage::Format_RGB32), "jpeg");
        // Start of the baseline frame marker, followed by a 2-byte length, a 1-byte precision,
        // then the 16-bit big-endian height at frame + 5 and width at frame + 7.
        const qsizetype frame = jpeg.indexOf("\xff\xc0");
        // Keeps the marker and only the first byte of its length.
        QTest::newRow("JPEG cut before its frame") << jpeg.left(frame + 3) << damaged;
        // Cut five bytes after the start-of-scan marker, inside the scan header.
        QTest::newRow("JPEG cut before its scan") << jpeg.left(jpeg.indexOf("\xff\xda") + 5) << damaged;
        QTest::newRow("JPEG segment longer than the data") << QByteArray::fromHex("ffd8ffe0ffff4a464946") << damaged;
        QTest::newRow("JPEG scan without a frame") << QByteArray::fromHex("ffd8ffda000c03010002110311003f00") << damaged;
        QByteArray noHeight = jpeg;
        // A frame height of 0 leaves the height to a segment after the scan.
        noHeight.replace(frame + 5, 2, QByteArray(2, '\0'));
        QTest::newRow("JPEG height given after the scan") << noHeight << damaged;
        QByteArray huge = jpeg;
        // Height and width both become 0x2710, which is 10000.
        huge.replace(frame + 5, 4, QByteArray::fromHex("27102710"));
        QTest::newRow("JPEG of 10000 x 10000") << huge << tooLarge;

        QTest::newRow("GIF cut in its image") << kGif.left(kGif.size() - 4) << damaged;
        QTest::newRow("GIF cut in its colour table") << kGif.left(16) << damaged;
        QTest::newRow("GIF that ends before an image") << kGif.left(19) + ";" << damaged;
        QByteArray bigScreen = kGif;
        // Offset 6 holds the logical screen width and height as 16-bit little-endian values; four
        // 0xff bytes make both 65535.
        bigScreen.replace(6, 4, QByteArray("\xff\xff\xff\xff", 4));
        QTest::newRow("GIF screen of 65535 x 65535") << bigScreen << tooLarge;
        QByteArray farFrame = kGif;
        // The first ',' byte is taken as the image separator; the four bytes after it (the frame's
        // left and top) become 65535 each.
        const qsizetype descriptor = farFrame.indexOf(',');
        farFrame.replace(descriptor + 1, 4, QByteArray("\xff\xff\xff\xff", 4));
        QTest::newRow("GIF frame far outside the screen") << farFrame << tooLarge;

        const QByteArray bmp = encoded(picture(31, 7, QImage::Format_RGB32), "bmp");
        // Drops the last 40 bytes, which belong to the pixel rows.
        QTest::newRow("BMP missing pixel rows") << bmp.left(bmp.size() - 40) << damaged;
        QByteArray bmpHuge = bmp;
        // Offsets 18 and 22 hold the width and height, little-endian.
        bmpHuge.replace(18, 8, QByteArray(le32(40000) + le32(40000)));
        QTest::newRow("BMP of 40000 x 40000") << bmpHuge << tooLarge;
        QByteArray bmpDepth = bmp;
        // Offset 28 is the bits per pixel.
        bmpDepth[28] = 7;
        QTest::newRow("BMP of 7 bits a pixel") << bmpDepth << damaged;
        QByteArray bmpJpeg = bmp;
        // Offset 30 is the compression field; 4 there says the pixels are a JPEG stream.
        bmpJpeg.replace(30, 4, le32(4));
        QTest::newRow("BMP holding a JPEG") << bmpJpeg << damaged;
        QByteArray bmpOffset = bmp;
        // Offset 10 gives where the pixel data starts; 0x7fffffff points far past a file of a few
        // hundred bytes.
        bmpOffset.replace(10, 4, le32(0x7fffffff));
        QTest::newRow("BMP pixels beyond the data") << bmpOffset << damaged;

        QTest::newRow("empty") << QByteArray() << noPicture;
        QTest::newRow("text") << QByteArray("not a picture at all") << noPicture;
        // Bytes of a format that is not a picture: NoPicture, not Damaged.
        QTest::newRow("Windows metafile") << QByteArray::fromHex("010009000003e700") << noPicture;
    }
    void damagedOrOversizedPicturesAreRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, verdict);
        const PictureHeader header = PictureHeader::inspect(data);
        QCOMPARE(int(header.verdict()), verdict);
        // isUsable must agree with the verdict and be false for every refusal.
        QVERIFY(!header.isUsable());
    }

    // Every prefix of a PNG short of its end chunk is refused; none is read
    // past its end (the sanitizer build watches that).
    void everyCutOfAPngIsRefused()
    {
        const QByteArray png = encoded(picture(20, 10, QImage::Format_ARGB32), "png");
        // n runs from 0 to size - 12, which is the picture without its 12-byte IEND chunk;
        // prefixes cut inside IEND are not tried.
        for (qsizetype n = 0; n < png.size() - 11; ++n)
            QVERIFY2(!PictureHeader::inspect(png.left(n)).isUsable(), qPrintable(QString::number(n)));
        // The whole file is usable, so the refusals above come from the cuts alone.
        QVERIFY(PictureHeader::inspect(png).isUsable());
    }
};

QTEST_GUILESS_MAIN(TestPictureHeader)
#include "tst_pictureheader.moc"

// Pictures in the viewer's document: each is decoded once, at the size it is
// shown (display size, zoom and the screen's pixel ratio), and repainting
// the view (scrolling back, a caret blink, typing beside it) decodes nothing;
// printing decodes at the printed size; the file keeps the original bytes.

#include "DocumentPictures.h"
#include "PictureRenderer.h"
#include "RtfReader.h"
#include "RtfViewer.h"
#include "SettingsStore.h"
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

using namespace ViewerTestSupport;

namespace {

constexpr QSize kPhotoPixels{3000, 2400};
// Shown 300 x 240 logical pixels (4500 x 3600 twips), as a pasted photo.
constexpr QSize kPhotoShown{300, 240};

QByteArray photoJpeg()
{
    QImage image(kPhotoPixels, QImage::Format_RGB32);
    QRandomGenerator random(3000);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(16));
            line[x] = qRgb(60 + x * 120 / image.width() + grain, 90 + y * 100 / image.height() + grain, 200 + grain);
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return data;
}

// The photo at the start of the journal, text after it on its line, and a
// second entry below.
QByteArray journalWith(const QByteArray &jpeg)
{
    return "{\\rtf1\\ansi {\\pict\\jpegblip\\picw3000\\pich2400\\picwgoal4500\\pichgoal3600 " + jpeg.toHex()
           + "} by the lake\\par The Star: hope.\\par}";
}

QImage paint(QWidget *widget, qreal pixelRatio, const QRegion &region = QRegion())
{
    QImage canvas(widget->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(pixelRatio);
    canvas.fill(Qt::white);
    widget->render(&canvas, QPoint(), region);
    return canvas;
}

const QTextImageFormat firstPicture(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
        }
    }
    return {};
}

} // namespace

class TestViewerPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void decodedOnceAtTheShownSize_data();
    void decodedOnceAtTheShownSize();
    void printedAtItsPrintedSize();
    void undecodablePictureIsTriedOnce();
    void savedJournalKeepsThePhotoBytes();

private:
    RtfViewer *openJournal();
    QTemporaryDir m_dir;
    QByteArray m_photo;
    QString m_journal;
};

void TestViewerPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_photo = photoJpeg();
    QVERIFY(m_photo.size() > 500'000);
    m_journal = m_dir.filePath(QStringLiteral("photo.rtf"));
    QFile file(m_journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(journalWith(m_photo));
}

void TestViewerPictures::init()
{
    QVERIFY(SettingsStore().write(QString::fromLatin1(SettingsStore::RecentJournals), QString()));
}

void TestViewerPictures::cleanup()
{
    if (RtfViewer *viewer = RtfViewer::loaded()) {
        viewer->box()->document()->setModified(false);
        viewer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RtfViewer *TestViewerPictures::openJournal()
{
    RtfViewer *viewer = RtfViewer::showViewer();
    QString error;
    if (!viewer->loadFile(m_journal, &error))
        qWarning() << error;
    return viewer;
}

void TestViewerPictures::decodedOnceAtTheShownSize_data()
{
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("screen 1x") << 1.0 << 100 << kPhotoShown;
    QTest::newRow("screen 2x") << 2.0 << 100 << kPhotoShown * 2;
    QTest::newRow("screen 1.25x") << 1.25 << 100 << QSize(375, 300);
    QTest::newRow("zoomed to 150 %") << 1.0 << 150 << QSize(450, 360);
    QTest::newRow("screen 2x, zoomed to 200 %") << 2.0 << 200 << kPhotoShown * 4;
}

void TestViewerPictures::decodedOnceAtTheShownSize()
{
    QFETCH(qreal, pixelRatio);
    QFETCH(int, zoom);
    QFETCH(QSize, decoded);
    RtfViewer *viewer = openJournal();
    viewer->setZoomPercent(zoom);
    QTextEdit *box = viewer->box();
    QWidget *view = box->viewport();
    const qint64 start = PictureRenderer::decodeCount();

    const QImage first = paint(view, pixelRatio);
    QCOMPARE(PictureRenderer::decodeCount() - start, 1);
    const PictureRenderer *renderer = PictureRenderer::install(box->document());
    QCOMPARE(renderer->keptSizes(), QList<QSize>{decoded});
    // The photo is there: the view at the photo's middle is neither paper nor text.
    QTextCursor atPhoto(box->document());
    const QRect caret = box->cursorRect(atPhoto);
    const QPoint middle(caret.right() + decoded.width() / pixelRatio / 2, caret.center().y());
    const QColor seen = first.pixelColor((QPointF(middle) * pixelRatio).toPoint());
    QVERIFY2(seen.blue() > seen.red() + 30 && seen.blue() < 250, qPrintable(seen.name()));

    // Painted again, the caret blinking on its line, and typing beside it.
    paint(view, pixelRatio);
    QTextCursor besidePhoto(box->document());
    besidePhoto.setPosition(1);
    box->setTextCursor(besidePhoto);
    for (int blink = 0; blink < 5; ++blink)
        paint(view, pixelRatio, box->cursorRect().adjusted(-1, -1, 1, 1));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(box, &key);
    paint(view, pixelRatio);
    QCOMPARE(PictureRenderer::decodeCount() - start, 1);
}

void TestViewerPictures::printedAtItsPrintedSize()
{
    // On paper the photo is drawn from its own pixels, up to the printed
    // size: 3.125 inches at 1200 dpi would be 3750 pixels, more than it has.
    QTextDocument document;
    RtfReader::read(journalWith(m_photo), &document);
    PictureRenderer *renderer = PictureRenderer::install(&document);
    QByteArray pdfData;
    QBuffer buffer(&pdfData);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    const qint64 start = PictureRenderer::decodeCount();
    document.print(&pdf);
    QCOMPARE(PictureRenderer::decodeCount() - start, 1);
    QCOMPARE(renderer->keptSizes(), QList<QSize>{kPhotoPixels});
    QVERIFY(pdfData.startsWith("%PDF"));
}

void TestViewerPictures::undecodablePictureIsTriedOnce()
{
    // Data that passes no decoder (from a paste, or data that went wrong
    // in memory) keeps its place as a frame, and is not tried on every paint.
    QTextDocument document;
    document.setDocumentMargin(0);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture:broken")),
                         QByteArrayLiteral("\xff\xd8\xff\xe0 not a picture after all"));
    QTextImageFormat format;
    format.setName(QStringLiteral("picture:broken"));
    format.setWidth(50);
    format.setHeight(40);
    QTextCursor(&document).insertImage(format);
    PictureRenderer::install(&document);

    const qint64 start = PictureRenderer::decodeCount();
    QImage canvas(100, 60, QImage::Format_RGB32);
    for (int paint = 0; paint < 3; ++paint) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        document.drawContents(&painter);
    }
    QCOMPARE(PictureRenderer::decodeCount() - start, 1);
    QVERIFY(canvas.pixelColor(0, 20) != QColor(Qt::white)); // the frame's left side
    QCOMPARE(canvas.pixelColor(25, 20), QColor(Qt::white));
    QCOMPARE(document.documentLayout()->documentSize().toSize(), QSize(50, 40));
}

void TestViewerPictures::savedJournalKeepsThePhotoBytes()
{
    RtfViewer *viewer = openJournal();
    paint(viewer->box()->viewport(), 2.0);
    const QString saved = m_dir.filePath(QStringLiteral("saved.rtf"));
    QVERIFY(viewer->saveFile(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument reread;
    QCOMPARE(RtfReader::read(file.readAll(), &reread).pictures, 1);
    const DocumentPictures::Stored picture = DocumentPictures::stored(&reread, firstPicture(&reread));
    QCOMPARE(picture.pixelSize, kPhotoPixels);
    QVERIFY(picture.data == m_photo);
}

QTEST_MAIN(TestViewerPictures)
#include "tst_viewerpictures.moc"

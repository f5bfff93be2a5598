// The viewer and LibreOffice Writer read each other's RTF: a document that
// Writer saves as RTF opens in the viewer with its text, formats and
// pictures, and a journal the viewer saves converts in Writer without losing
// text, pictures or their size.

#include "DocumentPictures.h"
#include "RtfReader.h"
#include "RtfViewer.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

using namespace ViewerTestSupport;

namespace {

// Each LibreOffice conversion gets 240 seconds, instead of the 60 s that run() uses by default.
constexpr int kConvertTimeoutMs = 240000;

// A missing or unreadable file gives an empty array. The callers' startsWith() checks then fail
// with their own message.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only standard output is returned. On timeout the process is killed and reaped, and the result is
// empty, the same as a program that printed nothing.
QString run(const QString &program, const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Builds a flat ODF text document: one paragraph with a bold span, a 16 pt span and the RTF
// special characters }{\, then one paragraph per picture frame, then a closing paragraph.
QString fodtWithPictures(const QByteArray &png, const QByteArray &jpeg)
{
    // %1 is the frame name, %2 and %3 its width and height, %4 the base64 picture bytes. The
    // as-char anchor keeps each picture inline, as a character of its paragraph.
    const QString frame = QStringLiteral(
        "<text:p><draw:frame draw:name=\"%1\" text:anchor-type=\"as-char\" svg:width=\"%2\" svg:height=\"%3\">"
        "<draw:image><office:binary-data>%4</office:binary-data></draw:image></draw:frame></text:p>");
    // The characters }{\b in the text must be escaped by Writer when it writes RTF. Otherwise the
    // viewer would read them as groups and a bold control word instead of text.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
               " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
               " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
               " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
               " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
               " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
               " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
               "<office:automatic-styles>"
               "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
               "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties fo:font-size=\"16pt\"/></style:style>"
               "</office:automatic-styles><office:body><office:text>"
               "<text:p>Written by <text:span text:style-name=\"T1\">Writer</text:span> in "
               "<text:span text:style-name=\"T2\">sixteen points</text:span>: Ζωή, café, }{\\b x.</text:p>")
        + frame.arg(QStringLiteral("png"), QStringLiteral("2.672cm"), QStringLiteral("4.683cm"), QString::fromLatin1(png.toBase64()))
        + frame.arg(QStringLiteral("jpeg"), QStringLiteral("4.683cm"), QStringLiteral("2.672cm"), QString::fromLatin1(jpeg.toBase64()))
        + QStringLiteral("<text:p>After the pictures.</text:p></office:text></office:body></office:document>");
}

} // namespace

class TestRtfInterop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writerRtfOpensInTheViewer();
    void viewerJournalConvertsInWriter();
    void formatsSurviveInWriter();

private:
    // Converts with LibreOffice into m_out; returns the converted file's path.
    QString convert(const QString &input, const QString &format);

    // Holds the private profile, the generated sources and the out folder of every conversion. The
    // directory is removed with the test object.
    QTemporaryDir m_dir;
    QString m_soffice;
    QString m_profile;
};

void TestRtfInterop::initTestCase()
{
    // A QSKIP in initTestCase() skips every test of the class, so no test runs without soffice.
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (libreoffice-writer-nogui) is not installed");
    QVERIFY(m_dir.isValid());
    // A private profile, so the test neither needs nor touches the user's.
    m_profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
}

// Every conversion writes into the same out folder. The result's name is the input's base name
// with the format's extension, e.g. journal.rtf to "fodt" gives out/journal.fodt.
QString TestRtfInterop::convert(const QString &input, const QString &format)
{
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // run()'s output is ignored. A failed conversion shows only as a missing or wrong file, which
    // the callers check.
    run(m_soffice,
        {QStringLiteral("-env:UserInstallation=") + m_profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), out, input},
        kConvertTimeoutMs);
    const QString base = QFileInfo(input).completeBaseName();
    // Only the part before a colon is the extension, so a format written with a filter after a
    // colon still maps to its file name.
    const QString extension = format.section(u':', 0, 0);
    return out + u'/' + base + u'.' + extension;
}

void TestRtfInterop::writerRtfOpensInTheViewer()
{
    // One fully transparent pixel makes the first card need an alpha channel. The check below
    // confirms that encode() chose PNG for it.
    QImage transparent = makeCard(70, 123, Qt::darkGreen).convertToFormat(QImage::Format_ARGB32);
    transparent.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QByteArray png = DocumentPictures::encode(transparent);
    const QByteArray jpeg = DocumentPictures::encode(makeCard(123, 70, Qt::darkRed));
    QCOMPARE(DocumentPictures::formatOf(png), QByteArray("png"));

    const QString source = m_dir.filePath(QStringLiteral("from-writer.fodt"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fodtWithPictures(png, jpeg).toUtf8());
    file.close();

    const QString rtfPath = convert(source, QStringLiteral("rtf"));
    const QByteArray rtf = readFile(rtfPath);
    QVERIFY2(rtf.startsWith("{\\rtf1"), "LibreOffice wrote no RTF");

    QTextDocument document;
    const RtfReader::Result result = RtfReader::read(rtf, &document);
    // A Writer document must read with the reader's balanced flag set; the text and picture checks
    // follow.
    QVERIFY(result.balanced);
    const QString text = rawText(&document);
    // The escaped characters must come back as literal text, next to the Greek and accented
    // letters.
    QVERIFY2(text.contains(QStringLiteral("Written by Writer in sixteen points: Ζωή, café, }{\\b x.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("After the pictures.")));
    QCOMPARE(result.pictures, 2);

    QStringList found;
    // Walks every fragment in document order. Each picture is a fragment with an image format, and
    // "Writer" and "sixteen" fall in their own styled fragments.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                QImage pixels;
                // The stored bytes are the picture data the document keeps for this format.
                // Decoding them gives the pixel size, which tells the upright card from the wide
                // one.
                QVERIFY(pixels.loadFromData(DocumentPictures::stored(&document, image).data));
                // Writer gives the natural size and a scale in whole percent,
                // so its sizes are good to about one percent.
                const bool upright = pixels.height() > pixels.width();
                // The upright 70x123 card was framed 2.672 cm by 4.683 cm, about 1515 by 2655
                // twips; the wide one the reverse.
                const QSizeF expected = upright ? QSizeF(1515, 2655) : QSizeF(2655, 1515);
                // Multiplying the format's size by 15 gives twips for the comparison. For example,
                // a width of 101 gives 1515, a ratio of exactly 1.
                QVERIFY2(qAbs(image.width() * 15 / expected.width() - 1) < 0.015
                             && qAbs(image.height() * 15 / expected.height() - 1) < 0.015,
                         qPrintable(QStringLiteral("%1x%2").arg(image.width() * 15).arg(image.height() * 15)));
                found << QStringLiteral("picture %1x%2 pixels").arg(pixels.width()).arg(pixels.height());
            } else if (fragment.text().contains(QStringLiteral("Writer"))) {
                found << QStringLiteral("bold %1").arg(format.fontWeight() >= QFont::Bold);
            } else if (fragment.text().contains(QStringLiteral("sixteen"))) {
                found << QStringLiteral("size %1").arg(format.fontPointSize());
            }
        }
    }
    // The order is the document's: bold span, 16 pt span, then the two pictures in frame order. A
    // missing or reordered item fails the comparison.
    QCOMPARE(found, QStringList({QStringLiteral("bold 1"), QStringLiteral("size 16"),
                                 QStringLiteral("picture 70x123 pixels"), QStringLiteral("picture 123x70 pixels")}));
}

void TestRtfInterop::viewerJournalConvertsInWriter()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("poppler-utils is not installed");

    // A journal as the readings write it: header, ten cards with the crossing
    // card turned, texts with characters that RTF must escape.
    ViewerExport::setTextSize(14);
    ViewerExport::writeText(QStringLiteral("\r\nLove }{\\b x (13.12.2025)\r\n"));
    ViewerExport::setTextSize(12);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    for (int position = 1; position <= 10; ++position) {
        QImage card = makeCard(175, 300, QColor::fromHsv(position * 33, 220, 150));
        // Only the second card is turned, giving 300x175 pixels. The PDF checks below expect
        // exactly one such image, and the frame sizes expect it at index 1.
        if (position == 2)
            card = card.transformed(QTransform().rotate(90));
        // No line break after a card, so the ten cards stand on one line, separated by two spaces.
        ViewerExport::insertCardPicture(card, ViewerExport::LineBreak::Without);
        ViewerExport::writeText(QStringLiteral("  "));
    }
    ViewerExport::writeText(QStringLiteral("\r\n\r\nThe Magician: skill, will and Ζωή.\r\n"));
    RtfViewer *viewer = RtfViewer::instance();
    const QString journal = m_dir.filePath(QStringLiteral("journal.rtf"));
    QString error;
    QVERIFY2(viewer->saveFile(journal, &error), qPrintable(error));
    viewer->close();

    const QString pdf = convert(journal, QStringLiteral("pdf"));
    QVERIFY2(readFile(pdf).startsWith("%PDF"), "LibreOffice wrote no PDF");
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Love }{\\b x (13.12.2025)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("The Magician: skill, will and Ζωή.")), qPrintable(text));
    // Only lines of pdfimages -list whose type column is "image" are kept, so mask entries do not
    // add to the count of ten.
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\b")));
    QCOMPARE(images.size(), 10);
    // Full picture data: every card keeps its pixels in the PDF.
    QVERIFY2(images.filter(QRegularExpression(QStringLiteral("\\s175\\s+300\\s"))).size() == 9, qPrintable(images.join(u'\n')));
    QVERIFY2(images.filter(QRegularExpression(QStringLiteral("\\s300\\s+175\\s"))).size() == 1, qPrintable(images.join(u'\n')));

    // The display sizes survive: Writer's own format has them in its frames.
    const QString odt = QString::fromUtf8(readFile(convert(journal, QStringLiteral("fodt"))));
    QStringList sizes;
    // The pattern needs width before height in the frame tag and captures each number with its
    // unit. It is static, so it is compiled once.
    static const QRegularExpression frame(
        QStringLiteral("<draw:frame[^>]*svg:width=\"([0-9.]+)(in|cm)\"[^>]*svg:height=\"([0-9.]+)(in|cm)\""));
    // Converts to twips: 1440 per inch, 1440/2.54 per centimetre. A value within three twips of
    // 1515 or 2655 snaps to it, e.g. 2.672cm gives 1514.8, hence 1515.
    auto twips = [](const QString &number, const QString &unit) {
        const double value = number.toDouble() * (unit == QStringLiteral("in") ? 1440.0 : 1440.0 / 2.54);
        // Writer rounds to its own units: within three twips is the same size.
        for (int size : {1515, 2655}) {
            if (qAbs(value - size) <= 3)
                return size;
        }
        // Any other size keeps its own rounded value, so a wrong size shows as its number in the
        // failed comparison.
        return qRound(value);
    };
    for (auto it = frame.globalMatch(odt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QStringLiteral("%1x%2").arg(twips(m.captured(1), m.captured(2))).arg(twips(m.captured(3), m.captured(4)));
    }
    // Ten frames in document order, all upright except the second.
    QStringList expected(10, QStringLiteral("1515x2655"));
    expected[1] = QStringLiteral("2655x1515");
    QCOMPARE(sizes, expected);
}

void TestRtfInterop::formatsSurviveInWriter()
{
    // A journal that came from a word processor with colours, a highlight,
    // spacing, a hanging indent and a table; opened in the viewer and saved
    // by it, Writer must show the same.
    const QByteArray row = "\\trowd\\trgaph108\\cellx2000\\cellx4000\\cellx7000\n";
    // Colour 1 is 192,0,0, written by Writer as #c00000. Colour 2 is 255,255,0, i.e. #ffff00. The
    // paragraph sets 240 before, 120 after, 720 left and a -360 first-line indent, all in twips.
    const QByteArray source = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red192\\green0\\blue0;\\red255\\green255\\blue0;}\n"
                              "\\pard\\sb240\\sa120\\li720\\fi-360 {\\cf1 red words} and {\\highlight2 marked words}\\par\n"
                              + row + "\\pard\\intbl a1\\cell a2\\cell a3\\cell\\row\n" + row
                              + "\\pard\\intbl b1\\cell b2\\cell b3\\cell\\row\n" + row
                              + "\\pard\\intbl c1\\cell c2\\cell c3\\cell\\row\n\\pard after\\par}";
    const QString sourcePath = m_dir.filePath(QStringLiteral("formats-source.rtf"));
    QFile file(sourcePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(source);
    file.close();
    RtfViewer *viewer = RtfViewer::instance();
    QVERIFY(viewer->loadFile(sourcePath));
    const QString journal = m_dir.filePath(QStringLiteral("formats.rtf"));
    QString error;
    QVERIFY2(viewer->saveFile(journal, &error), qPrintable(error));
    viewer->close();

    const QString odt = QString::fromUtf8(readFile(convert(journal, QStringLiteral("fodt"))));
    QVERIFY2(odt.contains(QStringLiteral("<office:document")), "LibreOffice wrote no document");
    QVERIFY2(odt.contains(QStringLiteral("fo:color=\"#c00000\"")), "the text colour is lost");
    QVERIFY2(odt.contains(QStringLiteral("fo:background-color=\"#ffff00\"")), "the highlight is lost");

    // Lengths as Writer writes them, in twips, to within three.
    auto lengths = [&](const QString &attribute) {
        QList<int> found;
        // The sign is allowed so the negative first-line indent matches. Each length is converted
        // to twips from inches or centimetres and rounded.
        const QRegularExpression pattern(attribute + QStringLiteral("=\"(-?[0-9.]+)(in|cm)\""));
        for (auto it = pattern.globalMatch(odt); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found << qRound(m.captured(1).toDouble() * (m.captured(2) == QStringLiteral("in") ? 1440.0 : 1440.0 / 2.54));
        }
        return found;
    };
    // One value within three twips anywhere in the document is enough, since other styles in the
    // file carry other lengths.
    auto has = [](const QList<int> &found, int twips) {
        return std::any_of(found.begin(), found.end(), [twips](int value) { return qAbs(value - twips) <= 3; });
    };
    QVERIFY(has(lengths(QStringLiteral("fo:margin-top")), 240));
    QVERIFY(has(lengths(QStringLiteral("fo:margin-bottom")), 120));
    QVERIFY(has(lengths(QStringLiteral("fo:margin-left")), 720));
    QVERIFY(has(lengths(QStringLiteral("fo:text-indent")), -360));
    const QList<int> columns = lengths(QStringLiteral("style:column-width"));
    QVERIFY2(columns.size() == 3 && has(columns, 2000) && has(columns, 3000),
             qPrintable(QStringLiteral("column widths %1").arg(columns.size())));

    // Nine cells with their texts, row by row.
    QStringList cells;
    // The lazy match with dot-matches-everything stops at each cell's own closing tag, even across
    // lines. Removing the inner tags and trimming leaves the cell's text.
    static const QRegularExpression cell(QStringLiteral("<table:table-cell[^>]*>(.*?)</table:table-cell>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto it = cell.globalMatch(odt); it.hasNext();)
        cells << it.next().captured(1).remove(tag).trimmed();
    // The nine texts must come in row order; a lost, merged or reordered cell fails here.
    QCOMPARE(cells, QStringList({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("b1"),
                                 QStringLiteral("b2"), QStringLiteral("b3"), QStringLiteral("c1"), QStringLiteral("c2"),
                                 QStringLiteral("c3")}));
}

QTEST_MAIN(TestRtfInterop)
#include "tst_rtfinterop.moc"

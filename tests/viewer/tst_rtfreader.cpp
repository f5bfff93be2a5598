// The RTF reader on input as word processors write it: code pages and
// Unicode, destinations to read and to skip, character and paragraph
// formats, pictures in their several wrappings, and broken input.

#include "DocumentPictures.h"
#include "RtfReader.h"
#include "ViewerTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include <sys/resource.h>

using namespace ViewerTestSupport;

namespace {

// Returns hex digits, the form in which most pictures here go into `\pict`. The default 12 x 20 is
// the size that the "no goal: the picture's own pixels" row expects back.
QByteArray pngHex(int w = 12, int h = 20)
{
    // The lambda runs at once, so the card can be built, converted and changed inside the single
    // argument passed to encode.
    return DocumentPictures::encode([&] {
               QImage image = makeCard(w, h, Qt::darkGreen);
               image = image.convertToFormat(QImage::Format_ARGB32);
               image.setPixel(0, 0, qRgba(0, 0, 0, 0)); // makes it a PNG
               return image;
           }())
        .toHex();
}

// Returns raw encoded bytes of an opaque 30 x 52 card. Rows label them `\jpegblip` and either
// embed them raw after `\bin` or hex-encode them. The 30 x 52 size comes back when the goal is 450
// x 780 twips, each divided by 15.
QByteArray jpegBytes()
{
    return DocumentPictures::encode(makeCard(30, 52, Qt::darkBlue));
}

// The smallest GIF: one white pixel.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// A run description: the text with its size and styles, as "text{size b i u s}".
QString runs(const QTextDocument *document)
{
    // Blocks are joined by '|'. Each fragment is written as its text followed by braces holding
    // its point size, then b, i, u and s flags and its first family. For example "{\rtf1 a{\b
    // b}c}" gives "a{12}b{12 b}c{12}". A picture fragment prints only "[pic]".
    QString out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            out += u'|';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                out += QStringLiteral("[pic]");
                continue;
            }
            QString styles = QString::number(f.fontPointSize());
            // Any weight from DemiBold up counts as bold, so a reader that maps `\b` to a weight
            // other than Bold still shows "b".
            if (f.fontWeight() >= QFont::DemiBold)
                styles += QStringLiteral(" b");
            if (f.fontItalic())
                styles += QStringLiteral(" i");
            if (f.fontUnderline())
                styles += QStringLiteral(" u");
            if (f.fontStrikeOut())
                styles += QStringLiteral(" s");
            // Only the first family is printed, so a font given with alternatives must have the
            // table's main name first.
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty())
                styles += u' ' + families.first();
            out += it.fragment().text() + u'{' + styles + u'}';
        }
    }
    return out;
}

// Writes the most significant byte first, as PNG stores chunk lengths and sizes. For example 13
// gives 00 00 00 0D.
QByteArray bigEndian32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// Writes the least significant byte first, as the BMP headers below need. For example 54 gives 36
// 00 00 00.
QByteArray littleEndian32(quint32 value)
{
    const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return QByteArray(bytes, 4);
}

// A PNG chunk; its checksum is left zero, since the header check must refuse
// these before a decoder could look at it.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // The layout is a 4-byte big-endian length, the 4-letter type, the data, then a 4-byte
    // checksum field filled with zeros.
    return bigEndian32(quint32(data.size())) + type + data + QByteArray(4, '\0');
}

QByteArray pngStart(quint32 width, quint32 height)
{
    // Writes the PNG signature followed by an IHDR chunk carrying the given width and height. The
    // five header bytes after them are passed as a literal with an explicit length because they
    // contain zeros.
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x06\0\0\0", 5));
}

// Starts the process's peak memory afresh from what it holds now, so that
// each case measures its own peak; false where the system does not allow it.
bool resetPeakMemory()
{
    // On Linux, writing "5" to this file resets the process's VmHWM to its current resident size.
    // The function returns false if the file cannot be opened or the single byte is not written.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The process's peak memory since the last reset (or its start), in kilobytes.
long peakMemoryKiB()
{
    // Reads the VmHWM line of /proc/self/status, whose first word after the label is the peak in
    // kB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // readLine returns an empty array at end of file, and that ends the loop.
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').constFirst().toLong();
        }
    }
    // Zero-initialised so that a failing getrusage gives 0. ru_maxrss is also in kilobytes on
    // Linux, but it cannot be reset, so this fallback reports the peak since the process started.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Each private slot is a Qt Test function, and each _data slot supplies its rows. init runs before
// every row, so each row reads into an empty document.
class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void hostilePicturesStayWithinMemory_data();
    void hostilePicturesStayWithinMemory();
    void text_data();
    void text();
    void formats_data();
    void formats();
    void alignment();
    void pictures_data();
    void pictures();
    void brokenInput_data();
    void brokenInput();

private:
    // The document is parented to the test object and replaced by init. Deleting nullptr on the
    // first call does nothing.
    QTextDocument *m_document = nullptr;
};

void TestRtfReader::init()
{
    // Deleting the previous document first keeps image resources and formats from one row out of
    // the next row's checks.
    delete m_document;
    m_document = new QTextDocument(this);
}

void TestRtfReader::hostilePicturesStayWithinMemory_data()
{
    // Each row is a raw picture. The test function wraps it in RTF hex itself.
    QTest::addColumn<QByteArray>("picture");

    // Inputs that once made a decoder allocate by the header's word.
    const QString seeds = QStringLiteral(MIRELUNE_SOURCE_DIR "/tests/viewer/fuzz/seeds/");
    // Each seed is an RTF file named after the PNG text-chunk type it carries.
    for (const char *type : {"tEXt", "zTXt", "iTXt"}) {
        QFile seed(seeds + QStringLiteral("png-%1-chunk-longer-than-data.rtf").arg(QLatin1String(type)));
        QVERIFY2(seed.open(QIODevice::ReadOnly), qPrintable(seed.fileName()));
        const QByteArray rtf = seed.readAll();
        // The fixed size and the "{\pict " prefix check that the seed file is the expected one
        // before its tail is used. fromHex then turns the digits after those 7 characters into the
        // picture bytes, skipping any character that is not a hex digit.
        QCOMPARE(rtf.size(), 89);
        QVERIFY(rtf.startsWith("{\\pict "));
        QTest::addRow("89 bytes: a %s chunk of 1.6 GB claimed", type) << QByteArray::fromHex(rtf.mid(7));
    }
    // The IDAT length field claims far more bytes than follow. The chunk type is the last thing in
    // the input.
    QTest::newRow("PNG image data longer than the data") << pngStart(20, 20) + bigEndian32(0x60000019) + "IDAT";
    // The header claims 2^31 - 1 pixels on each side but carries only 16 data bytes, so any buffer
    // sized from the header alone would be enormous.
    QTest::newRow("PNG of 2^31 - 1 pixels a side")
        << pngStart(0x7fffffff, 0x7fffffff) + pngChunk("IDAT", QByteArray(16, 'x')) + pngChunk("IEND", {});
    // The 2000 x 2000 rows in the header need far more data than 16 bytes could inflate to.
    QTest::newRow("PNG rows its data could never fill")
        << pngStart(2000, 2000) + pngChunk("IDAT", QByteArray(16, 'x')) + pngChunk("IEND", {});
    QTest::newRow("JPEG frame of 65535 x 65535")
        << QByteArray::fromHex("ffd8ffc0001108ffffffff03012200021101031101ffda000c03010002110311003f00") + QByteArray(64, '\x55');
    QTest::newRow("GIF screen of 65535 x 65535")
        << QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13) + QByteArray::fromHex("2c00000000010001000002024401003b");
    // Builds the 14-byte file header, whose data offset of 54 is 14 + 40, so pixel data starts
    // right after the 40-byte info header that follows.
    QByteArray bmp = "BM" + littleEndian32(0) + littleEndian32(0) + littleEndian32(54);
    // The info header claims 30000 x 30000 pixels.
    bmp += littleEndian32(40) + littleEndian32(30000) + littleEndian32(30000) + QByteArray("\x01\x00\x08\x00", 4)
        + littleEndian32(1) + QByteArray(20, '\0') + QByteArray::fromHex("00010000"); // run-length, end of picture
    QTest::newRow("BMP of 30000 x 30000 run-length") << bmp;
}

void TestRtfReader::hostilePicturesStayWithinMemory()
{
    QFETCH(QByteArray, picture);
    // The picture sits between the letters 'a' and 'b', so the text stays "ab" whatever becomes of
    // the picture.
    const QByteArray rtf = QByteArray("{\\rtf1 a{\\pict ") + picture.toHex() + "}b}";
    // Without a reset, `before` is the process's lifetime peak, and an earlier case's growth can
    // hide this one's.
    if (!resetPeakMemory())
        qInfo("the peak memory cannot be reset here; cases after a failing one may pass unseen");
    // The baseline is taken after the reset and before reading, so the difference covers reading,
    // layout and painting together.
    const long before = peakMemoryKiB();
    const RtfReader::Result result = RtfReader::read(rtf, m_document);
    // Then the document is laid out and painted, as the viewer would.
    QImage page(400, 300, QImage::Format_RGB32);
    QPainter painter(&page);
    m_document->drawContents(&painter);
    painter.end();
    const long grownKiB = peakMemoryKiB() - before;

    // Every row expects the reader to refuse the picture, counting it as skipped and inserting
    // nothing.
    QCOMPARE(result.pictures, 0);
    QCOMPARE(result.picturesSkipped, 1);
    QCOMPARE(rawText(m_document), QStringLiteral("ab"));
    // The input is tiny: its pictures may take a few megabytes, never hundreds.
    QVERIFY2(grownKiB < 64 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 MB").arg(grownKiB / 1024)));
}

void TestRtfReader::text_data()
{
    // Expected text is compared with rawText. Paragraphs are separated by '\n' and `\line` gives
    // U+2028.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Code pages and Unicode.
    QTest::newRow("\\ansicpg1251 bytes") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                         << QStringLiteral("Привет");
    // The current font's `\fcharset` decides the code page of `\'hh` bytes. Switching to `\f1`
    // reads Cyrillic, and `\f0` goes back to reading é.
    QTest::newRow("font charset chooses the code page")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  caf\\'e9}")
        << QStringLiteral("Привет café");
    QTest::newRow("\\cpg overrides the charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1253 Greek;}}\\f0 \\'e1\\'e2}") << QStringLiteral("αβ");
    // A lead byte pairs with the next byte even when that byte is a plain character such as '@'.
    // The trail 0x5C is a backslash, so it can only be written escaped.
    QTest::newRow("Shift-JIS double bytes, trail byte as plain text")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0\\'82\\'a2\\'81@\\'83\\'5c}")
        << QString::fromUtf8("あい\u3000ソ");
    // `\mac` selects the Macintosh code page for escaped bytes.
    QTest::newRow("\\mac code page") << QByteArray("{\\rtf1\\mac \\'8a}") << QStringLiteral("ä");
    QTest::newRow("\\uN skips one fallback") << QByteArray("{\\rtf1 \\u8364\\'80 and \\u8364?x}") << QStringLiteral("€ and €x");
    QTest::newRow("\\uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80 x}") << QStringLiteral("€ x");
    QTest::newRow("\\uc0 skips none") << QByteArray("{\\rtf1\\uc0\\u77\\u97 x}") << QStringLiteral("Max");
    QTest::newRow("\\uc is scoped by groups") << QByteArray("{\\rtf1{\\uc2 \\u8364 ab}\\u8364 ab}") << QStringLiteral("€€b");
    // A negative N has 65536 added: -3913 + 65536 = 61623 = U+F0B7.
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1\\u-3913 ?}") << QStringLiteral("\uF0B7");
    // -10179 becomes U+D83D and -8704 becomes U+DE00. Together they are one surrogate pair,
    // U+1F600.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 a\\u-10179 ?\\u-8704 ?b}") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
    // A high surrogate with no low one after it becomes U+FFFD.
    QTest::newRow("unpaired surrogate") << QByteArray("{\\rtf1 a\\u-10179 ?b}") << QStringLiteral("a\uFFFDb");
    QTest::newRow("\\u0 writes nothing") << QByteArray("{\\rtf1 a\\u0 ?b}") << QStringLiteral("ab");
    // U+FFFC, -560 (U+FDD0) and 7 are all dropped, and so is each '?' fallback.
    QTest::newRow("picture and frame marks are no text") << QByteArray("{\\rtf1 a\\u65532 ?b\\u-560 ?c\\u7 ?d}")
                                                         << QStringLiteral("abcd");
    // 8233 is U+2029, the paragraph separator, so it starts a new block.
    QTest::newRow("\\u8233 ends a paragraph") << QByteArray("{\\rtf1 a\\u8233 ?b}") << QStringLiteral("a\nb");
    QTest::newRow("\\upr takes the Unicode part")
        << QByteArray("{\\rtf1{\\upr{ansi text}{\\*\\ud{unicode text}}}}") << QStringLiteral("unicode text");

    // Destinations.
    QTest::newRow("tables, info, header and footnote are skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title T}{\\author A}}{\\header H}{\\*\\generator G;}Body{\\footnote F} text}")
        << QStringLiteral("Body text");
    // A starred unknown destination is dropped along with its nested groups.
    QTest::newRow("unknown ignorable destination is skipped") << QByteArray("{\\rtf1 a{\\*\\mystery b{c}}d}") << QStringLiteral("ad");
    // Without a star, an unknown control word is ignored but the text after it stays.
    QTest::newRow("unknown word without star keeps its text") << QByteArray("{\\rtf1 a{\\mystery b}c}") << QStringLiteral("abc");
    // The `\fldinst` instruction is not text, and only `\fldrslt` is shown.
    QTest::newRow("field shows its result") << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}")
                                            << QStringLiteral("link");
    // Shape property names and values (`\sn`, `\sv`) are skipped, but `\shptxt` is read.
    QTest::newRow("shape text is read, property values are not")
        << QByteArray("{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 255}}{\\shptxt boxed}}}}") << QStringLiteral("boxed");
    // `\v` hides text until `\v0` or until its group closes.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}") << QStringLiteral("abd");
    // `\bin5` takes the five '}' after its space as data. Only the sixth closes the group, so 'b'
    // is still read.
    QTest::newRow("\\bin data inside a skipped group")
        << QByteArray("{\\rtf1 a{\\*\\shprslt\\bin5 }}}}}}b}") << QStringLiteral("ab");
    // Everything after the brace that closes the `\rtf1` group is ignored.
    QTest::newRow("text after the document's group") << QByteArray("{\\rtf1 x}junk{\\b more}") << QStringLiteral("x");
    // Bytes before the first "{\rtf" are skipped.
    QTest::newRow("junk before the header") << QByteArray("/{\\rtf1 x}") << QStringLiteral("x");
    // Input without a header is still parsed as RTF, so `\par` splits the paragraphs.
    QTest::newRow("no header: read as RTF text") << QByteArray("foo\\par bar") << QStringLiteral("foo\nbar");

    // Structure.
    QTest::newRow("\\par and \\line") << QByteArray("{\\rtf1 a\\par b\\line c}") << QStringLiteral("a\nb\u2028c");
    // A backslash followed by LF, or by CRLF, acts as `\par`.
    QTest::newRow("backslash before a line end is \\par") << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << QStringLiteral("a\nb\nc");
    // Raw line breaks in the file are formatting of the file, not text.
    QTest::newRow("line ends in the file are no text") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
    // Outside a table, `\cell` gives a tab and `\row` ends the paragraph, so the result is
    // "a\tb\t\nc".
    QTest::newRow("table cells and rows") << QByteArray("{\\rtf1\\trowd a\\cell b\\cell\\row c}") << QStringLiteral("a\tb\t\nc");
    QTest::newRow("symbols") << QByteArray("{\\rtf1\\tab\\emdash\\endash\\~\\{\\}\\\\\\bullet\\lquote\\rdblquote}")
                             << QStringLiteral("\t—–\u00A0{}\\•‘”");
    // `\'0d` and `\'0a` each end a paragraph, but the pair `\'0d\'0a` ends only one.
    QTest::newRow("escaped line ends end paragraphs") << QByteArray("{\\rtf1 foo\\'0dbar\\'0abaz\\'0d\\'0aquux}")
                                                      << QStringLiteral("foo\nbar\nbaz\nquux");
    // `\page` ends the paragraph here; wordProcessorFormats checks the page break itself.
    QTest::newRow("page break ends the paragraph") << QByteArray("{\\rtf1 a\\page b}") << QStringLiteral("a\nb");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    // Reading must be invisible to undo: the document is left unmodified and without an undo step.
    RtfReader::read(rtf, m_document);
    QCOMPARE(rawText(m_document), expected);
    QVERIFY(!m_document->isModified());
    QVERIFY(!m_document->isUndoAvailable());
}

void TestRtfReader::formats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The runs format shows that the default size is 12 pt.
    QTest::newRow("groups scope bold") << QByteArray("{\\rtf1 a{\\b b}c}") << QStringLiteral("a{12}b{12 b}c{12}");
    QTest::newRow("\\b0 ends bold") << QByteArray("{\\rtf1\\b a\\b0 b}") << QStringLiteral("a{12 b}b{12}");
    // `\fs40` gives 20 pt and `\fs21` gives 10.5 pt. A bare `\fs` returns to 12.
    QTest::newRow("\\fs in half points, bare \\fs is the default")
        << QByteArray("{\\rtf1\\fs40 a\\fs21 b\\fs c}") << QStringLiteral("a{20}b{10.5}c{12}");
    // `\plain` clears bold, italic, underline, strike and size together.
    QTest::newRow("\\plain resets") << QByteArray("{\\rtf1\\b\\i\\ul\\strike\\fs40 a\\plain b}")
                                    << QStringLiteral("a{20 b i u s}b{12}");
    QTest::newRow("underline kinds and \\ulnone") << QByteArray("{\\rtf1\\uldb a\\ulnone b\\ul c\\ul0 d}")
                                                  << QStringLiteral("a{12 u}b{12}c{12 u}d{12}");
    // `\falt` names an alternative in its own group, and that name must not become the family.
    QTest::newRow("font from the table, alternatives skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman{\\*\\falt Liberation Serif};}}\\f1 a\\f0 b}")
        << QStringLiteral("a{12 Times New Roman}b{12 Arial}");
    // The table entries are not in groups, but each ends at ';'. `\deff1` makes Courier the font
    // of text that has no `\f`.
    QTest::newRow("font table without groups and \\deff")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}x}")
        << QStringLiteral("x{12 Courier}");
    QTest::newRow("Unicode font name") << QByteArray("{\\rtf1{\\fonttbl{\\f0{\\uc1\\u23435 ?\\u20307 ?};}}\\f0 x}")
                                       << QStringLiteral("x{12 宋体}");
    // The half-point size is bounded, giving 1638 pt instead of overflowing.
    QTest::newRow("huge size is bounded") << QByteArray("{\\rtf1\\fs99999999999 a}") << QStringLiteral("a{1638}");
    // The text after the picture keeps `\b\fs28`, which shows that the picture group did not
    // disturb the surrounding format.
    QTest::newRow("picture takes the text format around it")
        << QByteArray("{\\rtf1\\b\\fs28 a{\\pict\\pngblip ") + pngHex() + QByteArray("}b}")
        << QStringLiteral("a{14 b}[pic]b{14 b}");
}

void TestRtfReader::formats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    RtfReader::read(rtf, m_document);
    QCOMPARE(runs(m_document), expected);
}

// Tracing: `\qc` stands at the first `\par`, so a is centred. `\qr` is set before b's `\par`, so b
// is right-aligned. `\pard` gives c the default left alignment. `\qj` is in force at the end of
// input, so d is justified.
void TestRtfReader::alignment()
{
    // A paragraph takes the properties that stand at its \par; \pard resets them.
    RtfReader::read("{\\rtf1\\qc a\\par b\\qr\\par\\pard c\\par\\qj d}", m_document);
    QList<Qt::Alignment> alignments;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        alignments << (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    const QList<Qt::Alignment> expected{Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignJustify};
    QCOMPARE(alignments, expected);

    // The last paragraph of a truncated file, or of one without a header,
    // takes what stands where the input ends.
    RtfReader::read("{\\rtf1 a\\par{\\qr b}\\qc c", m_document);
    // The `\qr` ends with its group, so the `\qc` set afterwards is what stands at the end of
    // input.
    QCOMPARE(m_document->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    RtfReader::read("a\\par{\\qr b}c", m_document);
    // Without a header the same rule applies, and with nothing in force at the end the paragraph
    // is left-aligned.
    QCOMPARE(m_document->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("skipped");
    // Display size is the goal in twips divided by 15: 1515 / 15 = 101 and 2655 / 15 = 177.
    QTest::addColumn<QSizeF>("size"); // of the first picture

    const QByteArray png = pngHex();
    QTest::newRow("hex PNG with goal size")
        << QByteArray("{\\rtf1{\\pict\\pngblip\\picw12\\pich20\\picwgoal1515\\pichgoal2655 ") + png + "}}" << 1 << 0
        << QSizeF(101, 177);
    // 1500 / 15 = 100 at 50% gives 50, and 3000 / 15 = 200 at 25% gives 50.
    QTest::newRow("scale in percent") << QByteArray("{\\rtf1{\\pict\\pngblip\\picwgoal1500\\pichgoal3000\\picscalex50\\picscaley25 ")
                                             + png + "}}"
                                      << 1 << 0 << QSizeF(50, 50);
    QTest::newRow("no goal: the picture's own pixels") << QByteArray("{\\rtf1{\\pict\\pngblip ") + png + "}}" << 1 << 0
                                                        << QSizeF(12, 20);
    // Keywords in a nested group still apply to the picture: 300 / 15 = 20 and 600 / 15 = 40.
    QTest::newRow("keywords in a nested group")
        << QByteArray("{\\rtf1{\\pict{\\pngblip\\picwgoal300\\pichgoal600}") + png + "}}" << 1 << 0 << QSizeF(20, 40);
    // `\binN` takes exactly N raw bytes after the space, so the JPEG goes in unencoded.
    QTest::newRow("raw \\bin JPEG")
        << QByteArray("{\\rtf1{\\pict\\jpegblip\\picwgoal450\\pichgoal780\\bin") + QByteArray::number(jpegBytes().size()) + ' '
               + jpegBytes() + "}}"
        << 1 << 0 << QSizeF(30, 52);
    // A `\bin` with no number reads no raw bytes, and the hex that follows is read as usual.
    QTest::newRow("parameterless \\bin before hex")
        << QByteArray("{\\rtf1{\\pict\\jpegblip\\picwgoal450\\pichgoal780\\bin ") + jpegBytes().toHex() + "}}" << 1 << 0
        << QSizeF(30, 52);
    // `\shppict` is taken and `\nonshppict` is ignored, so exactly one picture is inserted and
    // none is counted as skipped.
    QTest::newRow("\\shppict taken, \\nonshppict not")
        << QByteArray("{\\rtf1{\\*\\shppict{\\pict\\pngblip{\\*\\blipuid 0123456789abcdef}") + png
               + "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}}"
        << 1 << 0 << QSizeF(12, 20);
    // The picture comes from the shape's pib property, and the `\shprslt` fallback picture is not
    // read.
    QTest::newRow("picture of a shape, its result skipped")
        << QByteArray("{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\jpegblip ") + jpegBytes().toHex()
               + "}}}}{\\shprslt{\\pict\\wmetafile8 0100090000}}}}"
        << 1 << 0 << QSizeF(30, 52);
    // The data decides the format, so a GIF marked `\pngblip` still loads at 1 x 1.
    QTest::newRow("data decides, not the label: GIF labelled PNG")
        << QByteArray("{\\rtf1{\\pict\\pngblip ") + kGif.toHex() + "}}" << 1 << 0 << QSizeF(1, 1);
    // An unshowable picture is counted as skipped, and the text around it stays.
    QTest::newRow("metafile cannot be shown") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 010009000003e700}b}") << 0 << 1
                                              << QSizeF();
    QTest::newRow("garbage labelled PNG") << QByteArray("{\\rtf1{\\pict\\pngblip 0123456789}}") << 0 << 1 << QSizeF();
    // Pictures in hidden text or in a header are neither inserted nor counted as skipped.
    QTest::newRow("picture inside hidden text") << QByteArray("{\\rtf1{\\v{\\pict\\pngblip ") + png + "}}}" << 0 << 0 << QSizeF();
    QTest::newRow("picture in a page header") << QByteArray("{\\rtf1{\\header{\\pict\\pngblip ") + png + "}}}" << 0 << 0
                                              << QSizeF();
    // A huge width goal is capped at 10000. A negative height goal is ignored, so the picture's
    // own 20 pixels are used.
    QTest::newRow("absurd goal size is bounded")
        << QByteArray("{\\rtf1{\\pict\\pngblip\\picwgoal2147483647\\pichgoal-5 ") + png + "}}" << 1 << 0 << QSizeF(10000, 20);
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, pictures);
    QFETCH(int, skipped);
    QFETCH(QSizeF, size);
    const RtfReader::Result result = RtfReader::read(rtf, m_document);
    QCOMPARE(result.pictures, pictures);
    QCOMPARE(result.picturesSkipped, skipped);
    // Each inserted picture leaves one U+FFFC in the plain text.
    QCOMPARE(rawText(m_document).count(QChar::ObjectReplacementCharacter), pictures);
    if (pictures == 0)
        return;
    // Only the first image fragment is checked. The function returns from inside the loop, so
    // QFAIL is reached only if no fragment is an image.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat image = f.toImageFormat();
            QCOMPARE(QSizeF(image.width(), image.height()), size);
            // The format's name is the URL under which the picture data was added as an image
            // resource, and that data must decode.
            const QVariant data = m_document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            QImage decoded;
            QVERIFY(decoded.loadFromData(data.toByteArray()));
            return;
        }
    }
    QFAIL("no picture in the document");
}

void TestRtfReader::brokenInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Groups left open at end of input keep their text.
    QTest::newRow("truncated: groups left open") << QByteArray("{\\rtf1 {\\b a{\\i b") << QStringLiteral("ab");
    // The brace that balances the header's group ends the document, so 'b' is never read.
    QTest::newRow("one closing brace too many") << QByteArray("{\\rtf1 a}}b") << QStringLiteral("a");
    // Without a header, stray closing braces are ignored and all the text stays.
    QTest::newRow("closing braces without header") << QByteArray("a}}}b") << QStringLiteral("ab");
    // The incomplete `\'` escape is dropped, and the lone digit is read as text.
    QTest::newRow("truncated inside \\'h: the escape is dropped") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a4");
    // Non-hex digits end the escape, and "zz" is read as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 x\\'zzy}") << QStringLiteral("xzzy");
    QTest::newRow("backslash at the very end") << QByteArray("{\\rtf1 x\\") << QStringLiteral("x");
    // The picture has an odd number of digits and ends early, so it is dropped whole.
    QTest::newRow("truncated picture data, odd digit count")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000000d4948445200000") << QStringLiteral("a");
    // `\bin` claims more bytes than remain, so reading stops at the end of the input.
    QTest::newRow("huge \\binN past the end") << QByteArray("{\\rtf1 a{\\pict\\jpegblip\\bin2147483647 xyz") << QStringLiteral("a");
    // A negative `\bin` count reads no raw bytes, so "bc" stays text.
    QTest::newRow("negative \\binN") << QByteArray("{\\rtf1 a\\bin-5 bc}") << QStringLiteral("abc");
    // The nesting depth is far beyond any real document, yet the text is still read within the
    // time guard.
    QTest::newRow("deep nesting") << QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') << QStringLiteral("deep");
    QTest::newRow("deep nesting never closed") << QByteArray("{\\rtf1 a") + QByteArray(300000, '{') + "b" << QStringLiteral("ab");
    // Every starred group is ignorable, so 'b' is skipped. "}c" closes only one of the 100000
    // groups, so 'c' is still inside skipped groups.
    QTest::newRow("flood of stars") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{').replace("{", "{\\*") + "b" + "}c"
                                    << QStringLiteral("a");
    QTest::newRow("huge parameter") << QByteArray("{\\rtf1 \\uc99999999999999999999 \\u65 bcdefghijklmnopqrstuvwxyz}")
                                    << QStringLiteral("Arstuvwxyz");
    // A value that cannot be a 16-bit unit inserts nothing, but its '?' fallback is still skipped.
    QTest::newRow("\\u beyond 16 bits") << QByteArray("{\\rtf1 a\\u99999999 ?b}") << QStringLiteral("ab");
    // The 500000 letters form one unknown control word, and the space after them is its delimiter.
    QTest::newRow("very long control word") << QByteArray("{\\rtf1 a\\") + QByteArray(500000, 'x') + " b}" << QStringLiteral("ab");
    // The length 14 is given explicitly because the literal contains NUL bytes, which are dropped
    // from the text.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\0\0c}", 14) << QStringLiteral("abc");
    QTest::newRow("empty input") << QByteArray() << QString();
    QTest::newRow("binary junk") << QByteArray::fromHex("ffd8ffe000104a464946") << QString::fromLatin1("\xff\xd8\xff\xe0JFIF");
    QTest::newRow("star before text") << QByteArray("{\\rtf1 a{\\*b}c}") << QStringLiteral("ac");
    QTest::newRow("star before a group") << QByteArray("{\\rtf1 a{\\*{b}d}c}") << QStringLiteral("ac");
    // Both the inner and the outer picture are dropped, and their digits never become text.
    QTest::newRow("picture inside a picture") << QByteArray("{\\rtf1 a{\\pict{\\pict 00}11}b}") << QStringLiteral("ab");
    // Tables: the cells' text stays, one paragraph a cell, whatever the words around it.
    QTest::newRow("\\cell outside a table is a tab") << QByteArray("{\\rtf1 a\\cell b}") << QStringLiteral("a\tb");
    // With no `\intbl` in force, `\row` only ends the paragraph.
    QTest::newRow("\\row outside a table ends the paragraph") << QByteArray("{\\rtf1 a\\row b}") << QStringLiteral("a\nb");
    // `\intbl` with no `\trowd` still makes each cell its own paragraph.
    QTest::newRow("cells without a row definition") << QByteArray("{\\rtf1\\intbl a\\cell b\\cell\\row}")
                                                    << QStringLiteral("\na\nb\n");
    // Cells beyond the single `\cellx` still keep their text, one paragraph each, and d follows
    // the table after `\pard`.
    QTest::newRow("more cells than the row defines") << QByteArray("{\\rtf1\\trowd\\cellx100\\intbl a\\cell b\\cell c\\cell\\row\\pard d}")
                                                     << QStringLiteral("\na\nb\nc\nd");
    QTest::newRow("row definition flood") << QByteArray("{\\rtf1\\trowd") + QByteArray(100000, 'x').replace("x", "\\cellx999999999")
                                                 + "\\intbl a\\cell\\row\\pard b}"
                                          << QStringLiteral("\na") + QString(63, u'\n') + u'b'; // 63 columns at most
    // Tracing: 62 `\cell` fill columns 1 to 62. The remaining 100000 - 62 = 99938 become tabs in
    // column 63, followed by z.
    QTest::newRow("a hundred thousand cells in one row")
        << QByteArray("{\\rtf1\\intbl ") + QByteArray(100000, 'x').replace("x", "\\cell ") + "z\\row}"
        << QString(63, u'\n') + QString(100000 - 62, u'\t') + QStringLiteral("z\n"); // the last column takes the rest
    // The cell cut off by the end of input keeps its text b.
    QTest::newRow("truncated inside a cell") << QByteArray("{\\rtf1\\trowd\\cellx100\\intbl a\\cell b") << QStringLiteral("\na\nb\n");
}

void TestRtfReader::brokenInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QElapsedTimer timer;
    timer.start();
    RtfReader::read(rtf, m_document);
    QString text = rawText(m_document);
    // U+FFFD is removed, so rows need not state where replacement characters appear.
    text.remove(QChar(0xFFFD));
    QCOMPARE(text, expected);
    // A hang guard, far above the few milliseconds these take.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"

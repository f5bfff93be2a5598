// What the viewer saves it opens again unchanged: documents built the way
// the export and the user build them go through the RTF writer and reader
// and come back with the same text, formats and picture data.

#include "DocumentPictures.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "ViewerTestSupport.h"

#include <QFile>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

using namespace ViewerTestSupport;

using Builder = void (*)(QTextCursor &);
// Registering the function pointer as a metatype lets it be a QTest column. Rows pass capture-less
// lambdas converted to Builder.
Q_DECLARE_METATYPE(Builder)

namespace {

// Inserts text at the cursor with an explicit size and flags. Weight is set only for bold, so
// plain text carries no weight property, while italic, underline and strike are always set.
void write(QTextCursor &c, const QString &text, qreal size = 12, bool bold = false, bool italic = false,
           bool underline = false, bool strike = false)
{
    QTextCharFormat f;
    f.setFontPointSize(size);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    c.insertText(text, f);
}

// Registers the picture data with the document at the given display size, then inserts an image
// that refers to it.
void picture(QTextCursor &c, const QByteArray &data, qreal width, qreal height)
{
    const QTextImageFormat format = DocumentPictures::add(c.document(), data, QSizeF(width, height));
    QVERIFY(format.isValid());
    c.insertImage(format);
}

// The defaults give an upright card of 70 x 123 pixels, shown at 101 x 177.
QByteArray cardJpeg(int w = 70, int h = 123, const QColor &colour = Qt::darkBlue)
{
    return DocumentPictures::encode(makeCard(w, h, colour));
}

// Both documents in each round trip get the same default font of Arial 12 pt, so describe compares
// only what was written. This is also the "Arial 12" seen in the wordProcessorFormats rows.
QTextDocument *newDocument(QObject *parent)
{
    auto *document = new QTextDocument(parent);
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    return document;
}

} // namespace

class TestRtfRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void writerEscapes_data();
    void writerEscapes();
    void pictureDataIsKeptByteForByte();
    void wordProcessorFormats_data();
    void wordProcessorFormats();
};

void TestRtfRoundTrip::roundTrip_data()
{
    QTest::addColumn<Builder>("build");

    QTest::newRow("empty document") << Builder([](QTextCursor &) {});
    QTest::newRow("plain text") << Builder([](QTextCursor &c) { write(c, QStringLiteral("The card for 13.12.2025")); });
    QTest::newRow("export header sizes and empty lines") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("\r\nLove and work (13.12.2025)\r\n"), 14);
        write(c, QStringLiteral("\r\n\r\nThe Magician stands for skill."), 12);
        write(c, QStringLiteral("\r\n"), 12);
    });
    QTest::newRow("sizes, fractional and large") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("nine and a half "), 9.5);
        write(c, QStringLiteral("seventy-two "), 72);
        write(c, QStringLiteral("eight"), 8);
    });
    QTest::newRow("bold italic underline strike") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("bold "), 12, true);
        write(c, QStringLiteral("italic "), 12, false, true);
        write(c, QStringLiteral("under "), 12, false, false, true);
        write(c, QStringLiteral("struck "), 12, false, false, false, true);
        write(c, QStringLiteral("all"), 16, true, true, true, true);
    });
    QTest::newRow("unicode text") << Builder([](QTextCursor &c) {
        write(c, QString::fromUtf8("Ζωή, Жизнь, 生活, café, 5 €, ß, Ł, \xF0\x9F\x82\xA1 ace, \xEF\xAC\x81"));
    });
    // Text that looks like RTF syntax must be escaped by the writer and come back as the same
    // characters.
    QTest::newRow("RTF control characters in names") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("}{\\b x"), 14);
        write(c, QStringLiteral(" und {\\rtf1 \\par} \\'41 \\u65 back\\"), 12);
    });
    // Each of these characters is written with a control word of its own, and each must read back
    // as the same character.
    QTest::newRow("characters with their own control word") << Builder([](QTextCursor &c) {
        write(c, QString::fromUtf8("tab\there, no\u00A0break, soft\u00ADhyphen, dash \u2013 \u2014, "
                                   "\u201Cquoted\u201D \u2018single\u2019 \u2022 bullet, line\u2028break"));
    });
    QTest::newRow("alignment") << Builder([](QTextCursor &c) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(centred);
        write(c, QStringLiteral("centred"));
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        c.insertBlock(right);
        write(c, QStringLiteral("right"));
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        c.insertBlock(justified);
        write(c, QStringLiteral("justified"));
    });
    // The last family name contains a non-ASCII letter, so the font table must carry it in escaped
    // form.
    QTest::newRow("fonts") << Builder([](QTextCursor &c) {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Times New Roman")});
        f.setFontPointSize(12);
        c.insertText(QStringLiteral("serif "), f);
        f.setFontFamilies({QStringLiteral("Courier New")});
        c.insertText(QStringLiteral("mono "), f);
        f.setFontFamilies({QString::fromUtf8("Schrift Ü")});
        c.insertText(QStringLiteral("unicode name"), f);
    });
    QTest::newRow("upright card picture") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("\r\n\r\n"));
        picture(c, cardJpeg(), 101, 177);
        write(c, QStringLiteral("\r\n\r\nThe Fool"));
    });
    // A turned card has its pixel size and display size swapped: 123 x 70 shown at 177 x 101.
    QTest::newRow("turned card picture") << Builder([](QTextCursor &c) {
        picture(c, cardJpeg(123, 70, Qt::darkRed), 177, 101);
        write(c, QStringLiteral("  "));
    });
    // Transparency is what makes encode choose PNG, as the QCOMPARE checks, so this row covers the
    // PNG path.
    QTest::newRow("picture with transparency") << Builder([](QTextCursor &c) {
        QImage image(40, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixel(5, 5, qRgb(200, 10, 10));
        const QByteArray png = DocumentPictures::encode(image);
        QCOMPARE(DocumentPictures::formatOf(png), QByteArray("png"));
        picture(c, png, 40, 60);
    });
    // The same bytes inserted twice must come back as two pictures.
    QTest::newRow("same picture twice side by side") << Builder([](QTextCursor &c) {
        const QByteArray data = cardJpeg();
        picture(c, data, 101, 177);
        picture(c, data, 101, 177);
        write(c, QStringLiteral("two"));
    });
    // There are ten pictures with hues i * 30, and only the second (i == 1) is turned.
    QTest::newRow("celtic cross row") << Builder([](QTextCursor &c) {
        write(c, QStringLiteral("\r\nsubject (13.12.2025)\r\n"), 14);
        write(c, QStringLiteral("\r\n\r\n"), 12);
        for (int i = 0; i < 10; ++i) {
            if (i == 1)
                picture(c, cardJpeg(123, 70, QColor::fromHsv(i * 30, 200, 160)), 177, 101);
            else
                picture(c, cardJpeg(70, 123, QColor::fromHsv(i * 30, 200, 160)), 101, 177);
            write(c, QStringLiteral("  "), 12);
        }
        write(c, QStringLiteral("\r\n\r\nPosition 1: ...\r\n"), 12);
    });
    QTest::newRow("deck picture as it comes from the file") << Builder([](QTextCursor &c) {
        QFile file(QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws/22.jpg"));
        // If the deck file is missing, a generated card is used, so the row still runs.
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : cardJpeg();
        picture(c, data, 101, 177);
    });
}

void TestRtfRoundTrip::roundTrip()
{
    QFETCH(Builder, build);
    QTextDocument *original = newDocument(this);
    QTextCursor cursor(original);
    build(cursor);

    const QByteArray rtf = RtfWriter::toRtf(original);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QTextDocument *reopened = newDocument(this);
    const RtfReader::Result result = RtfReader::read(rtf, reopened);
    // rtfHeader and balanced show that the writer's output begins with a header and closes every
    // group.
    QVERIFY(result.rtfHeader);
    QVERIFY(result.balanced);
    QCOMPARE(result.picturesSkipped, 0);

    // describe (from ViewerTestSupport) of the reread document must equal that of the original.
    QCOMPARE(describe(reopened), describe(original));
    // Saving the reopened document again gives the same file.
    QCOMPARE(RtfWriter::toRtf(reopened), rtf);
}

// Each row checks that the expected bytes appear somewhere in the output, not that they make up
// the whole file.
void TestRtfRoundTrip::writerEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("braces and backslash") << QStringLiteral("}{\\b x") << QByteArray("\\}\\{\\\\b x");
    QTest::newRow("euro with its Windows-1252 fallback") << QStringLiteral("5 \u20AC") << QByteArray("5 \\u8364\\'80");
    QTest::newRow("latin-1 letter") << QStringLiteral("caf\u00E9") << QByteArray("caf\\u233\\'e9");
    // A letter with no Windows-1252 byte gets '?' as its fallback.
    QTest::newRow("letter outside Windows-1252") << QStringLiteral("\u0416") << QByteArray("\\u1046 ?");
    QTest::newRow("surrogate pair as two signed units")
        << QString::fromUtf8("\xF0\x9F\x82\xA1") << QByteArray("\\u-10180 ?\\u-9055 ?");
    // The space after `\tab` keeps 'b' from being read as part of the word, as in "tabb".
    QTest::newRow("tab and a letter after it") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
    QTest::newRow("line break") << QStringLiteral("a\u2028b") << QByteArray("a\\line b");
    QTest::newRow("control characters dropped") << QStringLiteral("a\u0001\u001Fb") << QByteArray("ab");
}

void TestRtfRoundTrip::writerEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument *document = newDocument(this);
    QTextCursor(document).insertText(text);
    const QByteArray rtf = RtfWriter::toRtf(document);
    QVERIFY2(rtf.contains(expected), rtf.constData());
    for (char ch : rtf)
        QVERIFY2(static_cast<unsigned char>(ch) < 0x80, "RTF is written in 7-bit ASCII");
}

void TestRtfRoundTrip::pictureDataIsKeptByteForByte()
{
    // The export's JPEG goes into the file as it is, at the card's display
    // size, and comes back as the same bytes.
    QTextDocument *document = newDocument(this);
    QTextCursor cursor(document);
    const QByteArray jpeg = cardJpeg(350, 600);
    picture(cursor, jpeg, 101, 177);
    const QByteArray rtf = RtfWriter::toRtf(document);
    // picw and pich are the JPEG's pixel size, 350 x 600. The goals are the display size times 15:
    // 101 * 15 = 1515 and 177 * 15 = 2655.
    QVERIFY(rtf.contains("\\pict\\jpegblip\\picw350\\pich600\\picwgoal1515\\pichgoal2655"));
    // The first 64 bytes appear as hex in the file, which shows that the data was not re-encoded.
    QVERIFY(rtf.contains(jpeg.left(64).toHex()));

    QTextDocument *reopened = newDocument(this);
    QCOMPARE(RtfReader::read(rtf, reopened).pictures, 1);
    // Nothing precedes the picture, so the first fragment of the first block is the image.
    const QTextImageFormat format = reopened->begin().begin().fragment().charFormat().toImageFormat();
    QCOMPARE(format.width(), 101.0);
    QCOMPARE(format.height(), 177.0);
    QCOMPARE(DocumentPictures::stored(reopened, format).data, jpeg);
}

void TestRtfRoundTrip::wordProcessorFormats_data()
{
    // RTF as word processors write it, and what the viewer must show of it.
    QTest::addColumn<QByteArray>("rtf");
    // Each entry must be a substring of the describe output.
    QTest::addColumn<QStringList>("shown");

    // The first entry of the colour table is empty, so indices 1 to 3 are red, blue and yellow,
    // and `\cf0` means automatic.
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}";
    QTest::newRow("text colours from the colour table, 0 is automatic")
        << QByteArray("{\\rtf1" + colours + "\\cf1 red \\cf2 blue\\cf0  plain\\par}")
        << QStringList({QStringLiteral("fg#ff0000}red "), QStringLiteral("fg#0000ff}blue"), QStringLiteral("Arial 12} plain")});
    QTest::newRow("highlight and character shading")
        << QByteArray("{\\rtf1" + colours + "\\highlight3 marked\\highlight0  then {\\cb2 shaded}{\\chcbpat1 too}\\par}")
        << QStringList({QStringLiteral("bg#ffff00}marked"), QStringLiteral("bg#0000ff}shaded"), QStringLiteral("bg#ff0000}too")});
    // Tracing: `\sl360\slmult1` is 360 / 240 lines, which gives 150. `\sl-300` is an exact height
    // of 300 twips, and 300 / 15 = 20.
    QTest::newRow("paragraph spacing, indents and line spacing; \\pard sets them back")
        << QByteArray("{\\rtf1\\pard\\sb240\\sa120\\li720\\ri360\\fi-360\\sl360\\slmult1 spaced\\par\\pard\\sl-300\\slmult0 exact\\par\\pard plain}")
        << QStringList({QStringLiteral("P1 sb240 sa120 li720 ri360 fi-360 line1:150 <"),
                        QStringLiteral("line2:20 <"), QStringLiteral("P1 <Arial 12> {Arial 12}plain")});
    // `\listtext` carries the bullet or number as visible text, and the reader keeps it together
    // with its tab.
    QTest::newRow("list as LibreOffice writes it: bullet and number in indented paragraphs")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u8226 ?;}}\\listid1}}"
                      "\\pard\\li720\\fi-360{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ls1 first\\par"
                      "\\pard\\li720\\fi-360{\\listtext\\pard\\plain 2.\\tab}\\ls2 second\\par}")
        << QStringList({QStringLiteral("li720 fi-360 <"), QStringLiteral("}\u2022\tfirst"), QStringLiteral("}2.\tsecond")});
    // The right edges 2000, 4000 and 7000 twips give cell widths of 2000, 2000 and 3000.
    const QByteArray row = "\\trowd\\trgaph108\\clbrdrt\\brdrs\\cellx2000\\cellx4000\\cellx7000\n";
    // The empty b2 cell still exists as its own cell. c1 has two paragraphs inside cell 2,0.
    QTest::newRow("a 3 x 3 table as Word writes it, text before and after")
        << QByteArray("{\\rtf1 before\\par" + row + "\\pard\\intbl a1\\cell a2\\cell a3\\cell\\row" + row
                      + "\\pard\\intbl b1\\cell\\cell b3\\cell\\row" + row
                      + "\\pard\\intbl\\qc c1\\par second line\\cell c2\\cell c3\\cell\\row\\pard after\\par}")
        << QStringList({QStringLiteral("T0,0 w2000 P1 <Arial 12> {Arial 12}a1"), QStringLiteral("T0,2 w3000 P1 <Arial 12> {Arial 12}a3"),
                        QStringLiteral("T1,1 w2000 P1 <Arial 12>\nT1,2"), QStringLiteral("T2,0 w2000 P4 <Arial 12> {Arial 12}c1\n"
                                                                                       "T2,0 w2000 P4 <Arial 12> {Arial 12}second line"),
                        QStringLiteral("T2,2 w3000 P4 <Arial 12> {Arial 12}c3\nP1 <Arial 12> {Arial 12}after")});
    // The `\trowd` repeated in a group just before `\row` must not start a second row, so the
    // table stays one row of two cells.
    QTest::newRow("a table as LibreOffice writes it: the row's properties again before \\row")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\plain\\intbl x\\cell\\pard\\plain\\intbl y\\cell"
                      "\\pard\\plain\\intbl{\\trowd\\cellx3000\\cellx6000\\row}\\pard\\plain end\\par}")
        << QStringList({QStringLiteral("T0,0 w3000 P1 <Arial 12> {Arial 12}x\nT0,1 w3000 P1 <Arial 12> {Arial 12}y\nP1 <Arial 12> {Arial 12}end")});
    // The escaped control byte is dropped, so "xy" joins a in the first cell. Without `\cellx`,
    // each cell is 1440 twips wide.
    QTest::newRow("escaped bytes just before a table's first cell: one table, the text after it outside")
        << QByteArray("{\\rtf1 x\\'12y\\intbl a\\cell b\\cell\\row\\pard after\\par}")
        << QStringList({QStringLiteral("T0,0 w1440 P1 <Arial 12> {Arial 12}xya\nT0,1"), QStringLiteral("}b\nP1 <Arial 12> {Arial 12}after")});
    // `\page` and `\pagebb` both mark the page break on the following paragraph.
    QTest::newRow("page breaks: \\page and \\pagebb")
        << QByteArray("{\\rtf1 one\\page two\\par\\pard\\pagebb three\\par}")
        << QStringList({QStringLiteral("P1 <Arial 12> {Arial 12}one"), QStringLiteral("pagebreak <Arial 12> {Arial 12}two"),
                        QStringLiteral("pagebreak <Arial 12> {Arial 12}three")});
}

void TestRtfRoundTrip::wordProcessorFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, shown);
    QTextDocument *read = newDocument(this);
    // Word-processor input must leave every group closed, as the reader reports it.
    QVERIFY(RtfReader::read(rtf, read).balanced);
    const QString description = describe(read);
    for (const QString &part : shown)
        QVERIFY2(description.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + description));

    // Written and read again, it is the same document.
    const QByteArray written = RtfWriter::toRtf(read);
    QTextDocument *reopened = newDocument(this);
    QVERIFY(RtfReader::read(written, reopened).balanced);
    QCOMPARE(describe(reopened), description);
}

QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"

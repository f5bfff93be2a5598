// Real-world RTF from other readers' test suites, malformed files included:
// the viewer opens every one without a crash or a hang, with its text and
// its pictures, and what it then saves reopens unchanged.

#include "RtfViewer.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "ViewerTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>

using namespace ViewerTestSupport;

namespace {

// The folder comes from the build: the MIRELUNE_SHARED_DIR macro is a string literal joined at
// compile time with the corpus subfolder.
QString corpusFolder()
{
    return QStringLiteral(MIRELUNE_SHARED_DIR "/rtf-corpus");
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFileHasARow();
    void opens_data();
    void opens();
};

// Each row is named by its file, so a failure names the corpus file. Each column is checked
// separately in opens().
void TestRtfCorpus::opens_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("contains"); // text the document must hold
    QTest::addColumn<QString>("absent");   // text that must not leak into it
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("skipped");      // pictures the program cannot show (metafiles)

    // Defaults: no absent text, no pictures shown and none skipped, so most rows give only a file
    // and the text it must hold.
    auto row = [](const char *file, const QString &contains, const QString &absent = QString(), int pictures = 0,
                  int skipped = 0) {
        QTest::newRow(file) << QString::fromLatin1(file) << contains << absent << pictures << skipped;
    };
    // An empty QString is contained in every string, so `none` as `contains` makes that check pass
    // for any text. As `absent`, `none` turns the leak check off (see opens()).
    const QString none;
    // Pictures in page headers are not shown: the viewer has no pages.
    row("libreoffice-behind-doc.rtf", QStringLiteral("aaa"), none, 1);
    row("libreoffice-bin-skipping.rtf", QStringLiteral("text"), QStringLiteral("MUST NOT IMPORT"));
    row("libreoffice-copypaste-footnote.rtf", QStringLiteral("aaa"));
    row("libreoffice-cp950listleveltext3.rtf", QStringLiteral("前a置b甲、c後d置e\tTest"));
    row("libreoffice-cs-bold.rtf", QStringLiteral("bold"));
    row("libreoffice-default-values.rtf", QStringLiteral("scaleWidth50%scaleWidth100%fontSize25"));
    row("libreoffice-dplinehollow.rtf", QStringLiteral("textbox without border"));
    row("libreoffice-fdo44984.rtf", QStringLiteral("A\nB"));
    row("libreoffice-fdo45394.rtf", QStringLiteral("c\nd"));
    row("libreoffice-fdo47326.rtf", QStringLiteral("Windows®XP"));
    row("libreoffice-fdo48356.rtf", QStringLiteral("Maček"));
    row("libreoffice-fdo48440.rtf", QStringLiteral("second page"));
    row("libreoffice-fdo49659.rtf", QStringLiteral("body1\nbody2"));
    row("libreoffice-fdo49893.rtf", none, none, 1);
    row("libreoffice-fdo52389.rtf", QStringLiteral("dania!"));
    row("libreoffice-fdo57678.rtf", QStringLiteral("Cell 1:1\nCell 1:2"));
    row("libreoffice-fdo57708.rtf", QStringLiteral("PM1 TEST"), none, 1);
    row("libreoffice-fdo59638.rtf", QStringLiteral("3"));
    row("libreoffice-fdo62805.rtf", QStringLiteral("test in cell"));
    // Absent texts such as this brace are pieces of RTF syntax or hidden content; the check fails
    // if any of them ends up in the document text.
    row("libreoffice-fdo64671.rtf", QStringLiteral("Ž"), QStringLiteral("}"));
    row("libreoffice-fdo68076.rtf", QStringLiteral("Объект – у"));
    row("libreoffice-fdo76628.rtf", QStringLiteral("ОБРАЗЕЦ"));
    row("libreoffice-fdo77996.rtf", QStringLiteral("厦门钨业股份有限公司"));
    row("libreoffice-fdo79599.rtf", QStringLiteral("#FFFF00 = Yellow"));
    row("libreoffice-fdo81944.rtf", none);
    row("libreoffice-fdo82078.rtf", QStringLiteral("before after"));
    row("libreoffice-fdo82859.rtf", none, QStringLiteral("4294967295"));
    row("libreoffice-fdo84679.rtf", QStringLiteral("A1\tA2"));
    row("libreoffice-fdo84685.rtf", QStringLiteral("Some text"));
    row("libreoffice-fdo85179.rtf", none, none, 1);
    row("libreoffice-fdo85812.rtf", QStringLiteral("This"));
    row("libreoffice-fdo85889-pc.rtf", QStringLiteral("±≥≤"));
    row("libreoffice-fdo86750.rtf", QStringLiteral("click"));
    row("libreoffice-fdo86761.rtf", QStringLiteral("Image with no border"), none, 1);
    row("libreoffice-fdo89496.rtf", none, none, 1);
    row("libreoffice-font-override.rtf", QStringLiteral("This should be Arial."));
    row("libreoffice-hexcrlf.rtf", QStringLiteral("foo\nbar\nbaz\nquux"));
    row("libreoffice-tdf78506.rtf", QStringLiteral("Test."));
    row("libreoffice-tdf90046.rtf", none); // its only text is a footnote
    row("libreoffice-wrap-distance.rtf", none, none, 1);
    row("pandoc-accent.rtf", QStringLiteral("le café où on ne fume pas"));
    row("pandoc-bookmark.rtf", QStringLiteral("click me"));
    row("pandoc-footnote.rtf", QStringLiteral("Mead's landmark study has been amply annotated."));
    row("pandoc-formatting.rtf", QStringLiteral("bold and italics"), QStringLiteral("secret"));
    row("pandoc-heading.rtf", QStringLiteral("Heading 1\nHeading 2\nHeading 3"));
    row("pandoc-image.rtf", none, none, 1);
    row("pandoc-link.rtf", QStringLiteral("pandoc"), QStringLiteral("HYPERLINK"));
    row("pandoc-list_complex.rtf", QStringLiteral("8.\tEight Continue"));
    row("pandoc-list_legacy.rtf", QStringLiteral("Bulleted"));
    row("pandoc-list_multiparagraph.rtf", QStringLiteral("First item, paragraph two."));
    row("pandoc-list_simple.rtf", QStringLiteral("new list"));
    row("pandoc-table_error_codes.rtf", QStringLiteral("PandocTemplateError"));
    row("pandoc-table_nested.rtf", QStringLiteral("Deep C"));
    row("pandoc-table_nested_malformed_itap.rtf", QStringLiteral("Child at skipped level"));
    row("pandoc-table_simple.rtf", QStringLiteral("A \nB"));
    // The byte escapes form a UTF-8 sequence, so the string is built with fromUtf8. It expects the
    // replacement character U+FFFD before "unpaired".
    row("pandoc-unicode.rtf", QString::fromUtf8("“hi”‘hi’\uF0B7αä\xF0\x9D\x90\xBB\uFFFDunpaired"));
    row("rtfjs-implicit-par.rtf", QStringLiteral("LINE1 - APPLE\n    LINE2 - BANANA"));
    row("rtfjs-infer-double-width.rtf", QStringLiteral("要やフぎば"));
    row("rtfjs-paragraph-properties.rtf", QStringLiteral("it is centered"));
    row("rtfjs-pile-of-poo.rtf", QString::fromUtf8("Iñtërnâtiônàlizætiøn☃\xF0\x9F\x92\xA9"));
    // Picture counts are separate: three pictures here are reported skipped by the reader, and
    // none appears in the document.
    row("rtfjs-simplepict.rtf", QStringLiteral("First a PNG"), none, 0, 3);
    row("rtfjs-simplepng.rtf", none, none, 1);
    row("rtfjs-simplepngbin.rtf", none, none, 1);
    row("rtfparserkit-testMultiByteHex.rtf", QStringLiteral("お元気ですか？"));
    row("rtfparserkit-testNegativeUnicode.rtf", QStringLiteral("F720"));
    row("rtfparserkit-testUnicode.rtf", QStringLiteral("Johann Strauß"));
    row("rtfpipe-PictureObjectEmbed2.rtf", none, none, 0, 1);
    row("rtfpipe-RtfParserTest_fail_0.rtf", QStringLiteral("Hello world in {RTF}…"), QStringLiteral("/"));
    row("rtfpipe-RtfParserTest_fail_1.rtf", QStringLiteral("Hello world in {RTF}…"), QStringLiteral("-"));
    row("rtfpipe-RtfParserTest_fail_2.rtf", QStringLiteral("Hello world in {RTF}…"));
    row("rtfpipe-RtfParserTest_fail_3.rtf", QStringLiteral("Hello world in {RTF}…"));
    row("rtfpipe-RtfParserTest_fail_4.rtf", none);
    row("rtfpipe-RtfParserTest_fail_5.rtf", QStringLiteral("foobar"));
    row("rtfpipe-RtfParserTest_fail_6.rtf", none, QStringLiteral("foobar"));
    // Both counts matter here: five pictures appear in the text, and two more are reported
    // skipped.
    row("rtfpipe-phprtflite-image_from_strings.rtf", QStringLiteral("Images (as strings) with PHPRtfLite."), none, 5, 2);
    row("rtfpipe-phprtflite-images.rtf", QStringLiteral("Image centered by ParFormat"), none, 11);
}

// The 76 compared below is the number of rows in opens_data(). A corpus file added without a row,
// or a row left after its file was removed, fails here.
void TestRtfCorpus::everyFileHasARow()
{
    // Only regular files ending in .rtf are counted. An empty list means the corpus folder is
    // absent, and the test skips instead of failing.
    const QStringList files = QDir(corpusFolder()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    if (files.isEmpty())
        QSKIP("the RTF corpus is not beside the repository");
    QCOMPARE(files.size(), 76);
}

void TestRtfCorpus::opens()
{
    QFETCH(QString, file);
    QFETCH(QString, contains);
    QFETCH(QString, absent);
    QFETCH(int, pictures);
    QFETCH(int, skipped);
    const QString path = corpusFolder() + u'/' + file;
    if (!QFileInfo::exists(path))
        QSKIP("the RTF corpus is not beside the repository");

    // The shared viewer is reused for every row; each loadFile() replaces the document it shows.
    RtfViewer *viewer = RtfViewer::instance();
    QElapsedTimer timer;
    timer.start();
    QString error;
    QVERIFY2(viewer->loadFile(path, &error), qPrintable(error));
    // Only loadFile() is timed. A load that takes ten seconds or more fails even if it finishes.
    QVERIFY2(timer.elapsed() < 10000, "hang guard");

    QTextDocument *document = viewer->box()->document();
    const QString text = rawText(document);
    // Failure messages show at most the first 500 characters, so large documents keep the log
    // readable.
    QVERIFY2(text.contains(contains), qPrintable(text.left(500)));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text.left(500)));
    // Each picture shown counts as one object replacement character in the text. An expected count
    // of 0 also catches pictures that should have been dropped.
    QCOMPARE(text.count(QChar::ObjectReplacementCharacter), pictures);

    // The file is read a second time into a scratch document only to get the reader's Result and
    // compare its skipped-picture count.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QTextDocument check;
    // The scratch document starts from the viewer's default font, like the document the viewer
    // loaded.
    check.setDefaultFont(document->defaultFont());
    QCOMPARE(RtfReader::read(raw.readAll(), &check).picturesSkipped, skipped);

    // Saved by the viewer, the foreign document reopens as it was loaded.
    QTextDocument reopened;
    reopened.setDefaultFont(document->defaultFont());
    // Round trip: the viewer's document is written back to RTF and read into a fresh document.
    // Both are then compared through describe().
    RtfReader::read(RtfWriter::toRtf(document), &reopened);
    QCOMPARE(describe(&reopened), describe(document));
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"

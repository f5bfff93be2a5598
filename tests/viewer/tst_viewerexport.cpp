// The export steps every reading uses to write into the Tarot-Viewer: the
// document they build (texts, sizes, line breaks, pictures and their
// display sizes), the viewer's life around them, and the subject prompt.

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "RtfWriter.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

using namespace ViewerTestSupport;

namespace {

QTextDocument *viewerDocument()
{
    return RtfViewer::instance()->box()->document();
}

// Each run of the document as "size:text", pictures as "[w x h]" in twips.
QStringList runs()
{
    QStringList out;
    QTextDocument *document = viewerDocument();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                for (int i = 0; i < fragment.length(); ++i)
                    out << QStringLiteral("[%1x%2]").arg(qRound(image.width() * 15)).arg(qRound(image.height() * 15));
            } else {
                out << QStringLiteral("%1:%2").arg(format.fontPointSize()).arg(fragment.text());
            }
        }
        out << QStringLiteral("|");
    }
    return out;
}

QImage storedPicture(int index)
{
    QTextDocument *document = viewerDocument();
    int seen = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            if (seen++ == index) {
                QImage image;
                image.loadFromData(DocumentPictures::stored(document, format.toImageFormat()).data);
                return image;
            }
        }
    }
    return {};
}

// The export of the Celtic Cross reading, step by step as its window does it.
void exportCelticCross(const QString &subject, const QString &text)
{
    ViewerExport::setTextSize(14);
    ViewerExport::writeText(QStringLiteral("\r\n") + subject + QStringLiteral(" (") + ViewerExport::dateText()
                            + QStringLiteral(")") + QStringLiteral("\r\n"));
    ViewerExport::setTextSize(12);
    ViewerExport::writeText(QStringLiteral("\r\n\r\n"));
    for (int position = 1; position <= 10; ++position) {
        QImage card = makeCard(70, 123, QColor::fromHsv(position * 30, 200, 150));
        if (position == 2)
            card = card.transformed(QTransform().rotate(90));
        ViewerExport::insertCardPicture(card, ViewerExport::LineBreak::Without);
        ViewerExport::writeText(QStringLiteral("  "));
    }
    ViewerExport::writeText(QStringLiteral("\r\n\r\n") + text);
    ViewerExport::writeText(QStringLiteral("\r\n"));
    ViewerExport::showViewer();
}

bool darkAt(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

// A journal of two entries as a word processor might have saved it: a
// header, a card picture with its text, an empty line, a centred bold
// header and a text.
QByteArray twoEntries()
{
    const QByteArray picture = DocumentPictures::encode(makeCard(35, 61, Qt::darkGreen)).toHex();
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
           "\\pard\\plain\\f0\\fs28 Celtic Cross (1.1.2025)\\par\n"
           "\\pard\\plain\\f0\\fs24 {\\pict\\jpegblip\\picwgoal1515\\pichgoal2655 " + picture + "}"
           " The Tower: measured steps towards change.\\par\n"
           "\\pard\\plain\\f0\\fs24\\par\n"
           "\\pard\\qc\\plain\\f0\\fs28\\b Daily card (2.1.2025)\\par\n"
           "\\pard\\plain\\f0\\fs24 The Star: hope.}";
}

// The saved RTF's paragraphs, each as the bytes the writer gave it (the
// paragraph mark left out, so the last paragraph compares with one that
// has text after it), and before them the header with the font table.
QList<QByteArray> paragraphsOf(const QByteArray &rtf)
{
    const qsizetype body = rtf.indexOf("\\pard");
    QByteArray paragraphs = rtf.mid(body);
    if (paragraphs.endsWith("}\n"))
        paragraphs.chop(2);
    QList<QByteArray> out{rtf.left(body)};
    out << paragraphs.split('\n');
    // Picture data runs over several lines: those belong to their paragraph.
    for (qsizetype i = out.size() - 1; i > 1; --i) {
        if (!out.at(i).startsWith("\\pard")) {
            out[i - 1] += '\n' + out.at(i);
            out.removeAt(i);
        }
    }
    for (QByteArray &paragraph : out) {
        if (paragraph.endsWith("\\par"))
            paragraph.chop(4);
    }
    return out;
}

} // namespace

class TestViewerExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exportLoadsTheViewerHiddenThenShowsIt();
    void celticCrossDocument();
    void pictureWithLineBreak();
    void readingGoesInAtAParagraphBoundary_data();
    void readingGoesInAtAParagraphBoundary();
    void sameReadingTwiceGoesInTwice();
    void exportAddsToWhatTheDocumentHolds();
    void turnedCardsGoInTurned();
    void subjectPrompt_data();
    void subjectPrompt();
    void clipboardIsLeftAlone();
    void minimisedShow();
    void dateTexts();
};

void TestViewerExport::init()
{
    QVERIFY(!RtfViewer::loaded());
}

void TestViewerExport::cleanup()
{
    if (RtfViewer *viewer = RtfViewer::loaded()) {
        viewer->box()->document()->setModified(false);
        viewer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestViewerExport::exportLoadsTheViewerHiddenThenShowsIt()
{
    ViewerExport::setTextSize(14);
    RtfViewer *viewer = RtfViewer::loaded();
    QVERIFY(viewer);
    QVERIFY(!viewer->isVisible());
    ViewerExport::writeText(QStringLiteral("\r\nThe card for 13.12.2025"));
    QVERIFY(!viewer->isVisible());
    ViewerExport::showViewer();
    QVERIFY(viewer->isVisible());
    // The load step's line break comes first, then the exported lines.
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("\n\nThe card for 13.12.2025"));
    QVERIFY(viewer->hasUnsavedChanges());
}

void TestViewerExport::celticCrossDocument()
{
    exportCelticCross(QStringLiteral("Love"), QStringLiteral("The reading's text."));
    const QString card = QStringLiteral("[1515x2655]");
    const QString crossing = QStringLiteral("[2655x1515]");
    QStringList expected{QStringLiteral("|"), QStringLiteral("|"),
                         QStringLiteral("14:Love (%1)").arg(ViewerExport::dateText()), QStringLiteral("|"),
                         QStringLiteral("|"), QStringLiteral("|")};
    for (int position = 1; position <= 10; ++position)
        expected << (position == 2 ? crossing : card) << QStringLiteral("12:  ");
    expected << QStringLiteral("|") << QStringLiteral("|") << QStringLiteral("12:The reading's text.") << QStringLiteral("|")
             << QStringLiteral("|");
    QCOMPARE(runs(), expected);
    // Empty lines carry the size that was set when they were written.
    QTextBlock header = viewerDocument()->findBlockByNumber(3);
    QCOMPARE(header.charFormat().fontPointSize(), 14.0);
    QCOMPARE(viewerDocument()->findBlockByNumber(4).charFormat().fontPointSize(), 12.0);
    QVERIFY(RtfViewer::loaded()->isVisible());
}

void TestViewerExport::pictureWithLineBreak()
{
    // "With line break": the break goes in before the picture.
    ViewerExport::setTextSize(12);
    ViewerExport::writeText(QStringLiteral("a"));
    ViewerExport::insertCardPicture(makeCard(70, 123, Qt::red), ViewerExport::LineBreak::With);
    ViewerExport::writeText(QStringLiteral("\r\n\r\nStart position: text"));
    QCOMPARE(rawText(viewerDocument()), QStringLiteral("\na\n\uFFFC\n\nStart position: text"));
    QCOMPARE(runs().last(), QStringLiteral("|"));
    QCOMPARE(runs().at(runs().size() - 2), QStringLiteral("12:Start position: text"));
}

void TestViewerExport::readingGoesInAtAParagraphBoundary_data()
{
    // The caret (and the end of a selection) as paragraph and column in the
    // journal of twoEntries(), where the reading is expected to go in: after
    // how many of the old paragraphs (0 Celtic Cross header, 1 picture and
    // text, 2 the empty line, 3 Daily card header, 4 its text).
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("at");   // the column: where this text starts ("" the paragraph's start, "$" its end)
    QTest::addColumn<int>("toBlock");  // where a selection was dragged to, -1 for none
    QTest::addColumn<QString>("toAt");
    QTest::addColumn<int>("after");
    const QString start;
    const QString end = QStringLiteral("$");
    QTest::newRow("start of the journal: stays") << 0 << start << -1 << start << 0;
    QTest::newRow("mid-word: after the paragraph") << 1 << QStringLiteral("sured") << -1 << start << 2;
    QTest::newRow("right after a picture: after the paragraph") << 1 << QStringLiteral(" The Tower") << -1 << start << 2;
    QTest::newRow("end of a paragraph: stays") << 1 << end << -1 << start << 2;
    QTest::newRow("between entries: stays") << 2 << start << -1 << start << 3;
    QTest::newRow("start of an entry: stays") << 3 << start << -1 << start << 3;
    QTest::newRow("mid-word in a centred header: after it") << 3 << QStringLiteral("ard") << -1 << start << 4;
    QTest::newRow("end of the journal: stays") << 4 << end << -1 << start << 5;
    QTest::newRow("a selected word is kept, the reading after its paragraph")
        << 1 << QStringLiteral("measured") << 1 << QStringLiteral(" steps") << 2;
    QTest::newRow("a selection over two entries is kept, the reading after its end")
        << 1 << QStringLiteral("steps") << 3 << QStringLiteral(" card") << 4;
    QTest::newRow("a selection backwards: its end counts, not the caret")
        << 3 << QStringLiteral(" card") << 1 << QStringLiteral("steps") << 4;
    QTest::newRow("a selection of whole paragraphs is kept, the reading after them")
        << 0 << start << 2 << start << 3;
    QTest::newRow("the whole journal selected is kept") << 0 << start << 4 << end << 5;
}

void TestViewerExport::readingGoesInAtAParagraphBoundary()
{
    QFETCH(int, block);
    QFETCH(QString, at);
    QFETCH(int, toBlock);
    QFETCH(QString, toAt);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(twoEntries());
    file.close();
    RtfViewer *viewer = RtfViewer::instance();
    QVERIFY(viewer->loadFile(path));
    QTextDocument *document = viewerDocument();
    QCOMPARE(document->blockCount(), 5);
    const QList<QByteArray> before = paragraphsOf(RtfWriter::toRtf(document));
    QCOMPARE(before.size(), 1 + 5);

    auto position = [&](int number, const QString &where) {
        const QTextBlock paragraph = document->findBlockByNumber(number);
        if (where == QStringLiteral("$"))
            return paragraph.position() + paragraph.length() - 1;
        const qsizetype column = paragraph.text().indexOf(where);
        return paragraph.position() + int(column);
    };
    QTextCursor caret(document);
    caret.setPosition(position(block, at));
    if (toBlock >= 0)
        caret.setPosition(position(toBlock, toAt), QTextCursor::KeepAnchor);
    viewer->box()->setTextCursor(caret);

    exportCelticCross(QStringLiteral("Health"), QStringLiteral("The reading's text."));

    QVERIFY(viewer->saveFile(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> now = paragraphsOf(saved.readAll());
    // The header and every old paragraph as they were, byte for byte: the
    // ones before the reading in front of it, the rest behind it.
    const int old = int(before.size()) - 1;
    QVERIFY(now.size() > before.size());
    QCOMPARE(now.first(), before.first());
    QCOMPARE(now.mid(1, after), before.mid(1, after));
    QCOMPARE(now.mid(now.size() - (old - after)), before.mid(1 + after));
    const QByteArray reading = now.mid(1 + after, now.size() - before.size()).join('\n');
    QVERIFY2(reading.contains("Health (") && reading.contains("The reading's text."), reading.constData());
    QCOMPARE(reading.count("\\pict"), 10);
}

void TestViewerExport::sameReadingTwiceGoesInTwice()
{
    exportCelticCross(QStringLiteral("Work"), QStringLiteral("text"));
    const QString once = rawText(viewerDocument());
    exportCelticCross(QStringLiteral("Work"), QStringLiteral("text"));
    const QString twice = rawText(viewerDocument());
    QCOMPARE(twice.count(QChar::ObjectReplacementCharacter), 20);
    QCOMPARE(twice, once + once.mid(1)); // the load step's line break stands once
}

void TestViewerExport::exportAddsToWhatTheDocumentHolds()
{
    RtfViewer *viewer = RtfViewer::showViewer();
    QTextCursor cursor = viewer->box()->textCursor();
    cursor.insertText(QStringLiteral("my notes"));
    viewer->box()->setTextCursor(cursor);
    exportCelticCross(QStringLiteral("Health"), QStringLiteral("text"));
    QVERIFY(rawText(viewerDocument()).startsWith(QStringLiteral("\nmy notes\nHealth (")));
}

void TestViewerExport::turnedCardsGoInTurned()
{
    // The picture is stored as the caller turned it: a reversed card upside
    // down, the crossing card a quarter turn; nothing is lost in size.
    const QImage upright = makeCard(70, 123, Qt::black);
    QVERIFY(darkAt(upright, 10, 10));
    ViewerExport::insertCardPicture(upright, ViewerExport::LineBreak::Without);
    ViewerExport::insertCardPicture(upright.transformed(QTransform().rotate(180)), ViewerExport::LineBreak::Without);
    ViewerExport::insertCardPicture(upright.transformed(QTransform().rotate(90)), ViewerExport::LineBreak::Without);

    const QImage first = storedPicture(0);
    QCOMPARE(first.size(), QSize(70, 123));
    QVERIFY(darkAt(first, 10, 10));
    const QImage reversed = storedPicture(1);
    QCOMPARE(reversed.size(), QSize(70, 123));
    QVERIFY(darkAt(reversed, 70 - 11, 123 - 11));
    QVERIFY(!darkAt(reversed, 10, 10));
    const QImage crossing = storedPicture(2);
    QCOMPARE(crossing.size(), QSize(123, 70));
    QCOMPARE(runs().mid(0, 4), QStringList({QStringLiteral("|"), QStringLiteral("[1515x2655]"),
                                            QStringLiteral("[1515x2655]"), QStringLiteral("[2655x1515]")}));

    // A picture that is not there writes nothing.
    ViewerExport::insertCardPicture(QImage(), ViewerExport::LineBreak::With);
    QCOMPARE(rawText(viewerDocument()).count(QChar::ObjectReplacementCharacter), 3);
}

void TestViewerExport::subjectPrompt_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("subject");
    QTest::newRow("entered") << false << QStringLiteral("Will I move?") << QStringLiteral("Will I move?");
    QTest::newRow("cancelled gives the empty subject") << true << QStringLiteral("typed, then cancelled") << QString();
}

void TestViewerExport::subjectPrompt()
{
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QString, subject);
    QString defaultText = QStringLiteral("not read");
    ModalScript script({[&](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        QVERIFY(input);
        defaultText = input->textValue();
        if (cancel) {
            input->setTextValue(typed);
            input->reject();
        } else {
            enterText(typed)(modal);
        }
    }});
    QCOMPARE(ViewerExport::askSubject(), subject);
    QCOMPARE(script.transcript(), QStringList{QStringLiteral("subjectPrompt: Please, enter the subject of your question!")});
    QCOMPARE(defaultText, QString());

    // The export goes on with what it got; a cancelled prompt keeps the blank.
    exportCelticCross(subject, QStringLiteral("text"));
    QVERIFY(rawText(viewerDocument()).startsWith(QStringLiteral("\n\n") + subject + QStringLiteral(" (")));
}

void TestViewerExport::clipboardIsLeftAlone()
{
    QApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    exportCelticCross(QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

void TestViewerExport::minimisedShow()
{
    ViewerExport::writeText(QStringLiteral("school card"));
    ViewerExport::showViewerMinimised();
    RtfViewer *viewer = RtfViewer::loaded();
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isMinimized());
    // Showing it again from the main window's menu brings it back.
    RtfViewer::showViewer();
    QVERIFY(!viewer->isMinimized());
}

void TestViewerExport::dateTexts()
{
    QCOMPARE(ViewerExport::dateText(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(ViewerExport::dateTimeText().startsWith(ViewerExport::dateText()));
    QVERIFY(ViewerExport::dateTimeText().size() > ViewerExport::dateText().size());
}

QTEST_MAIN(TestViewerExport)
#include "tst_viewerexport.moc"

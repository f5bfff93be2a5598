// The export steps every reading uses to write into the Tarot-Viewer: the
// document they build (texts, sizes, line breaks, pictures and their
// display sizes), the viewer's life around them, and the subject prompt.

#include "DocumentPictures.h"
#include "RtfViewer.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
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
    void firstWriteReplacesTheSelection();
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

void TestViewerExport::firstWriteReplacesTheSelection()
{
    RtfViewer *viewer = RtfViewer::instance();
    ViewerExport::writeText(QStringLiteral("keep REPLACE keep"));
    QTextCursor cursor = viewer->box()->textCursor();
    cursor.setPosition(1 + 5);
    cursor.setPosition(1 + 12, QTextCursor::KeepAnchor);
    viewer->box()->setTextCursor(cursor);
    ViewerExport::writeText(QStringLiteral("new"));
    QCOMPARE(rawText(viewerDocument()), QStringLiteral("\nkeep new keep"));

    cursor.setPosition(1);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    viewer->box()->setTextCursor(cursor);
    ViewerExport::insertCardPicture(makeCard(70, 123, Qt::blue), ViewerExport::LineBreak::Without);
    QCOMPARE(rawText(viewerDocument()), QStringLiteral("\n\uFFFC new keep"));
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

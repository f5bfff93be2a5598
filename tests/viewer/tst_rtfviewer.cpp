// The Tarot-Viewer window: its layout and load step, and its commands Open,
// Save, Print and Exit with the questions they ask, driven through the real
// dialogs.

#include "DocumentPictures.h"
#include "FindBar.h"
#include "Forms.h"
#include "FullDisk.h"
#include "RtfReader.h"
#include "RtfViewer.h"
#include "RtfWriter.h"
#include "SettingsStore.h"
#include "ViewerTestSupport.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QClipboard>
#include <QDir>
#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <csignal>
#include <sys/resource.h>

using namespace ViewerTestSupport;

namespace {

// Each expected entry is a name, a colon and the text shown, and is compared whole with a script
// transcript, so a change of wording in the viewer must be made here as well.
const QString kSaved = QStringLiteral("savedMessage: This tarot-document has been saved!");
const QString kOverwrite = QStringLiteral("overwriteQuestion: There is a file with the same name. Overwrite?");
const QString kChanges =
    QStringLiteral("changesQuestion: The tarot-document has changes that have not been saved. Do you want to save them?");
// The file dialogs show in transcripts by their name filter, which stays in German even though the
// other texts are English.
const QString kRtfDialog = QStringLiteral("dlg: RichText-Dateien (*.rtf)");
const QString kPdfQuestion =
    QStringLiteral("pdfQuestion: There is no printer on this computer. Do you want to write the tarot-document to a PDF file instead?");
const QString kPdfDialog = QStringLiteral("dlg: PDF-Dateien (*.pdf)");

// QVERIFY returns from this helper only; the calling test goes on, but the failure is already
// recorded.
void writeFile(const QString &path, const QByteArray &content)
{
    // The file is opened WriteOnly, so anything already at the path is cut to the new content.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// expected content instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file goes through the same reader the viewer uses, so tests compare the text as it would
// load back, not the bytes the writer chose; a missing or unreadable file gives the text of an
// empty read.
QString textOfRtfFile(const QString &path)
{
    QTextDocument document;
    RtfReader::read(readFile(path), &document);
    return rawText(&document);
}

// The text goes in at the box's current caret, and the moved cursor is set back on the box, so the
// caret ends after the text as typing would leave it; going through the document this way also
// sets its modified flag.
void typeInto(RtfViewer *viewer, const QString &text)
{
    QTextCursor cursor = viewer->box()->textCursor();
    cursor.insertText(text);
    viewer->box()->setTextCursor(cursor);
}

// "-layout" keeps the printed lines together and "-" sends the text to standard output.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 60 seconds; on a timeout, or when the tool does not start, the result is empty
    // and the callers' contains() checks fail, printing that empty text.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where pdftotext finds each word on the first page, in points from the
// page's top left corner.
QHash<QString, QPointF> pdfWordPositions(const QString &path)
{
    // "-bbox" writes each word with its box; "-f 1 -l 1" makes page 1 both the first and the last
    // page read.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    QHash<QString, QPointF> words;
    // Captures xMin, yMin and the word itself; being static, the expression is built once for
    // every call.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // QHash::insert replaces an existing key, so a word printed twice keeps only the position
        // of its last occurrence; the words looked up here each appear once on the page.
        words.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return words;
}

// Runs the deleteLater deletions still queued, then any other pending events, so a viewer closed
// by a test is really gone before the next check or the next test's init.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Each private slot is a test that QTest runs in declaration order, with init() before and
// cleanup() after it; a slot ending in _data supplies the rows for the slot of the same name
// without it.
class TestRtfViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowLayout();
    void loadStep();
    void instanceIsLoadedOnce();

    void openReplacesTheDocument();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void openTellsWhyAFileCannotBeRead_data();
    void openTellsWhyAFileCannotBeRead();
    void openFileInViewer();
    void openedFileTellsWhatItCouldNotShow_data();
    void openedFileTellsWhatItCouldNotShow();

    void reopensTheJournalLastOpenedOrSaved_data();
    void reopensTheJournalLastOpenedOrSaved();
    void openRecentOffersTheJournalsBefore();
    void aJournalThatIsGoneLeavesANewDocument();
    void newJournalNeverOffersAnExistingFile();

    void saveWritesAndTells();
    void saveAsksBeforeOverwriting_data();
    void saveAsksBeforeOverwriting();
    void saveCancelledWritesNothing();
    void failedSaveKeepsTheOldFileAndTellsWhy();
    void saveOnAFullDiskKeepsTheOldFile_data();
    void saveOnAFullDiskKeepsTheOldFile();

    void exitAsksAboutUnsavedChanges_data();
    void exitAsksAboutUnsavedChanges();
    void exitWithoutChangesAsksNothing();
    void programExitPathCanBeCancelled();
    void exitLeavesTheClipboardAlone();
    void shortcutClosesTheViewer();

    void printWithEmptyDocumentDoesNothing();
    void printWritesPdfWhenThereIsNoPrinter_data();
    void printWritesPdfWhenThereIsNoPrinter();
    void printDeclinedWritesNothing();
    void printKeepsIndentsAndSpacing();
    void pdfOnAFullDiskKeepsTheOldFile();
    void printGoesThroughThePrintDialog_data();
    void printGoesThroughThePrintDialog();

    void saveOffersTheCurrentFile();
    void titleShowsTheFileAndUnsavedChanges();
    void findSelectsEachMatchInTurn();
    void failedSearchLeavesCaretAndSelection_data();
    void failedSearchLeavesCaretAndSelection();
    void findThenPrintPrintsTheWholeDocument_data();
    void findThenPrintPrintsTheWholeDocument();
    void zoomScalesTextAndPictures_data();
    void zoomScalesTextAndPictures();

private:
    // Creates or fetches the single viewer and shows it, since shortcuts, focus and the dialogs'
    // parent need a visible window.
    RtfViewer *freshViewer();
    // The user's documents folder, where the viewer's Open and Save dialogs start and where it
    // suggests new journal names.
    QString m_documents;
    // Scratch folder for files that need not sit in the documents folder; QTemporaryDir removes it
    // with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestRtfViewer::initTestCase()
{
    // Without a temporary folder or a writable documents folder no test here can run, so the whole
    // case stops.
    QVERIFY(m_dir.isValid());
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!m_documents.isEmpty());
    QVERIFY(QDir().mkpath(m_documents));
}

void TestRtfViewer::init()
{
    // A viewer left over from the previous test would carry its text and state into this one;
    // cleanup() is what keeps this true.
    QVERIFY(!RtfViewer::loaded());
    // Each test starts as on a first run: no journal to reopen.
    QVERIFY(SettingsStore().write(QString::fromLatin1(SettingsStore::RecentJournals), QString()));
}

void TestRtfViewer::cleanup()
{
    if (RtfViewer *viewer = RtfViewer::loaded()) {
        // Clearing the modified flag first makes close() ask no question about unsaved changes,
        // since no script is present here to answer one.
        viewer->box()->document()->setModified(false);
        viewer->close();
    }
    flushDeletes();
}

RtfViewer *TestRtfViewer::freshViewer()
{
    // instance() loads the viewer hidden, as windowLayout checks, so it has to be shown here.
    RtfViewer *viewer = RtfViewer::instance();
    viewer->show();
    return viewer;
}

void TestRtfViewer::windowLayout()
{
    RtfViewer *viewer = RtfViewer::instance();
    QCOMPARE(viewer->objectName(), QStringLiteral("rtfViewer"));
    // "[*]" is where the mark for unsaved changes shows.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Tarot-Viewer[*]"));
    // The window is still hidden here because instance() loads it without showing it; showViewer()
    // is what brings it up.
    QVERIFY(!viewer->isVisible()); // loaded hidden until someone shows it
    // 8955 by 7875 twips, turned into pixels by the same Twips helper the viewer is compared
    // against.
    QCOMPARE(viewer->size(), Twips::size(8955, 7875));
    QCOMPARE(viewer->minimumSize(), viewer->maximumSize()); // fixed border
    QVERIFY(!(viewer->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(viewer->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(viewer->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(viewer->centralWidget(), viewer->box());
    QCOMPARE(viewer->box()->objectName(), QStringLiteral("Box1"));
    QVERIFY(!viewer->box()->isReadOnly());

    // The four commands stand in the menu bar itself, in their order; find and
    // zoom have menus of their own, before "Exit", with their shortcuts.
    QStringList commands;
    QStringList menus;
    // Actions that own a menu are collected with their items, each item indented by two spaces;
    // plain actions are the top-level commands.
    for (QAction *action : viewer->menuBar()->actions()) {
        if (QMenu *menu = action->menu()) {
            menus << menu->objectName();
            for (QAction *item : menu->actions())
                menus << QStringLiteral("  ") + item->objectName() + u' ' + item->text() + u' '
                             + item->shortcut().toString(QKeySequence::PortableText);
        } else {
            // Commands give their shortcut in the native text form and menu items in the portable
            // form; both read alike for the keys here.
            commands << action->objectName() + u' ' + action->text() + u' ' + action->shortcut().toString();
        }
    }
    QCOMPARE(commands, QStringList({QStringLiteral("mnuOtvor Open Ctrl+O"), QStringLiteral("mnuSpeich Save Ctrl+S"),
                                    QStringLiteral("mnuPrint Print Ctrl+P"), QStringLiteral("mnuClose Exit Ctrl+W")}));
    // "mnuRecent" lists no items because init() cleared the recent journals, and its entries are
    // filled in only when the menu is about to show.
    QCOMPARE(menus, QStringList({QStringLiteral("mnuRecent"),
                                 QStringLiteral("mnuEdit"), QStringLiteral("  mnuFind Find... Ctrl+F"),
                                 QStringLiteral("  mnuFindNext Find Next F3"), QStringLiteral("  mnuFindPrevious Find Previous Shift+F3"),
                                 QStringLiteral("mnuZoom"), QStringLiteral("  mnuZoomIn Zoom In Ctrl++"),
                                 QStringLiteral("  mnuZoomOut Zoom Out Ctrl+-"), QStringLiteral("  mnuZoomReset Actual Size Ctrl+0")}));
    QCOMPARE(viewer->menuBar()->actions().last()->objectName(), QStringLiteral("mnuClose"));
    // "Open Recent" stands next to "Open".
    QCOMPARE(viewer->menuBar()->actions().at(1)->menu()->objectName(), QStringLiteral("mnuRecent"));
    // The status line is there, with nothing to say about a new journal.
    auto *status = viewer->findChild<QLabel *>(QStringLiteral("statusMessage"));
    QVERIFY(status);
    QVERIFY(status->text().isEmpty());
}

void TestRtfViewer::loadStep()
{
    RtfViewer *viewer = RtfViewer::instance();
    QTextDocument *document = viewer->box()->document();
    // A new viewer's document reads as one line break, and the caret at position 1 stands after
    // it, so typed text lands on the second line, as "\nkept" below shows.
    QCOMPARE(rawText(document), QStringLiteral("\n"));
    QCOMPARE(viewer->box()->textCursor().position(), 1);
    QVERIFY(!viewer->hasUnsavedChanges());
    // Margin 500 twips and tab stops 1000 twips, in the pixel values the Twips helper gives.
    QCOMPARE(document->documentMargin(), qreal(Twips::toPixels(500)));
    QCOMPARE(viewer->box()->tabStopDistance(), qreal(Twips::toPixels(1000)));
}

void TestRtfViewer::instanceIsLoadedOnce()
{
    RtfViewer *viewer = RtfViewer::instance();
    typeInto(viewer, QStringLiteral("kept"));
    // A second instance() returns the same object, and the text typed before survives
    // showViewer(), so showing does not reload the document.
    QCOMPARE(RtfViewer::instance(), viewer);
    QCOMPARE(RtfViewer::showViewer(), viewer);
    QVERIFY(viewer->isVisible());
    // Centred on the screen.
    const QPoint offset = viewer->frameGeometry().center() - viewer->screen()->availableGeometry().center();
    // The frame's centre may lie up to 2 pixels (x plus y) from the centre of the available screen
    // area, to allow for rounding of odd sizes.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // The window is also found through the Forms registry by its object name.
    QCOMPARE(Forms::find(QStringLiteral("rtfViewer")), viewer);
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("\nkept"));
}

void TestRtfViewer::openReplacesTheDocument()
{
    const QString path = m_documents + QStringLiteral("/journal.rtf");
    writeFile(path, "{\\rtf1 from the file\\par second}");
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("collected"));
    // With the modified flag cleared, Open asks nothing about changes, so the script needs only
    // the file-dialog step.
    viewer->box()->document()->setModified(false);

    QString folder;
    // The step notes the folder the dialog starts in before choosing the file, so that folder can
    // be checked after the dialog has closed.
    ModalScript script({[&](QWidget *modal) {
        folder = dialogFolderOf(modal);
        chooseFile(path)(modal);
    }});
    viewer->findChild<QAction *>(QStringLiteral("mnuOtvor"))->trigger();
    QCOMPARE(script.transcript(), QStringList{kRtfDialog});
    // The dialog starts in the documents folder (the program folder is not
    // writable once installed).
    QCOMPARE(folder, QDir(m_documents).absolutePath());
    QTextDocument *document = viewer->box()->document();
    QCOMPARE(rawText(document), QStringLiteral("from the file\nsecond"));
    QVERIFY(!viewer->hasUnsavedChanges());
    // An opened file starts a fresh undo history, so undo cannot bring back the text that was
    // replaced.
    QVERIFY(!document->isUndoAvailable());
    // The opened document keeps the viewer's layout values and font.
    QCOMPARE(document->documentMargin(), qreal(Twips::toPixels(500)));
    QCOMPARE(viewer->box()->tabStopDistance(), qreal(Twips::toPixels(1000)));
    QCOMPARE(document->defaultFont().family(), QStringLiteral("Arial"));
    // Typing marks it changed again.
    typeInto(viewer, QStringLiteral("!"));
    QVERIFY(viewer->hasUnsavedChanges());
}

// Columns: the button pressed in the unsaved-changes question, the modals expected in order, and
// the document's text afterwards.
void TestRtfViewer::openAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QString>("text");

    const QString path = QStringLiteral("opened.rtf");
    QTest::newRow("Cancel keeps the document") << int(QMessageBox::Cancel) << QStringList{kChanges}
                                               << QStringLiteral("\nunsaved reading");
    QTest::newRow("Discard opens the file") << int(QMessageBox::Discard) << QStringList{kChanges, kRtfDialog}
                                            << QStringLiteral("opened");
    // Save goes through the whole save path first (save dialog, then saved message) before the
    // open dialog, giving four modals in a row.
    QTest::newRow("Save saves first, then opens")
        << int(QMessageBox::Save) << QStringList{kChanges, kRtfDialog, kSaved, kRtfDialog} << QStringLiteral("opened");
}

void TestRtfViewer::openAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QStringList, transcript);
    QFETCH(QString, text);
    const QString opened = m_dir.filePath(QStringLiteral("opened.rtf"));
    const QString saved = m_dir.filePath(QStringLiteral("saved-first.rtf"));
    writeFile(opened, "{\\rtf1 opened}");
    QFile::remove(saved);

    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("unsaved reading"));
    QVERIFY(viewer->hasUnsavedChanges());
    // Steps are used in order, one per modal: for Cancel only the first runs; for Discard,
    // chooseFile(opened) answers the open dialog; for Save, chooseFile(saved) answers the save
    // dialog, Ok the saved message and the last step the open dialog.
    ModalScript script({press(answer), chooseFile(answer == QMessageBox::Save ? saved : opened),
                        press(QMessageBox::Ok), chooseFile(opened)});
    viewer->open();
    QCOMPARE(script.transcript(), transcript);
    QCOMPARE(rawText(viewer->box()->document()), text);
    if (answer == QMessageBox::Save)
        QCOMPARE(textOfRtfFile(saved), QStringLiteral("\nunsaved reading"));
}

void TestRtfViewer::openTellsWhyAFileCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // The content holds zero bytes, so the length is given explicitly; without it the array would
    // stop at the first zero.
    QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << QStringLiteral("it is not a rich-text document.");
}

void TestRtfViewer::openTellsWhyAFileCannotBeRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("picture.rtf"));
    writeFile(path, content);
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("kept"));
    // Unmodified, so the first modal is the open dialog and the second the error message.
    viewer->box()->document()->setModified(false);

    ModalScript script({chooseFile(path), press(QMessageBox::Ok)});
    viewer->open();
    const QStringList transcript = script.transcript();
    // Only the start and the end of the error are fixed; the middle names the file.
    QCOMPARE(transcript.size(), 2);
    QVERIFY2(transcript.at(1).startsWith(QStringLiteral("errorMessage: The file")), qPrintable(transcript.at(1)));
    QVERIFY2(transcript.at(1).endsWith(reason), qPrintable(transcript.at(1)));
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("\nkept"));

    // A file that does not exist says so too.
    QString error;
    // loadFile reports through its out-parameter, without a message box; the text must name the
    // file and give the reason.
    QVERIFY(!viewer->loadFile(m_dir.filePath(QStringLiteral("missing.rtf")), &error));
    QVERIFY2(error.contains(QStringLiteral("missing.rtf")) && error.contains(QStringLiteral("the file does not exist")), qPrintable(error));
}

void TestRtfViewer::openFileInViewer()
{
    // What `mirelune FILE.rtf` calls.
    const QString path = m_dir.filePath(QStringLiteral("journal.rtf"));
    writeFile(path, "{\\rtf1 journal}");
    // Loads a viewer and shows it with the file in it, with no modal shown on the way.
    QVERIFY(RtfViewer::openFileInViewer(path));
    RtfViewer *viewer = RtfViewer::loaded();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("journal"));
    // Closed and its deletion run, so the failing call below starts with no viewer loaded.
    viewer->close();
    flushDeletes();

    ModalScript script({press(QMessageBox::Ok)});
    QVERIFY(!RtfViewer::openFileInViewer(m_dir.filePath(QStringLiteral("gone.rtf"))));
    // A path that is not there gives exactly one error message, answered with Ok.
    QCOMPARE(script.transcript().size(), 1);
    QVERIFY(script.transcript().first().startsWith(QStringLiteral("errorMessage: The file")));
    // A viewer is loaded and visible even after the failed open.
    QVERIFY(RtfViewer::loaded()->isVisible());
}

void TestRtfViewer::openedFileTellsWhatItCouldNotShow_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("status");
    // A picture in a metafile format, with its data given inline.
    const QByteArray metafile = "{\\pict\\wmetafile8\\picw100\\pich100 010009000003}";
    const QString damaged = QStringLiteral("This file seems to be incomplete or damaged; the viewer shows what it could read.");
    QTest::newRow("read whole: nothing to say") << QByteArray("{\\rtf1 a journal}") << QString();
    // The inner group is never closed, and neither is the outer one.
    QTest::newRow("groups not closed") << QByteArray("{\\rtf1 a journal{\\b cut off") << damaged;
    QTest::newRow("a picture that cannot be shown")
        << QByteArray("{\\rtf1 a journal " + metafile + "}")
        << QStringLiteral("1 picture is in a format the viewer cannot show; it is left out, also when you save.");
    // Three pictures and no closing brace: the two notes stand together, parted by a space, and
    // the count switches the note to the plural wording.
    QTest::newRow("pictures that cannot be shown, in a damaged file")
        << QByteArray("{\\rtf1 a journal " + metafile + metafile + metafile)
        << damaged + QStringLiteral(" 3 pictures are in a format the viewer cannot show; they are left out, also when you save.");
}

void TestRtfViewer::openedFileTellsWhatItCouldNotShow()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    const QString path = m_dir.filePath(QStringLiteral("partly.rtf"));
    writeFile(path, content);
    RtfViewer *viewer = freshViewer();
    // Told once, in the status line; no box to click away.
    ModalScript script({chooseFile(path)});
    viewer->open();
    QCOMPARE(script.transcript(), QStringList{kRtfDialog});
    QVERIFY(rawText(viewer->box()->document()).startsWith(QStringLiteral("a journal")));
    QCOMPARE(viewer->statusText(), status);
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("statusMessage"))->text(), status);
    // The status bar must show itself, not only hold the text.
    QVERIFY(viewer->statusBar()->isVisible());

    // The next file read whole takes the note away.
    const QString whole = m_dir.filePath(QStringLiteral("whole.rtf"));
    writeFile(whole, "{\\rtf1 whole}");
    // Loading a file that reads whole empties the status text again.
    QVERIFY(viewer->loadFile(whole));
    QCOMPARE(viewer->statusText(), QString());
}

void TestRtfViewer::reopensTheJournalLastOpenedOrSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved last") << QStringLiteral("save");
    QTest::newRow("opened last") << QStringLiteral("open");
    QTest::newRow("opened from the command line") << QStringLiteral("command line");
}

void TestRtfViewer::reopensTheJournalLastOpenedOrSaved()
{
    QFETCH(QString, how);
    const QString path = m_dir.filePath(QStringLiteral("year.rtf"));
    // The file must not exist, so that the save branch gets no question about overwriting.
    QFile::remove(path);
    if (how == QStringLiteral("save")) {
        RtfViewer *viewer = freshViewer();
        typeInto(viewer, QStringLiteral("a year of readings"));
        // The script lives only inside this block, so it answers nothing after the save has
        // finished.
        ModalScript script({chooseFile(path), press(QMessageBox::Ok)});
        QVERIFY(viewer->save());
    } else {
        // The leading \par gives the same raw text as the save branch, so one expected text serves
        // all three rows.
        writeFile(path, "{\\rtf1\\par a year of readings}");
        if (how == QStringLiteral("open")) {
            ModalScript script({chooseFile(path)});
            freshViewer()->open();
        } else {
            QVERIFY(RtfViewer::openFileInViewer(path));
        }
    }
    // value(0) is empty when the list is, so an empty list fails here and does not crash.
    QCOMPARE(RtfViewer::recentJournals().value(0), path);
    // The journal was just saved or opened, so closing asks nothing; after the deletes run, no
    // viewer is loaded.
    RtfViewer::loaded()->close();
    flushDeletes();
    QVERIFY(!RtfViewer::loaded());

    // The next start of the viewer (the menu, or a reading saved into it)
    // brings the journal back, ready to grow at its end.
    RtfViewer *viewer = RtfViewer::instance();
    QCOMPARE(viewer->currentFile(), path);
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("\na year of readings"));
    QVERIFY(!viewer->hasUnsavedChanges());
    // characterCount() counts the final paragraph separator, so minus one is the last position a
    // caret can take: the end of the text.
    QCOMPARE(viewer->box()->textCursor().position(), viewer->box()->document()->characterCount() - 1);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("year.rtf[*] - Tarot-Viewer"));
    QCOMPARE(viewer->statusText(), QString());
}

void TestRtfViewer::openRecentOffersTheJournalsBefore()
{
    const QString older = m_dir.filePath(QStringLiteral("older.rtf"));
    const QString newer = m_dir.filePath(QStringLiteral("newer.rtf"));
    writeFile(older, "{\\rtf1 the older journal}");
    writeFile(newer, "{\\rtf1 the newer journal}");
    RtfViewer *viewer = freshViewer();
    // Opened in turn, so the newer one comes first in the recent list.
    for (const QString &path : {older, newer}) {
        ModalScript script({chooseFile(path)});
        viewer->open();
    }
    QCOMPARE(RtfViewer::recentJournals(), QStringList({newer, older}));

    auto *menu = viewer->findChild<QMenu *>(QStringLiteral("mnuRecent"));
    QVERIFY(menu);
    // Emitting aboutToShow by hand rebuilds the menu as if it were opened, without showing it.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->objectName() + u' ' + action->text() + u' ' + action->toolTip();
    // The text carries an "&" mnemonic with the number, and the tooltip gives the full path in the
    // platform's separators.
    QCOMPARE(items, QStringList({QStringLiteral("mnuRecent1 &1 newer.rtf ") + QDir::toNativeSeparators(newer),
                                 QStringLiteral("mnuRecent2 &2 older.rtf ") + QDir::toNativeSeparators(older)}));

    // It asks about unsaved changes as Open does: Cancel keeps the document.
    viewer->box()->moveCursor(QTextCursor::End);
    typeInto(viewer, QStringLiteral(" and a note"));
    {
        ModalScript script({press(QMessageBox::Cancel)});
        // The second entry is the older journal; Cancel in the changes question leaves text and
        // caret as they were.
        menu->actions().at(1)->trigger();
        QCOMPARE(script.transcript(), QStringList{kChanges});
        QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("the newer journal and a note"));
    }
    {
        ModalScript script({press(QMessageBox::Discard)});
        menu->actions().at(1)->trigger();
        QCOMPARE(script.transcript(), QStringList{kChanges});
    }
    // After Discard the older journal is loaded, it becomes current and moves to the front of the
    // list.
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("the older journal"));
    QCOMPARE(viewer->currentFile(), older);
    QCOMPARE(RtfViewer::recentJournals(), QStringList({older, newer}));

    // A journal that is gone is not offered.
    QVERIFY(QFile::remove(newer));
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->toolTip(), QDir::toNativeSeparators(older));
}

void TestRtfViewer::aJournalThatIsGoneLeavesANewDocument()
{
    // The journal of the last run was moved away: the viewer opens with a
    // new document, says why in its status line, and Save does not offer the
    // old name (nor that of any file in the folder).
    const QString gone = m_documents + QStringLiteral("/Tarot-Journal.rtf");
    const QString other = m_documents + QStringLiteral("/Tarot-Journal-2.rtf");
    writeFile(other, "{\\rtf1 another journal}");
    QFile::remove(gone);
    // Set before instance() is called, so the viewer tries to reopen this journal while it loads.
    QVERIFY(SettingsStore().write(QString::fromLatin1(SettingsStore::RecentJournals), gone));

    // No steps: any modal the viewer showed while loading would appear in the transcript.
    ModalScript script({});
    RtfViewer *viewer = RtfViewer::instance();
    QCOMPARE(rawText(viewer->box()->document()), QStringLiteral("\n"));
    QCOMPARE(viewer->currentFile(), QString());
    QVERIFY2(viewer->statusText().contains(QDir::toNativeSeparators(gone)), qPrintable(viewer->statusText()));
    // The plain name is offered as long as no file has it; Tarot-Journal-2.rtf existing does not
    // matter, since the plain name is tried first.
    QCOMPARE(viewer->suggestedFileName(), m_documents + QStringLiteral("/Tarot-Journal.rtf"));
    writeFile(gone, "{\\rtf1 came back}");
    // With Tarot-Journal.rtf back and -2 already taken, the next free name is -3.
    QCOMPARE(viewer->suggestedFileName(), m_documents + QStringLiteral("/Tarot-Journal-3.rtf"));
    QCOMPARE(script.transcript(), QStringList());
    QFile::remove(gone);
    QFile::remove(other);
}

void TestRtfViewer::newJournalNeverOffersAnExistingFile()
{
    // A new journal saved with Enter and Enter must not replace last year's.
    const QString lastYear = m_documents + QStringLiteral("/Tarot-Journal.rtf");
    writeFile(lastYear, "{\\rtf1 last year's readings}");
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("one reading"));
    QString offered;
    // The step reads the name the dialog offers from its file-name field and accepts it with
    // Return, as a user pressing Enter would.
    ModalScript script({[&](QWidget *modal) {
                            auto *dialog = qobject_cast<QFileDialog *>(modal);
                            QVERIFY(dialog);
                            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                            QVERIFY(name);
                            offered = QDir(dialog->directory()).filePath(name->text());
                            QTest::keyClick(name, Qt::Key_Return);
                        },
                        press(QMessageBox::Ok)});
    QVERIFY(viewer->save());
    // The dialog offered a free name, so no question about overwriting came up.
    QCOMPARE(script.transcript(), QStringList({kRtfDialog, kSaved})); // no question to overwrite
    QCOMPARE(offered, m_documents + QStringLiteral("/Tarot-Journal-2.rtf"));
    // Last year's journal keeps its bytes unchanged.
    QCOMPARE(readFile(lastYear), QByteArray("{\\rtf1 last year's readings}"));
    QCOMPARE(textOfRtfFile(offered), QStringLiteral("\none reading"));
    QFile::remove(lastYear);
    QFile::remove(offered);
}

void TestRtfViewer::saveWritesAndTells()
{
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("a reading"));
    QTextCursor cursor = viewer->box()->textCursor();
    // A 70 by 123 card image, shown in the document at 101 by 177, is added after the text.
    cursor.insertImage(DocumentPictures::add(viewer->box()->document(),
                                             DocumentPictures::encode(makeCard(70, 123, Qt::darkRed)), QSizeF(101, 177)));
    // No suffix: the viewer is expected to add ".rtf", so the file with the suffix is removed
    // beforehand.
    const QString path = m_documents + QStringLiteral("/new-journal");
    QFile::remove(path + QStringLiteral(".rtf"));

    QString folder;
    ModalScript script({[&](QWidget *modal) {
                            folder = dialogFolderOf(modal);
                            chooseFile(path)(modal);
                        },
                        press(QMessageBox::Ok)});
    const bool saved = viewer->save();
    QCOMPARE(script.transcript(), QStringList({kRtfDialog, kSaved}));
    QVERIFY(saved);
    QCOMPARE(folder, QDir(m_documents).absolutePath());
    QVERIFY(!viewer->hasUnsavedChanges());
    // The .rtf suffix is added; the file holds the text and the picture.
    QCOMPARE(textOfRtfFile(path + QStringLiteral(".rtf")), QStringLiteral("\na reading\uFFFC"));
    // No other file named after the journal with a further suffix stays behind in the folder after
    // the save.
    QVERIFY(!QDir(m_documents).entryList(QDir::Files).join(u' ').contains(QStringLiteral("new-journal.rtf.")));
}

void TestRtfViewer::saveAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("written");
    QTest::newRow("No leaves the file alone and says nothing more")
        << int(QMessageBox::No) << QStringList({kRtfDialog, kOverwrite}) << false;
    QTest::newRow("Yes overwrites") << int(QMessageBox::Yes) << QStringList({kRtfDialog, kOverwrite, kSaved}) << true;
}

void TestRtfViewer::saveAsksBeforeOverwriting()
{
    QFETCH(int, answer);
    QFETCH(QStringList, transcript);
    QFETCH(bool, written);
    const QString path = m_dir.filePath(QStringLiteral("existing.rtf"));
    writeFile(path, "{\\rtf1 old journal}");
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("new journal"));

    // For No, the saved message never comes, so the Ok step is left unused; for Yes, all three
    // steps run.
    ModalScript script({chooseFile(path), press(answer), press(QMessageBox::Ok)});
    QCOMPARE(viewer->save(), written);
    QCOMPARE(script.transcript(), transcript);
    QCOMPARE(textOfRtfFile(path), written ? QStringLiteral("\nnew journal") : QStringLiteral("old journal"));
    // The document keeps its unsaved mark only when the overwrite was refused.
    QCOMPARE(viewer->hasUnsavedChanges(), !written);
}

void TestRtfViewer::saveCancelledWritesNothing()
{
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("x"));
    const QStringList before = QDir(m_documents).entryList(QDir::Files);
    // The file dialog is rejected, so Save returns false and the folder's listing stays the same.
    ModalScript script({reject()});
    QVERIFY(!viewer->save());
    QCOMPARE(script.transcript(), QStringList{kRtfDialog});
    QCOMPARE(QDir(m_documents).entryList(QDir::Files), before);
    QVERIFY(viewer->hasUnsavedChanges());
}

void TestRtfViewer::failedSaveKeepsTheOldFileAndTellsWhy()
{
    // A file size limit makes the write fail half-way, as a full disk would.
    const QString folder = m_dir.filePath(QStringLiteral("limited"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/journal.rtf");
    writeFile(path, "{\\rtf1 the old journal}");

    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("big"));
    QTextCursor cursor = viewer->box()->textCursor();
    // Pixel values come from three formulas in x and y, so the picture does not repeat in a simple
    // pattern; the encoded picture must exceed the 64 KiB limit for the write to fail.
    QImage noise(400, 600, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) % 241));
    cursor.insertImage(DocumentPictures::add(viewer->box()->document(), DocumentPictures::encode(noise), QSizeF(101, 177)));

    // The old limits are kept so they can be put back right after the save.
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Over the file size limit the system sends SIGXFSZ, which by default ends the process;
    // ignored, the write fails with an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit is lowered, to 64 KiB, so the old limit can be set again.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    ModalScript script({chooseFile(path), press(QMessageBox::Yes), press(QMessageBox::Ok)});
    const bool saved = viewer->save();
    // Limit and signal handler come back before any check, so a failing check cannot leave the
    // rest of the run under the 64 KiB limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved);
    const QStringList transcript = script.transcript();
    QCOMPARE(transcript.size(), 3);
    QCOMPARE(transcript.at(1), kOverwrite);
    QVERIFY2(transcript.at(2).startsWith(QStringLiteral("errorMessage: The tarot-document could not be saved as")),
             qPrintable(transcript.at(2)));
    QCOMPARE(readFile(path), QByteArray("{\\rtf1 the old journal}"));
    // Hidden files are listed as well: only the old journal may remain, with nothing left over
    // from the failed write.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("journal.rtf")});
    QVERIFY(viewer->hasUnsavedChanges());
}

void TestRtfViewer::saveOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("room");
    // The room left is in bytes: 5 << 20 is a 5,242,880-byte old journal with no room at all; 8 <<
    // 10 is 8,192 bytes, and 256 << 10 is 262,144 bytes.
    QTest::newRow("small journal over a 5 MB one, no room left") << (5 << 20) << 10 << 0;
    QTest::newRow("the journal's tail beyond the room left") << 12000 << 2000 << (8 << 10);
    QTest::newRow("journal far larger than the room left") << 1000 << 150000 << (256 << 10);
}

void TestRtfViewer::saveOnAFullDiskKeepsTheOldFile()
{
    QFETCH(int, oldSize);
    QFETCH(int, words);
    QFETCH(int, room);
    FullDisk disk(m_dir.filePath(QStringLiteral("full")));
    const QString path = disk.folder() + QStringLiteral("/journal.rtf");
    // Padded to exactly oldSize bytes: for 12000, the 23-byte start, 11,976 'o's and the closing
    // brace.
    QByteArray old = "{\\rtf1 the old journal ";
    old += QByteArray(oldSize - old.size() - 1, 'o') + '}';
    writeFile(path, old);
    disk.fill(room);

    RtfViewer *viewer = freshViewer();
    QString text;
    // Each word is "word", its number and a space; 2,000 words come to 16,890 characters, and
    // 150,000 words to 1,538,890, well past 8 KiB and 256 KiB.
    for (int i = 0; i < words; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    typeInto(viewer, text);
    // The last Ok is spare: the expected transcript has three entries, and no saved message comes.
    ModalScript script({chooseFile(path), press(QMessageBox::Yes), press(QMessageBox::Ok), press(QMessageBox::Ok)});
    QVERIFY(!viewer->save());

    // The reason is the disk's, and no message says the journal was saved.
    const QString error = QStringLiteral("errorMessage: The tarot-document could not be saved as \u201c%1\u201d: the disk is full.")
                              .arg(QDir::toNativeSeparators(path));
    QCOMPARE(script.transcript(), QStringList({kRtfDialog, kOverwrite, error}));
    // Compared with ==, since the old journal may be megabytes long.
    QVERIFY(readFile(path) == old);
    QStringList files = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
    // Apart from .filler, only the journal may be left in the folder.
    files.removeAll(QStringLiteral(".filler"));
    QCOMPARE(files, QStringList{QStringLiteral("journal.rtf")});
    QVERIFY(viewer->hasUnsavedChanges());
}

void TestRtfViewer::exitAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    // The menu command and the window's close box must behave alike, so every answer is tried with
    // both.
    for (const QString &way : {QStringLiteral("menu"), QStringLiteral("close box")}) {
        QTest::addRow("%s: Cancel stays", qPrintable(way)) << way << int(QMessageBox::Cancel) << QStringList{kChanges} << false
                                                           << false;
        QTest::addRow("%s: Discard closes", qPrintable(way)) << way << int(QMessageBox::Discard) << QStringList{kChanges}
                                                             << true << false;
        QTest::addRow("%s: Save saves and closes", qPrintable(way))
            << way << int(QMessageBox::Save) << QStringList({kChanges, kRtfDialog, kSaved}) << true << true;
    }
    // answer -1 marks the row where Save is pressed and the file dialog that follows is cancelled.
    QTest::newRow("a save that is cancelled keeps the window")
        << QStringLiteral("menu") << int(-1) << QStringList({kChanges, kRtfDialog}) << false << false;
}

void TestRtfViewer::exitAsksAboutUnsavedChanges()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(QStringList, transcript);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QString path = m_dir.filePath(QStringLiteral("on-exit.rtf"));
    QFile::remove(path);
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("collected reading"));

    QList<ModalScript::Step> steps;
    // Save, then reject() on the file dialog, so the save and the close are both given up.
    if (answer == -1)
        steps = {press(QMessageBox::Save), reject()};
    else
        steps = {press(answer), chooseFile(path), press(QMessageBox::Ok)};
    ModalScript script(steps);
    if (way == QStringLiteral("menu"))
        viewer->findChild<QAction *>(QStringLiteral("mnuClose"))->trigger();
    else
        QVERIFY(viewer->close() == closed);
    QCOMPARE(script.transcript(), transcript);
    // loaded() is already null right after the close; the Forms registry is checked only once the
    // deferred deletes have run.
    QCOMPARE(RtfViewer::loaded() == nullptr, closed);
    flushDeletes();
    QCOMPARE(Forms::isLoaded(QStringLiteral("rtfViewer")), !closed);
    QCOMPARE(QFileInfo::exists(path), saved);
    if (saved)
        QCOMPARE(textOfRtfFile(path), QStringLiteral("\ncollected reading"));
    if (!closed)
        QCOMPARE(rawText(RtfViewer::loaded()->box()->document()), QStringLiteral("\ncollected reading"));
}

void TestRtfViewer::exitWithoutChangesAsksNothing()
{
    RtfViewer *viewer = freshViewer();
    // No steps: closing an unmodified viewer must show no modal at all.
    ModalScript script({});
    QVERIFY(viewer->close());
    QCOMPARE(script.transcript(), QStringList());
    QVERIFY(!RtfViewer::loaded());
}

void TestRtfViewer::programExitPathCanBeCancelled()
{
    // The program's exit unloads every window; a Cancel keeps the viewer and
    // Forms::unload reports that it stayed.
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("reading"));
    // Hidden while it has unsaved changes; the changes question must make it visible again.
    viewer->hide(); // the question brings it back into view
    {
        ModalScript script({press(QMessageBox::Cancel)});
        // Cancel keeps the viewer, and unload reports that with false.
        QVERIFY(!Forms::unload(viewer));
        QCOMPARE(script.transcript(), QStringList{kChanges});
    }
    QVERIFY(viewer->isVisible());
    QCOMPARE(RtfViewer::loaded(), viewer);
    {
        ModalScript script({press(QMessageBox::Discard)});
        // With Discard the viewer goes as well, once the deletes have run.
        Forms::UnloadAllForms();
        QCOMPARE(script.transcript(), QStringList{kChanges});
    }
    flushDeletes();
    QVERIFY(!RtfViewer::loaded());
    QVERIFY(!Forms::isLoaded(QStringLiteral("rtfViewer")));
}

void TestRtfViewer::exitLeavesTheClipboardAlone()
{
    QApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("x"));
    // Discard ends the viewer without saving, and the clipboard's text must be the one set before.
    ModalScript script({press(QMessageBox::Discard)});
    viewer->findChild<QAction *>(QStringLiteral("mnuClose"))->trigger();
    QVERIFY(!RtfViewer::loaded());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

void TestRtfViewer::shortcutClosesTheViewer()
{
    RtfViewer *viewer = freshViewer();
    viewer->activateWindow();
    // The shortcut reaches the window only while it is active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    viewer->box()->setFocus();
    QTest::keyClick(viewer->box(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!RtfViewer::loaded());
}

void TestRtfViewer::printWithEmptyDocumentDoesNothing()
{
    RtfViewer *viewer = freshViewer();
    // Blanks, a tab and line ends only: print treats that as nothing to print.
    typeInto(viewer, QStringLiteral("  \t\r\n  "));
    const QStringList before = QDir(m_documents).entryList(QDir::Files);
    ModalScript script({});
    viewer->print();
    // A short wait so that anything print queues still gets its chance to show a modal or write a
    // file.
    QTest::qWait(100);
    QCOMPARE(script.transcript(), QStringList());
    QCOMPARE(QDir(m_documents).entryList(QDir::Files), before);
}

void TestRtfViewer::printWritesPdfWhenThereIsNoPrinter_data()
{
    QTest::addColumn<bool>("selection");
    // The checkbox in the question is ticked only when a selection exists and this column is true.
    QTest::addColumn<bool>("chosen"); // "Only the selected text" ticked
    QTest::newRow("whole document") << false << false;
    QTest::newRow("a selection: the whole document unless chosen") << true << false;
    QTest::newRow("only the selection, when chosen") << true << true;
}

void TestRtfViewer::printWritesPdfWhenThereIsNoPrinter()
{
    QFETCH(bool, selection);
    QFETCH(bool, chosen);
    // The PDF path is taken only when there is no default printer; with one, these checks cannot
    // run.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this computer has a printer; the PDF path is for computers without one");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("Celtic Cross (13.12.2025)\nThe Magician: skill and will.\nThe Tower: sudden change."));
    if (selection) {
        QTextCursor cursor(viewer->box()->document());
        // The selection runs from "The Magician" to the end of that line.
        cursor.setPosition(rawText(viewer->box()->document()).indexOf(QStringLiteral("The Magician")));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        viewer->box()->setTextCursor(cursor);
    }
    // Each row writes its own file, named after both flags.
    const QString path = m_dir.filePath(QStringLiteral("printed-%1-%2.pdf").arg(int(selection)).arg(int(chosen)));
    bool offered = false;
    ModalScript script({[&](QWidget *modal) {
                            // The choice is offered with a selection, and not ticked.
                            auto *only = modal->findChild<QCheckBox *>(QStringLiteral("selectionOnly"));
                            // offered is true only if the checkbox exists and starts unticked;
                            // without a selection it must be absent.
                            offered = only && !only->isChecked();
                            if (only && chosen)
                                only->setChecked(true);
                            // The question is answered Yes after the box is set, so the setting
                            // counts for the PDF written.
                            press(QMessageBox::Yes)(modal);
                        },
                        chooseFile(path)});
    viewer->print();
    QCOMPARE(script.transcript(), QStringList({kPdfQuestion, kPdfDialog}));
    QCOMPARE(offered, selection);
    // The file starts with the PDF header, so a PDF was written and not something else.
    QVERIFY(readFile(path).startsWith("%PDF"));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("The Magician: skill and will.")), qPrintable(text));
    // The lines outside the selection are printed only when printing the selection alone was not
    // chosen.
    QCOMPARE(text.contains(QStringLiteral("Celtic Cross")), !chosen);
    QCOMPARE(text.contains(QStringLiteral("The Tower")), !chosen);
}

void TestRtfViewer::printDeclinedWritesNothing()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this computer has a printer");
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("text"));
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    // No in the question: no file dialog follows and the scratch folder's listing stays the same.
    ModalScript script({press(QMessageBox::No)});
    viewer->print();
    QCOMPARE(script.transcript(), QStringList{kPdfQuestion});
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

void TestRtfViewer::printKeepsIndentsAndSpacing()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this computer has a printer; the PDF path is for computers without one");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // An inch of indent and an inch of space above a paragraph, as a word
    // processor's journal has them; the printer has far more dots to the inch
    // than the screen, and the printout must still show an inch.
    RtfViewer *viewer = freshViewer();
    QTextDocument *document = viewer->box()->document();
    // The document is replaced by the read; the check is that all groups were closed. \li1440 is a
    // one-inch indent, \sb1440 one inch of space above, and \li2880\fi-1440 a first line at 2880 -
    // 1440 = 1440 twips.
    QVERIFY(RtfReader::read("{\\rtf1\\pard flush\\par\\pard\\li1440 indented\\par\\pard\\sb1440 spaced\\par"
                            "\\pard\\li2880\\fi-1440 hanging\\par}",
                            document)
                .balanced);
    const QString path = m_dir.filePath(QStringLiteral("indents.pdf"));
    ModalScript script({press(QMessageBox::Yes), chooseFile(path)});
    viewer->print();
    QCOMPARE(script.transcript(), QStringList({kPdfQuestion, kPdfDialog}));

    const QHash<QString, QPointF> words = pdfWordPositions(path);
    QVERIFY2(words.contains(QStringLiteral("flush")) && words.contains(QStringLiteral("indented"))
                 && words.contains(QStringLiteral("spaced")),
             qPrintable(QStringList(words.keys()).join(u' ')));
    QVERIFY(words.contains(QStringLiteral("hanging")));
    const QPointF flush = words.value(QStringLiteral("flush"));
    const QPointF indented = words.value(QStringLiteral("indented"));
    const QPointF spaced = words.value(QStringLiteral("spaced"));
    // 1440 twips are one inch, 72 points in the PDF, so "indented" starts 72 points, give or take
    // 3, to the right of "flush".
    QVERIFY2(qAbs(indented.x() - flush.x() - 72) < 3, qPrintable(QString::number(indented.x() - flush.x())));
    const qreal hanging = words.value(QStringLiteral("hanging")).x() - flush.x();
    // The hanging paragraph's first line starts at the same 72 points as the indented one.
    QVERIFY2(qAbs(hanging - 72) < 3, qPrintable(QString::number(hanging)));
    // The distance between two plain lines; whatever "spaced" lies beyond that is the space above
    // it, again about 72 points.
    const qreal lineStep = indented.y() - flush.y();
    QVERIFY2(qAbs(spaced.y() - indented.y() - lineStep - 72) < 3, qPrintable(QString::number(spaced.y() - indented.y() - lineStep)));
    // The document on screen keeps its own lengths.
    QCOMPARE(document->findBlockByNumber(1).blockFormat().leftMargin(), 96.0);
}

void TestRtfViewer::pdfOnAFullDiskKeepsTheOldFile()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this computer has a printer; the PDF path is for computers without one");
    FullDisk disk(m_dir.filePath(QStringLiteral("full-pdf")));
    const QString path = disk.folder() + QStringLiteral("/reading.pdf");
    writeFile(path, "%PDF-1.4 the old printout");
    // Filled with no room given, so the new PDF cannot be written at all.
    disk.fill();

    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("The Star: hope."));
    // The file dialog itself asks before it lets an existing file be chosen;
    // its accept is queued so that the script is free to answer that question.
    auto chooseExisting = [path](QWidget *modal) {
        // The dialog is found by its type and filled in by its field's object name.
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
    // Yes in the no-printer question, the file chosen, Yes in the dialog's own overwrite question,
    // then Ok on the error.
    ModalScript script({press(QMessageBox::Yes), chooseExisting, press(QMessageBox::Yes), press(QMessageBox::Ok)});
    viewer->print();
    const QStringList transcript = script.transcript();
    QCOMPARE(transcript.size(), 4);
    QCOMPARE(transcript.mid(0, 2), QStringList({kPdfQuestion, kPdfDialog}));
    QVERIFY2(transcript.at(2).contains(QStringLiteral("already exists")), qPrintable(transcript.at(2)));
    QCOMPARE(transcript.at(3), QStringLiteral("errorMessage: The PDF file \u201c%1\u201d could not be written: the disk is full.")
                                   .arg(QDir::toNativeSeparators(path)));
    // The failed write leaves the old printout's bytes in place.
    QCOMPARE(readFile(path), QByteArray("%PDF-1.4 the old printout"));
}

void TestRtfViewer::printGoesThroughThePrintDialog_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("chosen"); // "Selection" chosen in the dialog
    QTest::newRow("whole document") << false << false;
    QTest::newRow("a selection: offered, but all pages unless chosen") << true << false;
    QTest::newRow("the selection, chosen in the dialog") << true << true;
}

void TestRtfViewer::printGoesThroughThePrintDialog()
{
    QFETCH(bool, selection);
    QFETCH(bool, chosen);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The dialog offers a PDF file as one of its printers; that one is chosen here.
    RtfViewer::assumePrinterForTesting(true);
    // assumePrinterForTesting(true), set just before, makes print show the print dialog even on a
    // computer without a printer.
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("Celtic Cross (13.12.2025)\nThe Magician: skill and will.\nThe Tower: sudden change."));
    if (selection) {
        QTextCursor cursor(viewer->box()->document());
        // The selection is the last line, "The Tower" to its end.
        cursor.setPosition(rawText(viewer->box()->document()).indexOf(QStringLiteral("The Tower")));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        viewer->box()->setTextCursor(cursor);
    }
    const QString path = m_dir.filePath(QStringLiteral("dialog-%1-%2.pdf").arg(int(selection)).arg(int(chosen)));
    QFile::remove(path);
    bool offeredSelection = false;
    bool startsOnAllPages = false;
    ModalScript script({[&](QWidget *modal) {
                            auto *dialog = qobject_cast<QPrintDialog *>(modal);
                            QVERIFY(dialog);
                            // Read as the dialog opens: offering "selection" must follow from a
                            // selection, and the range must still start at all pages.
                            offeredSelection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
                            startsOnAllPages = dialog->printRange() == QAbstractPrintDialog::AllPages;
                            // The dialog's output file field, found by its object name; the PDF
                            // goes to path.
                            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
                            QVERIFY(file);
                            file->setText(path);
                            if (chosen) {
                                auto *choice = dialog->findChild<QRadioButton *>(QStringLiteral("printSelection"));
                                QVERIFY(choice && choice->isEnabled());
                                choice->click();
                            }
                            // Accepted directly; a message afterwards tells where the file was
                            // written.
                            dialog->accept();
                        },
                        press(QMessageBox::Ok)});
    viewer->print();
    // Reset right after print, before any check, so a failing check does not leave the assumed
    // printer on for the following tests.
    RtfViewer::assumePrinterForTesting(false);
    QCOMPARE(offeredSelection, selection);
    QVERIFY(startsOnAllPages);
    QCOMPARE(script.transcript(),
             QStringList({QStringLiteral("printDialog: "),
                          QStringLiteral("printedMessage: The tarot-document has been written to \u201c%1\u201d.")
                              .arg(QDir::toNativeSeparators(path))}));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("The Tower: sudden change.")), qPrintable(text));
    // The first lines are printed only when the selection alone was not chosen.
    QCOMPARE(text.contains(QStringLiteral("The Magician")), !chosen);
}

void TestRtfViewer::saveOffersTheCurrentFile()
{
    const QString journal = m_documents + QStringLiteral("/Tarot-Journal.rtf");
    // Removed so the first save offers this name and asks nothing about overwriting.
    QFile::remove(journal);
    RtfViewer *viewer = freshViewer();
    typeInto(viewer, QStringLiteral("first reading"));

    // Save is Enter: the name field holds the file's name.
    QStringList offered;
    auto acceptAsOffered = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        offered << QDir(dialog->directory()).filePath(name->text());
        QTest::keyClick(name, Qt::Key_Return);
    };
    {
        // The first save offers the documents folder's journal name, and Return takes it.
        ModalScript script({acceptAsOffered, press(QMessageBox::Ok)});
        QVERIFY(viewer->save());
        QCOMPARE(script.transcript(), QStringList({kRtfDialog, kSaved}));
    }
    QCOMPARE(offered, QStringList{journal});
    QCOMPARE(viewer->currentFile(), journal);
    QCOMPARE(textOfRtfFile(journal), QStringLiteral("\nfirst reading"));

    // Saved again: the same file is offered, and the question whether to
    // overwrite it takes Enter for Yes.
    typeInto(viewer, QStringLiteral(", second"));
    {
        ModalScript script({acceptAsOffered, [](QWidget *modal) {
                                auto *box = qobject_cast<QMessageBox *>(modal);
                                QVERIFY(box);
                                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
                                box->defaultButton()->click();
                            },
                            press(QMessageBox::Ok)});
        QVERIFY(viewer->save());
        QCOMPARE(script.transcript(), QStringList({kRtfDialog, kOverwrite, kSaved}));
    }
    // The second save offered the same file again, the one just saved.
    QCOMPARE(offered, QStringList({journal, journal}));
    QCOMPARE(textOfRtfFile(journal), QStringLiteral("\nfirst reading, second"));

    // A file opened is the one the next save offers.
    const QString other = m_dir.filePath(QStringLiteral("other.rtf"));
    writeFile(other, "{\\rtf1 other journal}");
    // loadFile makes the loaded file current without a dialog.
    QVERIFY(viewer->loadFile(other));
    typeInto(viewer, QStringLiteral("!"));
    // No to the overwrite question: save returns false, yet the name offered is recorded first.
    ModalScript script({acceptAsOffered, press(QMessageBox::No)});
    QVERIFY(!viewer->save());
    QCOMPARE(offered.last(), other);
}

void TestRtfViewer::titleShowsTheFileAndUnsavedChanges()
{
    RtfViewer *viewer = freshViewer();
    QVERIFY(!viewer->isWindowModified());
    typeInto(viewer, QStringLiteral("x"));
    QVERIFY(viewer->isWindowModified());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Tarot-Viewer[*]"));

    const QString path = m_dir.filePath(QStringLiteral("titled.rtf"));
    // saveFile writes straight to the path, with no dialog, and the title then names the file.
    QVERIFY(viewer->saveFile(path));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("titled.rtf[*] - Tarot-Viewer"));
    QVERIFY(!viewer->isWindowModified());
    typeInto(viewer, QStringLiteral("y"));
    QVERIFY(viewer->isWindowModified());
    // Undoing back to the saved text takes the mark away again.
    viewer->box()->undo();
    // Undo back to the saved text clears the document's modified flag, and the window's mark
    // follows it.
    QVERIFY(!viewer->isWindowModified());

    // An opened file gives its name; a reading exported into it marks it.
    const QString opened = m_dir.filePath(QStringLiteral("opened.rtf"));
    writeFile(opened, "{\\rtf1 journal}");
    // Loading a file gives the title its name and starts with no mark.
    QVERIFY(viewer->loadFile(opened));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("opened.rtf[*] - Tarot-Viewer"));
    QVERIFY(!viewer->isWindowModified());
    typeInto(viewer, QStringLiteral("z"));
    QVERIFY(viewer->isWindowModified());
}

void TestRtfViewer::findSelectsEachMatchInTurn()
{
    RtfViewer *viewer = freshViewer();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    typeInto(viewer, QStringLiteral("The Tower: change.\nthe tower again\nEnd."));
    const QString text = rawText(viewer->box()->document());
    // From the start, the first match is the first one after the caret.
    viewer->box()->moveCursor(QTextCursor::Start);

    // Ctrl+F shows the bar and puts the focus in its field.
    QTest::keyClick(viewer->box(), Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = viewer->findBar();
    QVERIFY(bar->isVisible());
    auto *field = bar->findChild<QLineEdit *>(QStringLiteral("findText"));
    QVERIFY(field->hasFocus());
    // Searching as letters are typed: once "tower" is complete, "Tower" is selected, since the
    // search ignores case.
    QTest::keyClicks(field, QStringLiteral("tower"));

    auto selected = [&] {
        const QTextCursor cursor = viewer->box()->textCursor();
        return std::pair(cursor.selectionStart(), cursor.selectedText());
    };
    // "Tower" is found first in the first line; the lowercase "tower" only in the second.
    const int first = int(text.indexOf(QStringLiteral("Tower")));
    const int second = int(text.indexOf(QStringLiteral("tower")));
    QCOMPARE(selected(), std::pair(first, QStringLiteral("Tower")));
    // The match is marked so it shows while the focus is in the find field.
    QCOMPARE(viewer->box()->extraSelections().size(), 1);
    QCOMPARE(viewer->box()->extraSelections().first().cursor.selectionStart(), first);

    // F3 goes to the next match; from the last one it wraps round to the first.
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(selected(), std::pair(second, QStringLiteral("tower")));
    QTest::keyClick(field, Qt::Key_F3); // round the end to the first again
    QCOMPARE(selected(), std::pair(first, QStringLiteral("Tower")));
    // Shift+F3 goes backwards, round the start to the last match.
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier); // backwards, round the start
    QCOMPARE(selected(), std::pair(second, QStringLiteral("tower")));

    // "towers" is not found: the message says so, the last selection stays, and the mark is
    // removed.
    QTest::keyClicks(field, QStringLiteral("s"));
    QCOMPARE(bar->message(), QStringLiteral("Not found"));
    QCOMPARE(selected(), std::pair(second, QStringLiteral("tower")));
    QVERIFY(viewer->box()->extraSelections().isEmpty());

    // Escape hides the bar and gives the focus back to the document.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(viewer->box()->hasFocus());
    // F3 from the document goes on with the last text.
    QTest::keyClick(field, Qt::Key_Backspace);
    bar->setText(QStringLiteral("again"));
    // F3 in the document searches for the bar's text, now "again".
    QTest::keyClick(viewer->box(), Qt::Key_F3);
    QCOMPARE(selected().second, QStringLiteral("again"));
}

void TestRtfViewer::failedSearchLeavesCaretAndSelection_data()
{
    // The caret or selection before the search, as [anchor, position] in
    // "The Tower: next change.\nthe tower again\nEnd.", and what is done in the find bar.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed"); // typed into the field letter by letter
    QTest::addColumn<QString>("next");  // then put into the field and looked for with F3
    // "The Tower: next change." has "x" in "next", so the first letter of "xyzzy" is found before
    // "xy" fails.
    QTest::newRow("typed, its first letter found, then nothing") << 3 << 3 << QStringLiteral("xyzzy") << QString();
    // "tower" is found before the trailing "s" makes "towers" fail.
    QTest::newRow("typed, a word found, then nothing") << 0 << 0 << QStringLiteral("towers") << QString();
    // Caret at 26, inside the second line; "q" is not in the text at all.
    QTest::newRow("typed, nothing from the first letter") << 26 << 26 << QStringLiteral("qqq") << QString();
    // 4 to 9 selects "Tower" before the search.
    QTest::newRow("a selection before the typing") << 4 << 9 << QStringLiteral("towers") << QString();
    // 9 to 4 is the same word selected backwards; "T" is found, "Tx" is not.
    QTest::newRow("a backward selection before the typing") << 9 << 4 << QStringLiteral("Tx") << QString();
    // An empty "typed" makes the test put "xyzzy" into the field at once and search with F3.
    QTest::newRow("F3 without a match") << 4 << 9 << QString() << QStringLiteral("xyzzy");
}

void TestRtfViewer::failedSearchLeavesCaretAndSelection()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, next);
    RtfViewer *viewer = freshViewer();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTextDocument *document = viewer->box()->document();
    // Reading replaces the document, so the positions in the rows refer to this text.
    QVERIFY(RtfReader::read("{\\rtf1 The Tower: next change.\\par the tower again\\par End.}", document).balanced);
    QTextCursor before(document);
    before.setPosition(anchor);
    before.setPosition(position, QTextCursor::KeepAnchor);
    viewer->box()->setTextCursor(before);

    QTest::keyClick(viewer->box(), Qt::Key_F, Qt::ControlModifier);
    auto *field = viewer->findBar()->findChild<QLineEdit *>(QStringLiteral("findText"));
    QVERIFY(field->hasFocus());
    if (!typed.isEmpty()) {
        QTest::keyClicks(field, typed);
    } else {
        field->setText(next);
        QTest::keyClick(field, Qt::Key_F3);
    }
    QCOMPARE(viewer->findBar()->message(), QStringLiteral("Not found"));
    const QTextCursor after = viewer->box()->textCursor();
    // Anchor and position both come back, so a backward selection stays backward too.
    QCOMPARE(std::pair(after.anchor(), after.position()), std::pair(anchor, position));
    // No mark is left after a failed search.
    QVERIFY(viewer->box()->extraSelections().isEmpty());
}

void TestRtfViewer::findThenPrintPrintsTheWholeDocument_data()
{
    QTest::addColumn<bool>("printer");
    QTest::newRow("through the print dialog") << true;
    QTest::newRow("to a PDF file, without a printer") << false;
}

void TestRtfViewer::findThenPrintPrintsTheWholeDocument()
{
    QFETCH(bool, printer);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    if (!printer && !QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this computer has a printer; the PDF path is for computers without one");
    // true shows the print dialog; false takes the path for a computer without a printer.
    RtfViewer::assumePrinterForTesting(printer);
    RtfViewer *viewer = freshViewer();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    typeInto(viewer, QStringLiteral("Celtic Cross (13.12.2025)\nThe Magician: skill and will.\nThe Tower: the next step."));

    // Ctrl+F, "xyzzy" typed (its "x" is in the text, the rest is not), Print.
    QTest::keyClick(viewer->box(), Qt::Key_F, Qt::ControlModifier);
    // The "x" is matched in "next", then "xy" fails; the failed search must leave no selection
    // behind.
    QTest::keyClicks(viewer->findBar()->findChild<QLineEdit *>(QStringLiteral("findText")), QStringLiteral("xyzzy"));
    // No selection left, so the print must take the whole document.
    QVERIFY(!viewer->box()->textCursor().hasSelection());

    const QString path = m_dir.filePath(printer ? QStringLiteral("after-find-dialog.pdf") : QStringLiteral("after-find.pdf"));
    QFile::remove(path);
    QStringList transcript;
    if (printer) {
        ModalScript script({[&](QWidget *modal) {
                                auto *dialog = qobject_cast<QPrintDialog *>(modal);
                                QVERIFY(dialog);
                                dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
                                dialog->accept();
                            },
                            press(QMessageBox::Ok)});
        viewer->print();
        transcript = script.transcript();
    } else {
        ModalScript script({press(QMessageBox::Yes), chooseFile(path)});
        viewer->print();
        transcript = script.transcript();
    }
    RtfViewer::assumePrinterForTesting(false);
    // Two modals in either path: dialog and message, or question and file dialog.
    QCOMPARE(transcript.size(), 2);
    const QString text = pdfText(path);
    // All three lines must be in the printout.
    for (const QString &line : {QStringLiteral("Celtic Cross (13.12.2025)"), QStringLiteral("The Magician: skill and will."),
                                QStringLiteral("The Tower: the next step.")})
        QVERIFY2(text.contains(line), qPrintable(text));
}

void TestRtfViewer::zoomScalesTextAndPictures_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("percent");
    // Percent after the keys: one step up gives 110, two down 80, and no further than 300 up or 50
    // down.
    QTest::newRow("Ctrl++ once") << QStringLiteral("+") << 110;
    QTest::newRow("Ctrl+= as Ctrl++ without Shift") << QStringLiteral("=") << 110;
    QTest::newRow("Ctrl++ six times") << QStringLiteral("++++++") << 250;
    QTest::newRow("no further than the largest step") << QStringLiteral("++++++++++++") << 300;
    QTest::newRow("Ctrl+- twice") << QStringLiteral("--") << 80;
    QTest::newRow("no smaller than the smallest step") << QStringLiteral("--------") << 50;
    // "+++0": three steps up, then Ctrl+0 back to 100.
    QTest::newRow("Ctrl+0 back to the own size") << QStringLiteral("+++0") << 100;
    // "w" is a wheel step up, "W" one down; two up come to 125, one down to 90.
    QTest::newRow("Ctrl and the wheel up twice") << QStringLiteral("ww") << 125;
    QTest::newRow("Ctrl and the wheel down") << QStringLiteral("W") << 90;
}

void TestRtfViewer::zoomScalesTextAndPictures()
{
    QFETCH(QString, keys);
    QFETCH(int, percent);
    RtfViewer *viewer = freshViewer();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    typeInto(viewer, QStringLiteral("The Star "));
    QTextCursor cursor = viewer->box()->textCursor();
    cursor.insertImage(DocumentPictures::add(viewer->box()->document(),
                                             DocumentPictures::encode(makeCard(70, 123, Qt::darkRed)), QSizeF(101, 177)));
    viewer->box()->setTextCursor(cursor);
    QTextDocument *document = viewer->box()->document();
    // Kept so that zoom can be shown to change nothing that is saved.
    const QByteArray saved = RtfWriter::toRtf(document);
    auto lineHeight = [&] {
        const QTextBlock block = document->lastBlock();
        // blockBoundingRect lays the block out, so its layout's lines are ready to be read.
        document->documentLayout()->blockBoundingRect(block); // lays the block out
        return block.layout()->lineAt(0).height();
    };
    auto textWidth = [&] {
        const QTextBlock block = document->lastBlock();
        document->documentLayout()->blockBoundingRect(block);
        // The x at cursor position 8, the end of "The Star", gives the width of the text alone.
        return block.layout()->lineAt(0).cursorToX(8); // "The Star" without the picture
    };
    // The picture is taller than the text, so the line's height is the picture's.
    const qreal height = lineHeight(); // the picture makes the line
    const qreal width = textWidth();

    for (const QChar key : keys) {
        QWidget *target = viewer->box()->viewport();
        if (key == u'w' || key == u'W') {
            const QPoint centre = target->rect().center();
            // 120 is one wheel notch; with Ctrl held, the box's viewport takes it as zoom.
            QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, key == u'w' ? 120 : -120),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            continue;
        }
        // Any other character here stands for Ctrl+0.
        const Qt::Key code = key == u'+' ? Qt::Key_Plus : key == u'=' ? Qt::Key_Equal : key == u'-' ? Qt::Key_Minus : Qt::Key_0;
        QTest::keyClick(viewer->box(), code, Qt::ControlModifier);
    }
    QCOMPARE(viewer->zoomPercent(), percent);
    const qreal factor = percent / 100.0;
    // The line height must follow the factor within 3%, the text width within 10%.
    QVERIFY2(qAbs(lineHeight() / (height * factor) - 1) < 0.03, qPrintable(QString::number(lineHeight() / height)));
    QVERIFY2(qAbs(textWidth() / (width * factor) - 1) < 0.1, qPrintable(QString::number(textWidth() / width)));
    // The zoom only shows: the document saves as before.
    QCOMPARE(RtfWriter::toRtf(document), saved);
    // If the viewer counts unsaved changes, the document's own flag is set, so the zoom does not
    // add a change mark of its own.
    QVERIFY(!viewer->hasUnsavedChanges() || document->isModified());
}

// Builds the application and runs every test slot of the class.
QTEST_MAIN(TestRtfViewer)
#include "tst_rtfviewer.moc"

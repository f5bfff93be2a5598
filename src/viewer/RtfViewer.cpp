#include "RtfViewer.h"

#include "AtomicFileWriter.h"
#include "FileReader.h"
#include "FindBar.h"
#include "Forms.h"
#include "PictureRenderer.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "ViewerLog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcViewer, "mirelune.viewer")

namespace {

QPointer<RtfViewer> s_viewer; // the one loaded viewer

const QString kCaption = QStringLiteral("Tarot-Viewer");
const QString kRtfFilter = QStringLiteral("RichText-Dateien (*.rtf)");
const QString kPdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");
bool s_assumePrinter = false;
// The sizes Zoom In and Zoom Out step through, in percent.
constexpr std::array kZoomSteps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
// How many journals "Open Recent" offers.
constexpr int kRecentJournals = 8;
// Larger files are no journal the viewer could have written.
constexpr qint64 kMaxFileSize = qint64(2) << 30;

// The layout values of the load step, in twips: the space around the text
// and the distance of the tab stops.
constexpr int kDocumentMarginTwips = 500;
constexpr int kTabStopTwips = 1000;
// The resolution the text layout takes for the screen.
constexpr int kScreenDpi = 96;

// The text layout scales fonts, pictures, tables, line heights and the space
// above and below a paragraph to the device it lays out for, but takes a
// paragraph's left and right indents as that device's own pixels. A printer
// has many more of them to the inch than the screen, so a printed indent would
// all but vanish; the copy that is printed has them scaled.
void scaleHorizontalIndents(QTextDocument *document, qreal factor)
{
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.rightMargin() == 0 && format.textIndent() == 0)
            continue;
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

bool looksBinary(QByteArrayView head)
{
    return head.first(qMin<qsizetype>(head.size(), 4096)).contains('\0');
}

QString recentKey()
{
    return QString::fromLatin1(SettingsStore::RecentJournals);
}

// What an opened file held that the document does not show, in a sentence
// for the status line; empty when the file was read whole.
QString readingNote(const RtfReader::Result &result)
{
    QStringList notes;
    if (!result.balanced)
        notes << RtfViewer::tr("This file seems to be incomplete or damaged; the viewer shows what it could read.");
    if (result.picturesSkipped == 1)
        notes << RtfViewer::tr("1 picture is in a format the viewer cannot show; it is left out, also when you save.");
    else if (result.picturesSkipped > 1)
        notes << RtfViewer::tr("%1 pictures are in a format the viewer cannot show; they are left out, also when you save.")
                     .arg(result.picturesSkipped);
    return notes.join(u' ');
}

} // namespace

RtfViewer *RtfViewer::loaded()
{
    return s_viewer.data();
}

RtfViewer *RtfViewer::instance()
{
    if (!s_viewer) {
        s_viewer = new RtfViewer;
        s_viewer->reopenJournal();
    }
    return s_viewer.data();
}

RtfViewer *RtfViewer::showViewer()
{
    RtfViewer *viewer = instance();
    if (viewer->isMinimized())
        viewer->showNormal();
    else
        viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

bool RtfViewer::openFileInViewer(const QString &path)
{
    // The file asked for replaces the journal the viewer would reopen.
    if (!s_viewer)
        s_viewer = new RtfViewer;
    RtfViewer *viewer = showViewer();
    QString error;
    if (viewer->loadFile(path, &error)) {
        viewer->rememberJournal(path);
        return true;
    }
    viewer->showError(error);
    return false;
}

QStringList RtfViewer::recentJournals()
{
    QStringList paths = SettingsStore().read(recentKey()).split(u'\n', Qt::SkipEmptyParts);
    paths.removeDuplicates();
    return paths.mid(0, kRecentJournals);
}

void RtfViewer::rememberJournal(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.contains(u'\n'))
        return; // one line a journal in the settings
    QStringList paths = recentJournals();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    SettingsStore settings;
    if (!settings.write(recentKey(), paths.mid(0, kRecentJournals).join(u'\n')))
        qCInfo(lcViewer) << "the recent journals could not be stored:" << settings.errorString();
}

void RtfViewer::reopenJournal()
{
    const QStringList recent = recentJournals();
    if (recent.isEmpty())
        return;
    const QString path = recent.constFirst();
    QString error;
    if (!loadFile(path, &error)) {
        // The viewer opens all the same, often hidden under an export: the
        // status line says why it is empty, and Save never offers that name.
        showStatus(error);
        return;
    }
    // A journal grows at its end: that is where the caret waits.
    m_box->moveCursor(QTextCursor::End);
}

RtfViewer::RtfViewer(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("rtfViewer"));
    setWindowTitle(kCaption);
    setAccessibleName(QStringLiteral("Tarot-Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_box = new QTextEdit(this);
    m_box->setObjectName(QStringLiteral("Box1"));
    m_box->setAccessibleName(QStringLiteral("Journal"));
    m_box->document()->setDefaultFont(Twips::font(QStringLiteral("Arial"), 12));
    setCentralWidget(m_box);

    // The four commands stand in the menu bar itself; find and zoom, which
    // come with shortcuts every editor has, have menus of their own before "Exit".
    m_open = addCommand(menuBar(), tr("Open"), "mnuOtvor", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    m_recentMenu = addMenu(tr("Open &Recent"), "mnuRecent");
    connect(m_recentMenu, &QMenu::aboutToShow, this, &RtfViewer::fillRecentMenu);
    m_save = addCommand(menuBar(), tr("Save"), "mnuSpeich", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    m_print = addCommand(menuBar(), tr("Print"), "mnuPrint", {QKeySequence(Qt::CTRL | Qt::Key_P)});
    QMenu *edit = addMenu(tr("&Edit"), "mnuEdit");
    QMenu *view = addMenu(tr("&View"), "mnuZoom");
    m_close = addCommand(menuBar(), tr("Exit"), "mnuClose", {QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(m_open, &QAction::triggered, this, &RtfViewer::open);
    connect(m_save, &QAction::triggered, this, &RtfViewer::save);
    connect(m_print, &QAction::triggered, this, &RtfViewer::print);
    connect(m_close, &QAction::triggered, this, &QWidget::close);

    connect(addCommand(edit, tr("Find..."), "mnuFind", {QKeySequence(Qt::CTRL | Qt::Key_F)}),
            &QAction::triggered, this, &RtfViewer::find);
    connect(addCommand(edit, tr("Find Next"), "mnuFindNext", {QKeySequence(Qt::Key_F3)}),
            &QAction::triggered, this, &RtfViewer::findNext);
    connect(addCommand(edit, tr("Find Previous"), "mnuFindPrevious", {QKeySequence(Qt::SHIFT | Qt::Key_F3)}),
            &QAction::triggered, this, &RtfViewer::findPrevious);
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    connect(addCommand(view, tr("Zoom In"), "mnuZoomIn",
                       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            &QAction::triggered, this, &RtfViewer::zoomIn);
    connect(addCommand(view, tr("Zoom Out"), "mnuZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            &QAction::triggered, this, &RtfViewer::zoomOut);
    connect(addCommand(view, tr("Actual Size"), "mnuZoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}),
            &QAction::triggered, this, &RtfViewer::zoomReset);

    m_findBar = new FindBar(m_box, this);
    addToolBar(Qt::BottomToolBarArea, m_findBar);

    // The status line tells what could not be read of an opened file, once
    // and without a box to click away.
    statusBar()->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar());
    m_status->setObjectName(QStringLiteral("statusMessage"));
    m_status->setAccessibleName(tr("Status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(m_status, 1);
    m_box->viewport()->installEventFilter(this);

    setFixedSize(Twips::size(8955, 7875));

    // Load step: the two layout values, then one line break at the caret.
    QTextDocument *document = m_box->document();
    document->setDocumentMargin(Twips::toPixels(kDocumentMarginTwips));
    m_box->setTabStopDistance(Twips::toPixels(kTabStopTwips));
    QTextCursor caret = m_box->textCursor();
    caret.insertText(QStringLiteral("\r\n"));
    m_box->setTextCursor(caret);
    document->setModified(false);
    adoptDocument();
    setCurrentFile(QString());
}

QMenu *RtfViewer::addMenu(const QString &title, const char *name)
{
    auto *menu = new QMenu(title, this);
    menu->setObjectName(QString::fromLatin1(name));
    menuBar()->addMenu(menu);
    return menu;
}

QAction *RtfViewer::addCommand(QWidget *menu, const QString &text, const char *name, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // Reachable while the focus is in the find bar too.
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    return action;
}

void RtfViewer::setCurrentFile(const QString &path)
{
    m_currentFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // "[*]" is where the window shows its mark for unsaved changes.
    if (m_currentFile.isEmpty())
        setWindowTitle(kCaption + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(m_currentFile).fileName() + QStringLiteral("[*] - ") + kCaption);
    setWindowFilePath(m_currentFile);
    setWindowModified(hasUnsavedChanges());
}

void RtfViewer::showStatus(const QString &text)
{
    m_status->setText(text);
}

QString RtfViewer::statusText() const
{
    return m_status->text();
}

void RtfViewer::fillRecentMenu()
{
    m_recentMenu->clear();
    int number = 0;
    for (const QString &path : recentJournals()) {
        if (!QFileInfo(path).isFile())
            continue;
        ++number;
        // "&1 journal.rtf": the number is the access key, the folder in the tooltip.
        QAction *action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(number));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    m_recentMenu->setToolTipsVisible(true);
    if (number == 0)
        m_recentMenu->addAction(tr("No journals opened or saved yet"))->setEnabled(false);
}

void RtfViewer::openRecent(const QString &path)
{
    if (!settleChanges())
        return;
    QString error;
    if (!loadFile(path, &error)) {
        showError(error);
        return;
    }
    rememberJournal(path);
}

bool RtfViewer::settleChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (askAboutChanges()) {
    case Pending::Cancel:
        return false;
    case Pending::Save:
        return save();
    case Pending::Discard:
        break;
    }
    return true;
}

void RtfViewer::adoptDocument()
{
    QTextDocument *document = m_box->document();
    PictureRenderer::install(document);
    connect(document, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    setWindowModified(document->isModified());
    document->documentLayout()->setPaintDevice(m_zoomDevice.get());
}

QString RtfViewer::suggestedFileName() const
{
    if (!m_currentFile.isEmpty())
        return m_currentFile;
    // A new journal is never offered the name of a file that is there: Enter
    // and Yes to "Overwrite?" must not replace another journal.
    const QDir folder(dialogFolder());
    QString name = folder.filePath(QStringLiteral("Tarot-Journal.rtf"));
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = folder.filePath(QStringLiteral("Tarot-Journal-%1.rtf").arg(n));
    return name;
}

RtfViewer::~RtfViewer() = default;

bool RtfViewer::hasUnsavedChanges() const
{
    return m_box->document()->isModified();
}

QString RtfViewer::dialogFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

bool RtfViewer::loadFile(const QString &path, QString *errorText)
{
    auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = tr("The file \u201c%1\u201d could not be opened: %2").arg(QDir::toNativeSeparators(path), reason);
        qCInfo(lcViewer) << "open failed" << path << reason;
        return false;
    };
    // Only a regular file is read (a named pipe would block, a device never
    // end), and never more than a tarot-document may hold.
    FileReader file(path, kMaxFileSize);
    auto readFailure = [&file] {
        return file.problem() == FileReader::Problem::TooLarge ? tr("the file is too large for a tarot-document.")
                                                               : file.reason() + u'.';
    };
    if (!file.open())
        return fail(readFailure());

    QByteArray content;
    QByteArrayView input;
    RtfReader::Progress progress;
    if (uchar *mapped = file.map()) {
        input = QByteArrayView(reinterpret_cast<const char *>(mapped), file.size());
        // A journal's pictures make the file large; the pages the reader has
        // passed are let go, so they never add up to the whole file in memory.
        // (Should the reader look back, the pages come again from the file.)
        progress = [mapped, released = qsizetype(0)](qsizetype consumed) mutable {
            static const qsizetype page = sysconf(_SC_PAGESIZE);
            const qsizetype end = consumed / page * page;
            if (end > released) {
                madvise(mapped + released, size_t(end - released), MADV_DONTNEED);
                released = end;
            }
        };
    } else {
        content = file.readAll();
        if (file.problem() != FileReader::Problem::None)
            return fail(readFailure());
        input = content;
    }
    if (!input.first(qMin<qsizetype>(input.size(), 1024)).contains("{\\rtf") && looksBinary(input))
        return fail(tr("it is not a rich-text document."));

    // Read into a document of its own and then put it in the box: the box lays
    // out what it shows at once and the rest in the background, where a read
    // into the shown document would lay out every line before returning.
    // The reader cannot fail from here on, so the old document's pictures
    // are let go first and never share memory with the new ones.
    QTextDocument *previous = m_box->document();
    const bool ownPrevious = previous->parent() == m_box; // else the box owns it
    auto *document = new QTextDocument(m_box);
    document->setDefaultFont(previous->defaultFont());
    document->setDocumentMargin(previous->documentMargin());
    document->setDefaultTextOption(previous->defaultTextOption());
    previous->clear();
    const RtfReader::Result result = RtfReader::read(input, document, progress);
    m_box->setDocument(document); // deletes the box's first document, which it owns
    if (ownPrevious)
        delete previous;
    if (!result.balanced)
        qCInfo(lcViewer) << "unbalanced groups in" << path;
    if (result.picturesSkipped)
        qCInfo(lcViewer) << result.picturesSkipped << "pictures in formats that cannot be shown in" << path;
    showStatus(readingNote(result));
    m_box->moveCursor(QTextCursor::Start);
    m_lastFolder = QFileInfo(path).absolutePath();
    adoptDocument();
    setCurrentFile(path);
    return true;
}

bool RtfViewer::saveFile(const QString &path, QString *errorText)
{
    auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = tr("The tarot-document could not be saved as \u201c%1\u201d: %2").arg(QDir::toNativeSeparators(path), reason);
        qCInfo(lcViewer) << "save failed" << path << reason;
        return false;
    };
    // The old file stays untouched until the new one is complete and on the disk.
    AtomicFileWriter file(path);
    if (!file.open() || !RtfWriter::write(m_box->document(), &file) || !file.commit()) {
        const QString reason = file.failureReason();
        return fail((reason.isEmpty() ? tr("it could not be written") : reason) + u'.');
    }
    m_box->document()->setModified(false);
    m_lastFolder = QFileInfo(path).absolutePath();
    setCurrentFile(path);
    return true;
}

void RtfViewer::open()
{
    if (!settleChanges())
        return;
    QFileDialog dialog(this, tr("Open"), dialogFolder(), kRtfFilter);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    if (!loadFile(path, &error)) {
        showError(error);
        return;
    }
    rememberJournal(path);
}

bool RtfViewer::save()
{
    // The dialog offers the current file, so saving it again is Enter.
    const QString suggested = suggestedFileName();
    QFileDialog dialog(this, tr("Save"), QFileInfo(suggested).absolutePath(), kRtfFilter);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the viewer asks in its own words
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path)) {
        QMessageBox ask(QMessageBox::Question, kCaption,
                        tr("There is a file with the same name. Overwrite?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("overwriteQuestion"));
        // Saving the journal over its own file is the usual case; over
        // another file, No is the safe default.
        const bool ownFile = QFileInfo(path).absoluteFilePath() == m_currentFile;
        ask.setDefaultButton(ownFile ? QMessageBox::Yes : QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes)
            return false;
    }
    QString error;
    if (!saveFile(path, &error)) {
        showError(error);
        return false;
    }
    rememberJournal(path);
    QMessageBox done(QMessageBox::Warning, kCaption, tr("This tarot-document has been saved!"),
                     QMessageBox::Ok, this);
    done.setObjectName(QStringLiteral("savedMessage"));
    done.exec();
    return true;
}

bool RtfViewer::documentHasContent() const
{
    // Pictures stand in the text as object characters, so they count.
    const QString text = m_box->document()->toPlainText();
    for (const QChar ch : text) {
        if (!ch.isSpace())
            return true;
    }
    return false;
}

void RtfViewer::printTo(QPagedPaintDevice *printer, bool selectionOnly)
{
    // A copy keeps the pictures' data; it is cut down to the selection and
    // given the printer's lengths, and the document on screen stays as it is.
    std::unique_ptr<QTextDocument> copy(m_box->document()->clone());
    const QTextCursor cursor = m_box->textCursor();
    if (selectionOnly && cursor.hasSelection()) {
        QTextCursor cut(copy.get());
        cut.setPosition(cursor.selectionEnd());
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(cursor.selectionStart(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    scaleHorizontalIndents(copy.get(), printer->logicalDpiY() / qreal(kScreenDpi));
    // The printed copy's pictures are decoded at their printed size.
    PictureRenderer::install(copy.get());
    copy->print(printer);
}

void RtfViewer::assumePrinterForTesting(bool assume)
{
    s_assumePrinter = assume;
}

void RtfViewer::print()
{
    if (!documentHasContent())
        return;
    if (s_assumePrinter || !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty())
        printWithDialog();
    else
        printToPdfFile();
}

void RtfViewer::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_currentFile.isEmpty() ? kCaption : QFileInfo(m_currentFile).fileName());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setWindowTitle(tr("Print the tarot-document"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                                                       | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    // The selection is offered, but the dialog starts on all pages: a
    // selection left over from editing or finding is rarely what is meant.
    if (m_box->textCursor().hasSelection())
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool selectionOnly = dialog.printRange() == QAbstractPrintDialog::Selection;
    const QString file = printer.outputFileName();
    if (!file.isEmpty())
        QFile::remove(file); // a stale file must not pass for the new one
    printTo(&printer, selectionOnly);

    QString note;
    if (!file.isEmpty()) {
        if (QFileInfo(file).size() <= 0) {
            showError(tr("The file \u201c%1\u201d could not be written.").arg(QDir::toNativeSeparators(file)));
            return;
        }
        m_lastFolder = QFileInfo(file).absolutePath();
        note = tr("The tarot-document has been written to \u201c%1\u201d.").arg(QDir::toNativeSeparators(file));
    } else if (printer.printerState() == QPrinter::Error) {
        showError(tr("The printer \u201c%1\u201d did not take the tarot-document.").arg(printer.printerName()));
        return;
    } else {
        note = tr("The tarot-document has gone to the printer \u201c%1\u201d.").arg(printer.printerName());
    }
    QMessageBox done(QMessageBox::Information, kCaption, note, QMessageBox::Ok, this);
    done.setObjectName(QStringLiteral("printedMessage"));
    done.exec();
}

void RtfViewer::printToPdfFile()
{
    QMessageBox ask(QMessageBox::Question, kCaption,
                    tr("There is no printer on this computer. Do you want to write the tarot-document to a PDF file instead?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName(QStringLiteral("pdfQuestion"));
    // As in the print dialog, the selection alone only when the user asks for it.
    QCheckBox *selectionOnly = nullptr;
    if (m_box->textCursor().hasSelection()) {
        selectionOnly = new QCheckBox(tr("Only the selected text"), &ask);
        selectionOnly->setObjectName(QStringLiteral("selectionOnly"));
        ask.setCheckBox(selectionOnly);
    }
    if (ask.exec() != QMessageBox::Yes)
        return;
    const bool onlySelection = selectionOnly && selectionOnly->isChecked();
    QFileDialog dialog(this, tr("Print to PDF file"), dialogFolder(), kPdfFilter);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_lastFolder = QFileInfo(path).absolutePath();

    // The PDF goes through the same careful writing as a journal: an old file
    // of that name stays until the new one is complete.
    AtomicFileWriter file(path);
    bool written = file.open();
    if (written) {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPrinter(QPrinter::HighResolution).pageLayout()); // the printer's usual page
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Mirelune"));
        printTo(&pdf, onlySelection);
    }
    written = written && file.commit();
    if (!written) {
        const QString reason = file.failureReason();
        showError(tr("The PDF file \u201c%1\u201d could not be written: %2.")
                      .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? tr("it could not be made") : reason));
    }
}

void RtfViewer::find()
{
    m_findBar->activate();
}

void RtfViewer::findNext()
{
    m_findBar->findNext();
}

void RtfViewer::findPrevious()
{
    m_findBar->findPrevious();
}

void RtfViewer::setZoomPercent(int percent)
{
    percent = qBound(kZoomSteps.front(), percent, kZoomSteps.back());
    if (percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    // The document is laid out as for a device of a higher or lower
    // resolution: text and pictures grow alike, and nothing in the document
    // itself changes, so saving and printing are not touched by the zoom.
    if (percent == 100) {
        m_zoomDevice.reset();
    } else {
        auto device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        const double dotsPerMetre = 96.0 * percent / 100.0 / 0.0254;
        device->setDotsPerMeterX(qRound(dotsPerMetre));
        device->setDotsPerMeterY(qRound(dotsPerMetre));
        m_zoomDevice = std::move(device);
    }
    m_box->document()->documentLayout()->setPaintDevice(m_zoomDevice.get());
    m_box->document()->markContentsDirty(0, m_box->document()->characterCount());
    m_box->ensureCursorVisible();
}

void RtfViewer::zoomIn()
{
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoomPercent);
    if (next != kZoomSteps.end())
        setZoomPercent(*next);
}

void RtfViewer::zoomOut()
{
    const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoomPercent);
    if (next != kZoomSteps.begin())
        setZoomPercent(*(next - 1));
}

void RtfViewer::zoomReset()
{
    setZoomPercent(100);
}

bool RtfViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl and the wheel zoom the whole document, pictures too, not only the
    // text without a size of its own.
    if (watched == m_box->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            m_wheelSteps += wheel->angleDelta().y();
            while (m_wheelSteps >= QWheelEvent::DefaultDeltasPerStep) {
                m_wheelSteps -= QWheelEvent::DefaultDeltasPerStep;
                zoomIn();
            }
            while (m_wheelSteps <= -QWheelEvent::DefaultDeltasPerStep) {
                m_wheelSteps += QWheelEvent::DefaultDeltasPerStep;
                zoomOut();
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

RtfViewer::Pending RtfViewer::askAboutChanges()
{
    // The user should see the document the question is about.
    if (!isVisible() || isMinimized())
        showNormal();
    QMessageBox ask(QMessageBox::Question, kCaption,
                    tr("The tarot-document has changes that have not been saved. Do you want to save them?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("changesQuestion"));
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    switch (ask.exec()) {
    case QMessageBox::Save:
        return Pending::Save;
    case QMessageBox::Discard:
        return Pending::Discard;
    default:
        return Pending::Cancel;
    }
}

void RtfViewer::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, kCaption, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("errorMessage"));
    box.exec();
}

void RtfViewer::closeEvent(QCloseEvent *event)
{
    if (!settleChanges()) {
        event->ignore();
        return;
    }
    // "Exit" empties the document; the window then deletes itself. The
    // user's clipboard is left as it is.
    m_box->document()->clear();
    if (s_viewer == this)
        s_viewer = nullptr;
    event->accept();
}

void RtfViewer::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        Forms::centreOnScreen(this);
    }
}

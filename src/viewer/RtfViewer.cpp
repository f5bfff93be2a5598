#include "RtfViewer.h"

#include "AtomicFileWriter.h"
#include "Forms.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Twips.h"
#include "ViewerLog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

#include <sys/mman.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcViewer, "mirelune.viewer")

namespace {

QPointer<RtfViewer> s_viewer; // the one loaded viewer

const QString kCaption = QStringLiteral("Tarot-Viewer");
const QString kRtfFilter = QStringLiteral("RichText-Dateien (*.rtf)");
const QString kPdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");
// Larger files are no journal the viewer could have written.
constexpr qint64 kMaxFileSize = qint64(2) << 30;

// The layout values of the load step, in twips: the space around the text
// and the distance of the tab stops.
constexpr int kDocumentMarginTwips = 500;
constexpr int kTabStopTwips = 1000;

bool looksBinary(QByteArrayView head)
{
    return head.first(qMin<qsizetype>(head.size(), 4096)).contains('\0');
}

} // namespace

RtfViewer *RtfViewer::loaded()
{
    return s_viewer.data();
}

RtfViewer *RtfViewer::instance()
{
    if (!s_viewer)
        s_viewer = new RtfViewer;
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
    RtfViewer *viewer = showViewer();
    QString error;
    if (viewer->loadFile(path, &error))
        return true;
    viewer->showError(error);
    return false;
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

    auto addCommand = [this](const QString &text, const char *name, QKeyCombination key) {
        QAction *action = menuBar()->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        return action;
    };
    m_open = addCommand(QStringLiteral("Open"), "mnuOtvor", Qt::CTRL | Qt::Key_O);
    m_save = addCommand(QStringLiteral("Save"), "mnuSpeich", Qt::CTRL | Qt::Key_S);
    m_print = addCommand(QStringLiteral("Print"), "mnuPrint", Qt::CTRL | Qt::Key_P);
    m_close = addCommand(QStringLiteral("Exit"), "mnuClose", Qt::CTRL | Qt::Key_W);
    connect(m_open, &QAction::triggered, this, &RtfViewer::open);
    connect(m_save, &QAction::triggered, this, &RtfViewer::save);
    connect(m_print, &QAction::triggered, this, &RtfViewer::print);
    connect(m_close, &QAction::triggered, this, &QWidget::close);

    setFixedSize(Twips::size(8955, 7875));

    // Load step: the two layout values, then one line break at the caret.
    QTextDocument *document = m_box->document();
    document->setDocumentMargin(Twips::toPixels(kDocumentMarginTwips));
    m_box->setTabStopDistance(Twips::toPixels(kTabStopTwips));
    QTextCursor caret = m_box->textCursor();
    caret.insertText(QStringLiteral("\r\n"));
    m_box->setTextCursor(caret);
    document->setModified(false);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxFileSize)
        return fail(tr("the file is too large for a tarot-document."));

    QByteArray content;
    QByteArrayView input;
    RtfReader::Progress progress;
    if (uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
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
        if (file.error() != QFileDevice::NoError)
            return fail(file.errorString());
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
    m_box->moveCursor(QTextCursor::Start);
    m_lastFolder = QFileInfo(path).absolutePath();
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
    return true;
}

void RtfViewer::open()
{
    if (hasUnsavedChanges()) {
        switch (askAboutChanges()) {
        case Pending::Cancel:
            return;
        case Pending::Save:
            if (!save())
                return;
            break;
        case Pending::Discard:
            break;
        }
    }
    QFileDialog dialog(this, tr("Open"), dialogFolder(), kRtfFilter);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!loadFile(dialog.selectedFiles().constFirst(), &error))
        showError(error);
}

bool RtfViewer::save()
{
    QFileDialog dialog(this, tr("Save"), dialogFolder(), kRtfFilter);
    dialog.setObjectName(QStringLiteral("dlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the viewer asks in its own words
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path)) {
        QMessageBox ask(QMessageBox::Question, kCaption,
                        tr("There is a file with the same name. Overwrite?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("overwriteQuestion"));
        if (ask.exec() != QMessageBox::Yes)
            return false;
    }
    QString error;
    if (!saveFile(path, &error)) {
        showError(error);
        return false;
    }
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

void RtfViewer::printTo(QPagedPaintDevice *printer)
{
    const QTextCursor cursor = m_box->textCursor();
    if (!cursor.hasSelection()) {
        m_box->document()->print(printer);
        return;
    }
    // A copy keeps the pictures' data; cut it down to the selection.
    std::unique_ptr<QTextDocument> part(m_box->document()->clone());
    QTextCursor cut(part.get());
    cut.setPosition(cursor.selectionEnd());
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(0);
    cut.setPosition(cursor.selectionStart(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    part->print(printer);
}

void RtfViewer::print()
{
    if (!documentHasContent())
        return;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!defaultPrinter.isNull()) {
        QPrinter printer(defaultPrinter, QPrinter::HighResolution);
        printTo(&printer);
        return;
    }

    QMessageBox ask(QMessageBox::Question, kCaption,
                    tr("There is no printer on this computer. Do you want to write the tarot-document to a PDF file instead?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName(QStringLiteral("pdfQuestion"));
    if (ask.exec() != QMessageBox::Yes)
        return;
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
        printTo(&pdf);
    }
    written = written && file.commit();
    if (!written) {
        const QString reason = file.failureReason();
        showError(tr("The PDF file \u201c%1\u201d could not be written: %2.")
                      .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? tr("it could not be made") : reason));
    }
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
    if (hasUnsavedChanges()) {
        switch (askAboutChanges()) {
        case Pending::Cancel:
            event->ignore();
            return;
        case Pending::Save:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case Pending::Discard:
            break;
        }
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

#pragma once

#include <QMainWindow>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FindBar;
class QAction;
class QPagedPaintDevice;
class QMenu;
class QImage;
class QLabel;
class QPrinter;
class QTextEdit;

/**
 * The Tarot-Viewer `rtfViewer`: a small rich-text editor that collects the
 * readings the program exports into it (see ViewerExport), with the menu
 * commands "Open" `mnuOtvor`, "Save" `mnuSpeich`, "Print" `mnuPrint` and
 * "Exit" `mnuClose`. Its document lives in the edit box `Box1` while the
 * window is loaded; files are RTF.
 *
 * Like any editor, it knows the file it shows: the title gives its name and
 * a mark while there are unsaved changes, and Save offers that file again.
 * The journal is one document that grows: the viewer reopens the file it
 * last opened or saved (the caret at its end), and "Open Recent" offers the
 * ones before. A new journal is never offered the name of an existing file.
 * The status line says what of an opened file could not be shown.
 * A find bar (Ctrl+F, F3, Shift+F3) and a zoom (Ctrl++, Ctrl+-, Ctrl+0,
 * Ctrl and the wheel) that only changes how the document is shown.
 *
 * There is at most one viewer. It deletes itself when it closes. Closing it
 * ("Exit", Ctrl+W, the close box, or the program's exit path through
 * Forms::UnloadAllForms) asks Save / Discard / Cancel while the document holds
 * changes that were not saved; Cancel, or a Save that does not complete, keeps
 * the window open and close() returns false, so Forms::unload() reports that
 * the window stayed.
 */
class RtfViewer : public QMainWindow
{
    Q_OBJECT

public:
    /// The loaded viewer, or nullptr when it is not loaded.
    static RtfViewer *loaded();

    /// The viewer, loading it hidden first when it is not loaded (its load
    /// step runs: layout values and one line break at the caret), then
    /// reopening the journal last opened or saved, if there is one.
    static RtfViewer *instance();

    /// Shows the viewer (the main window's menu "Tarot-Viewer"), loading it first when needed.
    static RtfViewer *showViewer();

    /// Loads and shows the viewer with the file's document in it, as
    /// `mirelune FILE.rtf` does. A file that cannot be read is reported in a
    /// message box and leaves the viewer with an empty document; returns false then.
    static bool openFileInViewer(const QString &path);

    /// The edit box `Box1` that holds the document.
    QTextEdit *box() const { return m_box; }

    /// Replaces the document with the RTF file's content. On failure the
    /// document stays as it was and errorText says why in plain words.
    bool loadFile(const QString &path, QString *errorText = nullptr);

    /// Saves the document as RTF through a temporary file that replaces the
    /// target only when it is complete. On failure errorText says why.
    bool saveFile(const QString &path, QString *errorText = nullptr);

    /// True while the document holds changes that have not been saved.
    bool hasUnsavedChanges() const;

    /// The folder the file dialogs start in: the last folder used in this
    /// run, else the user's documents folder, else the home folder.
    QString dialogFolder() const;

    /// The file the document was last opened from or saved to; empty for a
    /// journal that has never been saved.
    QString currentFile() const { return m_currentFile; }

    /// The name the save dialog offers: the current file, or for a new
    /// journal "Tarot-Journal.rtf" in dialogFolder() ("Tarot-Journal-2.rtf"
    /// and so on when that file exists).
    QString suggestedFileName() const;

    /// The journals last opened or saved through the viewer's commands, the
    /// latest first (a setting, kept across runs).
    static QStringList recentJournals();

    /// The status line's text: what could not be read of the opened file, or
    /// why the last journal could not be reopened; empty otherwise.
    QString statusText() const;

    /// The size the document is shown at, in percent (100 is its own size).
    int zoomPercent() const { return m_zoomPercent; }
    void setZoomPercent(int percent);

    /// The find bar under the document.
    FindBar *findBar() const { return m_findBar; }

    /// For tests on computers without a printer: Print behaves as if the
    /// computer had one and shows the print dialog.
    static void assumePrinterForTesting(bool assume);

public Q_SLOTS:
    /// "Open": asks about unsaved changes, then the open dialog; replaces the document.
    void open();
    /// "Save": the save dialog, the overwrite question, the written file, the message. Returns true when saved.
    bool save();
    /// "Print": nothing for an empty document; otherwise the print dialog
    /// (printer, pages, copies, selection, a PDF file), the document or the
    /// selection to the chosen printer, and a note that it went there. When
    /// the computer has no printer, a PDF file instead if the user agrees.
    void print();
    /// "Find": the find bar with the focus in its field.
    void find();
    void findNext();
    void findPrevious();
    void zoomIn();
    void zoomOut();
    void zoomReset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    explicit RtfViewer(QWidget *parent = nullptr);
    ~RtfViewer() override;

    enum class Pending { Save, Discard, Cancel };
    Pending askAboutChanges();
    bool settleChanges(); // asks about unsaved changes; false when the user keeps them
    void reopenJournal();
    void rememberJournal(const QString &path);
    void fillRecentMenu();
    void openRecent(const QString &path);
    void showStatus(const QString &text);
    bool documentHasContent() const;
    void printTo(QPagedPaintDevice *printer, bool selectionOnly);
    void printWithDialog();
    void printToPdfFile();
    void showError(const QString &text);
    void setCurrentFile(const QString &path);
    void adoptDocument();
    QMenu *addMenu(const QString &title, const char *name);
    QAction *addCommand(QWidget *menu, const QString &text, const char *name, const QList<QKeySequence> &keys);

    QTextEdit *m_box = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
    QAction *m_close = nullptr;
    QMenu *m_recentMenu = nullptr;
    QLabel *m_status = nullptr;
    FindBar *m_findBar = nullptr;
    std::unique_ptr<QImage> m_zoomDevice; // lays the document out at the zoomed resolution
    int m_zoomPercent = 100;
    int m_wheelSteps = 0; // wheel turns not yet taken, in eighths of a degree
    QString m_currentFile;
    QString m_lastFolder;
    bool m_centred = false;
};

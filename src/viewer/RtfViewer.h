#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QPagedPaintDevice;
class QTextEdit;

/**
 * The Tarot-Viewer `rtfViewer`: a small rich-text editor that collects the
 * readings the program exports into it (see ViewerExport), with the menu
 * commands "Open" `mnuOtvor`, "Save" `mnuSpeich`, "Print" `mnuPrint` and
 * "Exit" `mnuClose`. Its document lives in the edit box `Box1` while the
 * window is loaded; files are RTF.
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
    /// step runs: layout values and one line break at the caret).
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

public Q_SLOTS:
    /// "Open": asks about unsaved changes, then the open dialog; replaces the document.
    void open();
    /// "Save": the save dialog, the overwrite question, the written file, the message. Returns true when saved.
    bool save();
    /// "Print": nothing for an empty document; otherwise the selection or the
    /// whole document to the default printer, or to a PDF file when the
    /// computer has no printer and the user agrees.
    void print();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    explicit RtfViewer(QWidget *parent = nullptr);
    ~RtfViewer() override;

    enum class Pending { Save, Discard, Cancel };
    Pending askAboutChanges();
    bool documentHasContent() const;
    void printTo(QPagedPaintDevice *printer);
    void showError(const QString &text);

    QTextEdit *m_box = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
    QAction *m_close = nullptr;
    QString m_lastFolder;
    bool m_centred = false;
};

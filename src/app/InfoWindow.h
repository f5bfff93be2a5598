#pragma once

#include "ProgramInfo.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The about and help window "info": one borderless window that shows one of
// four texts (ProgramInfo::Page): "About Tarot" and "About the Programm"
// (rows 80 and 82 of the table "stichworter"), the about text with the
// credits, or the help text of the background music. The two picture
// buttons open the product's and the author's web page in the user's
// browser. Not modal: opening it again through another entry changes what it
// shows in place; "Exit" unloads it.
class InfoWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the window (loading it first when it is not open) with `page`.
    static InfoWindow *showPage(ProgramInfo::Page page);

    // "Version number": a message box with "Mirelune, 3.1.1".
    static QString versionText();
    static void showVersion(QWidget *parent = nullptr);

    static const QUrl &productPage();
    static const QUrl &authorPage();
    static QString helpText();
    static QString aboutText();

    explicit InfoWindow(QWidget *parent = nullptr);

    void setPage(ProgramInfo::Page page);
    ProgramInfo::Page page() const { return m_page; }

private:
    // Opens `url` in the desktop's browser; says so in plain words when
    // there is none to open it.
    void openWebPage(const QUrl &url);

    ProgramInfo::Page m_page = ProgramInfo::Page::Help;
    QLabel *m_panel = nullptr;          // Label1
    QTextEdit *m_about = nullptr;       // Text1
    QPlainTextEdit *m_help = nullptr;   // Text3
    QPlainTextEdit *m_keyword = nullptr; // Text2, a row of "stichworter"
    QPushButton *m_mail = nullptr;      // Command2
    QPushButton *m_web = nullptr;       // Command3
    QPushButton *m_exit = nullptr;      // Command1
};

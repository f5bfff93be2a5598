#pragma once

#include "CardPicture.h"
#include "KeywordNotes.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

// The tarot school "lernen", a child window of the main window: the 78 cards
// one by one with their names and keywords, to which the user adds notes of
// their own. The window has its own read-write connection to the user's
// working copy of the card database; the rest of the program keeps reading
// through the shared read-only one and sees each saved note at once.
//
// The editing cycle: a change of the text enables "Save"; "Save" stores it
// and disables itself; before the window leaves a card or closes with a
// change not stored it asks "You did not save the text changes! Save now?"
// (Yes stores, No drops the change); after each move "Save" is disabled.
class KeywordBrowser : public QWidget
{
    Q_OBJECT
public:
    // Shows the window in the main window at 1000,500 twips (loading it
    // first); an open one comes to the front.
    static KeywordBrowser *showBrowser();
    static KeywordBrowser *loaded();

    ~KeywordBrowser() override;

    int cardNumber() const { return m_notes.cardNumber(); }
    // Whether the text holds a change that is neither stored nor dropped.
    bool hasUnsavedChange() const { return m_changed; }
    QPlainTextEdit *textBox() const { return m_text; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *pictureLabel() const { return m_image; }
    QString picturePath() const { return m_picture.path; }
    QPushButton *button(const char *name) const;
    QAction *menuItem(const char *name) const;

    // The buttons' actions.
    void nextCard();
    void previousCard();
    void firstCard();
    void lastCard();
    bool save();
    void addToViewer();
    void showGallery();
    void explainOwnText();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    KeywordBrowser();
    bool openConnection();
    void moveTo(KeywordNotes::Move move);
    // Before the row is left or the window closes: asks about a change not
    // stored. False when the user's text could not be stored, so the move
    // must not go ahead.
    bool validate();
    void fillFromRow();
    void showPicture();
    QString editedText() const;

    KeywordNotes m_notes;
    CardPicture m_picture;
    QMenuBar *m_menuBar = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_name = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_allCards = nullptr;
    bool m_changed = false;
    bool m_filling = false;
    bool m_closed = false;
    bool m_pictureWarningShown = false;
};

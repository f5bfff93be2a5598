#pragma once

#include "Reading.h"
#include "ReadingExport.h"
#include "ReadingPage.h"
#include "ReadingWindow.h"

#include <QList>

class CardImageView;
class QLabel;
class QTextEdit;
class StepTimer;

// The reading window of a game, built from its description: the card
// pictures in their frames, the titles, the text boxes (or the one joined
// text), and the buttons "Save", "Back", "Whole reading" and, where the game
// has one, "Quintessence". A click on a card or its text (or Enter on it)
// shows that card large with its whole text (ReadingPage). It is made hidden
// by the game's laying table with its reading already drawn; 55 ms later
// ("Timer1"), or at the latest when it is first shown, the texts are put
// into the boxes.
class SpreadWindow : public ReadingWindow
{
    Q_OBJECT
public:
    explicit SpreadWindow(Reading reading, QWidget *parent = nullptr);

    const Reading &reading() const { return m_reading; }
    const ReadingSpec &spec() const { return m_reading.spec(); }

    // The text box of position k, or nullptr where the game has none.
    QTextEdit *textBox(int k) const;
    CardImageView *picture(int k) const;

    // Position k as the reading pages show it: the text as its box holds it.
    ShownPosition shownPosition(int k);

    void save();
    void back();
    void showQuintessence();
    void showCard(int k);
    void showWholeReading();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeAt(QWidget *widget, const ReadingSpec::Rect &place);
    void fillTexts();
    void fillJoinedText();
    ReadingExport::Content exportContent() const;

    Reading m_reading;
    QList<CardImageView *> m_pictures;
    QList<QTextEdit *> m_boxes;
    QTextEdit *m_joined = nullptr;
    StepTimer *m_timer = nullptr;
};

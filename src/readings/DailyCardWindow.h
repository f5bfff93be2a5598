#pragma once

#include "ReadingWindow.h"

#include <QImage>

class CardImageView;
class LayingTable;
class QLabel;
class QTextEdit;
class QTimer;

// The reading of the game "Daily Card" ("deutTag"): one card, drawn at
// random, upright or upside down, with one text about it. The orientation
// picks the text table: 1 "tag1" and 2 "tag2" upright, 3 "tag3" reversed.
// The card is drawn without looking at or setting the flags of gCardUsed.
class DailyCardWindow : public ReadingWindow
{
    Q_OBJECT
public:
    // The load step: draws orientation and card, prepares the picture and
    // gives it to `table`'s slot Imag(1) (when a table is given), and opens
    // the text. The window stays hidden until the table hands over.
    explicit DailyCardWindow(LayingTable *table = nullptr, QWidget *parent = nullptr);

    int cardNumber() const { return m_cardNumber; }
    int orientation() const { return m_orientation; }
    bool isReversed() const { return m_orientation == 3; }
    // The text table the orientation chose: "tag1", "tag2" or "tag3".
    QString textTable() const;
    // The card picture as displayed (turned for orientation 3).
    QImage displayedPicture() const { return m_surface; }

    // "Save": writes the date header, the card and its text into the Tarot-Viewer.
    void save();
    // "Back": closes the game's windows and returns to the start page.
    void back();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void positionText();

    int m_cardNumber = 0;
    int m_orientation = 0;
    QImage m_surface;             // im1(1): the picture with its turning
    CardImageView *m_image = nullptr;
    QTextEdit *m_box = nullptr;
    QLabel *m_pictureNote = nullptr;
    QTimer *m_timer = nullptr;    // Timer1: positions the text once, 55 ms after the load step
};

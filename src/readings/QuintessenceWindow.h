#pragma once

#include "Quintessence.h"
#include "ScaledLayout.h"

#include <QWidget>

class CardImageView;
class QTextEdit;

// The quintessence card window "slika": the card a reading adds up to, with
// the text of its number from the game's quintessence table. One text panel
// per game lies in the same place; a request shows the panel of its game.
// "Save" writes the card and the panel's text into the Tarot-Viewer; "Exit"
// or a click on the picture closes the window. It is drawn at the scale of
// the readings on its screen, so that it matches the reading it belongs to.
class QuintessenceWindow : public QWidget
{
    Q_OBJECT
public:
    // The one window, loaded when it is not open, filled for game with
    // number q (row q of the game's table) and card `card`'s picture, shown
    // and raised. Asking again while it is open refills it.
    static QuintessenceWindow *showFor(QuintessenceGame game, int q, int card);
    static QuintessenceWindow *loaded();

    // Per game: its panel ("richtextbox3") and quintessence table ("quintzig").
    static QString panelName(QuintessenceGame game);
    static QString tableName(QuintessenceGame game);

    int number() const { return m_number; }
    int card() const { return m_card; }
    QImage picture() const;
    // The first visible panel in the order of the games' panels, or nullptr.
    QTextEdit *visiblePanel() const;

    void save();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QuintessenceWindow();
    void fill(QuintessenceGame game, int q, int card);

    void place(QWidget *widget, int left, int top, int width, int height);

    ScaledLayout m_layout;
    CardImageView *m_image = nullptr;
    QList<QTextEdit *> m_panels; // in the order of QuintessenceGame's panels
    int m_number = 0;
    int m_card = 0;
};

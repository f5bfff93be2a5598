#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class IntroPicture;
class MMControl;
class StepTimer;

// The intro "anima": cards 1 to 10 of the current deck appear one by one in
// an arc (Timer1, 200 ms a card), then give way to the logo (Timer2, 1 s
// later), and 1 s after that the main window takes over (Timer3). Its tune
// "orfen.mid" starts 300 ms after the intro loads (Timer4). A click or a key
// skips straight to the main window. The intro then only hides, so the tune
// plays on until a game start or the start page unloads the intro.
//
// The load step also guards the deck setting: when the deck folder does not
// yield its first eleven pictures, the user is told which picture could not
// be loaded, "Bilder" is cleared and the intro (and the rest of the program)
// goes on with the standard deck.
class Intro : public QWidget
{
    Q_OBJECT
public:
    // Loads the intro (the guard may ask the user to confirm a message
    // first), shows it and returns it. `mainWindow` is shown when it ends.
    static Intro *showIntro(QWidget *mainWindow);

    explicit Intro(QWidget *mainWindow, QWidget *parent = nullptr);

    int revealCounter() const { return m_revealCounter; }
    IntroPicture *cardImage(int k) const { return m_cards.at(k); }
    IntroPicture *cardFrame(int k) const { return m_frames.at(k); }
    IntroPicture *logo() const { return m_logo; }
    MMControl *music() const { return m_music; }
    StepTimer *timer(int number) const; // Timer1 to Timer4

    // Hides the intro and shows the main window, once; stops every timer.
    void handOver();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadDeckPictures();
    void revealNextCard();
    void showLogo();

    QPointer<QWidget> m_mainWindow;
    QList<IntroPicture *> m_cards;  // Image1(0) to Image1(10)
    QList<IntroPicture *> m_frames; // Shape1(0) to Shape1(10)
    IntroPicture *m_logo = nullptr; // Image2
    MMControl *m_music = nullptr;   // MMControl1
    StepTimer *m_timer1 = nullptr;
    StepTimer *m_timer2 = nullptr;
    StepTimer *m_timer3 = nullptr;
    StepTimer *m_timer4 = nullptr;
    int m_revealCounter = 0;
    bool m_handedOver = false;
};

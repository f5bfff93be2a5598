#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class StepTimer;

// The name prompt "eingabe" of the Relationship game: asks for the names of
// the first and the second person, then shuffles and opens the laying table
// "legBez". An empty name is asked for again; a name of blanks is taken as it
// is. Enter presses the visible "OK"; Escape leaves the game.
class NamePrompt : public QWidget
{
    Q_OBJECT
public:
    // Shows the prompt with its first question (loading it when needed).
    static NamePrompt *showPrompt();

    QString question() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NamePrompt();
    void takeFirstName();
    void takeSecondName();
    void openTable();

    QLabel *m_label = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_second = nullptr;
    StepTimer *m_timer = nullptr;
};

#pragma once

#include <QWidget>

class QLabel;
class StepTimer;

// The question prompt "einfF" of the Cross, inside the main window: "Ask
// your question and click here!". A click (or Enter or Space) shuffles and,
// a second later, opens the laying table "legkreuz" once.
class CrossPrompt : public QWidget
{
    Q_OBJECT
public:
    // Shows the prompt in the middle of the main window (loading it when needed).
    static CrossPrompt *showPrompt();

    QLabel *label() const { return m_label; }
    void ask();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CrossPrompt();
    void openTable();

    QLabel *m_label = nullptr;
    StepTimer *m_timer = nullptr;
    QPixmap m_sky;
    bool m_tableOpened = false;
};

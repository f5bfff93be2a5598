#pragma once

#include <QWidget>

class QLabel;
class StepTimer;

// The please-wait box "meld": a small borderless box above every window that
// shows one line of text and closes itself after 1.5 s (Timer1), or after 2 s
// when a caller stops Timer1 and starts Timer2 right after showing it.
class PleaseWaitBox : public QWidget
{
    Q_OBJECT
public:
    // Shows the box, loading it first when it is not open; an open box only
    // changes its text (and its timers, when the caller changes them).
    static PleaseWaitBox *showBox(const QString &text = QString());

    void setText(const QString &text);
    QString text() const;
    StepTimer *timer1() const { return m_timer1; }
    StepTimer *timer2() const { return m_timer2; }

    // Stop Timer1 and start Timer2: the box stays 2 s.
    void stayTwoSeconds();

private:
    explicit PleaseWaitBox(QWidget *parent = nullptr);

    QLabel *m_label = nullptr;
    StepTimer *m_timer1 = nullptr;
    StepTimer *m_timer2 = nullptr;
};

#pragma once

#include "Reading.h"

#include <QWidget>

class CardImageView;
class QTextEdit;
class StepTimer;

// The cross window "kreuz" of the Cross: a child window of the main window
// with the four cards in a cross (1 left, 2 right, 3 at the top, 4 at the
// bottom) and, hidden, the text of each card for its position, which the
// interpretation window "deutf" shows. It has no buttons of its own.
class CrossWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CrossWindow(Reading reading, QWidget *parent = nullptr);

    const Reading &reading() const { return m_reading; }
    // The text of position k (1 to 4), in place 55 ms after the load ("Timer1").
    QString positionText(int k);
    CardImageView *picture(int k) const { return m_pictures.value(k - 1); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillTexts();

    Reading m_reading;
    QList<CardImageView *> m_pictures;
    QList<QTextEdit *> m_boxes;
    StepTimer *m_timer = nullptr;
};

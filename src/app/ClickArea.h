#pragma once

#include <QAbstractButton>

// An invisible button over a word of the start page: a left click, or Enter
// or Space while it has the focus, starts the offer that the word names. The
// arrow keys move the focus between the words; the focused word shows a
// soft golden glow around it. A screen reader hears the word as a button,
// its tool tip as the description.
class ClickArea : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ClickArea(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#pragma once

#include <QLabel>

// An invisible label over a word of the start page; a left click on it starts
// the offer that the word names.
class ClickArea : public QLabel
{
    Q_OBJECT
public:
    explicit ClickArea(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

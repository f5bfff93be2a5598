#pragma once

#include "ReadingPage.h"

#include <QPointer>
#include <QWidget>

class CrossWindow;
class QLabel;
class QTextEdit;

// The interpretation window "deutf" of the Cross, beside the cross window:
// the four texts under the names of their positions, laid out as a cross,
// with "Save" (the reading into the Tarot-Viewer), "Go back" and "Whole
// reading". A click on a card of the cross or on a text (or Enter on it)
// shows that card large with its whole text.
class CrossInterpretation : public QWidget
{
    Q_OBJECT
public:
    explicit CrossInterpretation(CrossWindow *cross, QWidget *parent = nullptr);

    QTextEdit *textBox(int k) const;
    QString positionTitle(int k) const;

    ShownPosition shownPosition(int k) const;

    void save();
    void back();
    void showCard(int k);
    void showWholeReading();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<CrossWindow> m_cross; // the cross window may go first through the popup menu
    QList<QLabel *> m_titles;
    QList<QTextEdit *> m_boxes;
    bool m_shownOnce = false;
};

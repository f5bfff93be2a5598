#pragma once

#include <QTextEdit>

// A text box of a reading that shows whole lines only: the rows of its
// visible area are a whole number of text lines (what is left over becomes an
// even margin above and below), and it scrolls line by line, so that no line
// is ever cut through at the top or the bottom. A read-only box is opened
// by a click or by Enter (opened()); a box that takes typing is not.
// It expects lines of one height: plain text in one font, no block spacing.
class ReadingTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit ReadingTextBox(QWidget *parent = nullptr);

    // The height of one text line in the box's font, in pixels.
    int lineHeight() const;
    // How many whole lines the visible area shows.
    int visibleLines() const;

Q_SIGNALS:
    void opened();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int measureLineHeight() const;
    void fitLines();
    void snapToLine(int value);

    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_snapping = false;
    mutable int m_lineHeight = 0; // measured again when the font changes
};

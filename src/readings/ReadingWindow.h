#pragma once

#include "ScaledLayout.h"

#include <QPixmap>
#include <QWidget>

class QPushButton;
class QScreen;
class ReadingTextBox;

// What the full-screen reading windows share: a borderless window without a
// task-bar button that fills the usable area of its screen, on the night
// sky. Its controls are placed in twips as the windows define them on their
// 800 x 600 layout, and that layout is drawn at the size of the screen
// (ScaledLayout), centred, the sky filling the window all round.
class ReadingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReadingWindow(const QString &name, const QString &caption, QWidget *parent = nullptr, bool sky = true);

    // Covers the usable area of `screen` (the window's own screen at first).
    void fillScreen(QScreen *screen);
    const ScaledLayout &scaledLayout() const { return m_layout; }

    // The reading windows' gold buttons and pale text boxes.
    static QString buttonStyleSheet();
    static QString textBoxStyleSheet();

protected:
    // A button in the reading windows' font ("Tahoma" 9.75 bold).
    QPushButton *addButton(const char *name, const QString &text, int left, int top, int width, int height);
    // A read-only text box with a vertical scroll bar, centred text.
    ReadingTextBox *addTextBox(const char *name, int left, int top, int width, int height);
    // Puts a control at its place of the layout, in twips.
    void place(QWidget *widget, int left, int top, int width, int height);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ScaledLayout m_layout;
    QPixmap m_sky;
    bool m_hasSky = true;
};

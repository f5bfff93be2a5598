#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;
class QTextEdit;

// What the full-screen reading windows share: a borderless 800 x 600 window
// centred on the screen, without a task-bar button, on the night sky, with
// controls placed in twips as the windows define them.
class ReadingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReadingWindow(const QString &name, const QString &caption, QWidget *parent = nullptr, bool sky = true);

protected:
    // A button in the reading windows' font ("Tahoma" 9.75 bold).
    QPushButton *addButton(const char *name, const QString &text, int left, int top, int width, int height);
    // A read-only text box with a vertical scroll bar, centred text.
    QTextEdit *addTextBox(const char *name, int left, int top, int width, int height);

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPixmap m_sky;
};

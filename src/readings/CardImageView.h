#pragma once

#include <QImage>
#include <QWidget>

// An image control of a reading window ("Image1", "Imag"): shows a card
// picture stretched to its own size, scaled at the screen's pixel density so
// that it stays sharp on a high-DPI screen. Tab reaches it so that a screen
// reader says which card lies there; a click does not take the focus. A
// click, or Enter or Space while it has the focus, activates it.
class CardImageView : public QWidget
{
    Q_OBJECT
public:
    explicit CardImageView(QWidget *parent = nullptr);

    // The picture and what it shows in words ("Past: Queen of Swords,
    // reversed"), which becomes the accessible name; both change together.
    void setPicture(const QImage &picture, const QString &description);
    QImage picture() const { return m_picture; }
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QImage m_scaled; // m_picture at the widget's size in device pixels
    bool m_keyboardFocus = false; // the focus mark shows for a focus the keyboard brought
    bool m_pressed = false;       // the left button went down here
};

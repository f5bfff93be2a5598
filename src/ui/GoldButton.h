#pragma once

#include <QPushButton>

// A push button of the reading windows, gold by their style sheets. Enter
// presses it while it has the focus (as Space does), and a focus that the
// keyboard brought shows as a ring drawn inside its edge: bright against the night sky, dark against
// the gold, painted as vector lines so it stays sharp at any scale factor.
class GoldButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GoldButton(const QString &text, QWidget *parent = nullptr);

    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_keyboardFocus = false; // the ring shows for a focus the keyboard brought
};

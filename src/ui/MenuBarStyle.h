#pragma once

#include <QProxyStyle>

// The program's style: the desktop's own, except that a menu bar item chosen
// from the keyboard (Alt or F10, then the arrow keys) is highlighted as it is
// when its menu is open. Some styles mark it only while the menu is open, so
// keyboard users could not see where they were on the menu bar.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

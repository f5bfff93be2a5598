#pragma once

#include <QImage>
#include <QWidget>

// One of the intro's pictures: a card image ("Image1", stretched, with a thin
// border), the rounded frame behind a card ("Shape1", opaque) or the logo
// ("Image2", stretched). Pictures are scaled at the screen's pixel density,
// so they stay sharp on a high-DPI screen. Clicks go on to the intro window.
class IntroPicture : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Card, Frame, Logo };

    IntroPicture(Kind kind, QWidget *parent);

    Kind kind() const { return m_kind; }
    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Kind m_kind;
    QImage m_picture;
    QImage m_scaled; // m_picture at the widget's size in device pixels
};

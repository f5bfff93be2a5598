#pragma once

#include <QImage>
#include <QWidget>

// An image control of a reading window ("Image1", "Imag"): shows a card
// picture stretched to its own size, scaled at the screen's pixel density so
// that it stays sharp on a high-DPI screen.
class CardImageView : public QWidget
{
    Q_OBJECT
public:
    explicit CardImageView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_picture;
    QImage m_scaled; // m_picture at the widget's size in device pixels
};

#pragma once

#include <QList>
#include <QPainterPath>
#include <QWidget>

// "Image1" of the start page: the heading WHAT WOULD YOU LIKE TO DO? and the
// offers in yellow capitals, painted as vectors so that they stay sharp at any
// scale. Each word is centred on the click area that lies over it.
class StartLettering : public QWidget
{
    Q_OBJECT
public:
    explicit StartLettering(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The outlines of the heading and the offers, made once.
    const QList<QPainterPath> &wordPaths();
    QList<QPainterPath> m_paths;
};

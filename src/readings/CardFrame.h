#pragma once

#include <QWidget>

// The rounded gold frame behind a card picture of a reading window ("Shape1").
class CardFrame : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

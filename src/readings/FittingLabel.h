#pragma once

#include <QLabel>

// A title label that keeps any text inside its place: it wraps at word
// boundaries where it can and anywhere else where it must (a long name
// without blanks), and steps its font down until the text fits.
class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The point size the text is painted at (the label's font size when it fits).
    qreal fittedPointSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fittedFont() const;
};

#pragma once

#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QWidget>

// "Image1" of the start page: the heading WHAT WOULD YOU LIKE TO DO? and the
// offers in yellow capitals, drawn from vectors at the screen's pixel ratio so
// that they stay sharp at any scale. Each word is centred on the click area
// that lies over it.
//
// At its usual size the start page shows the words drawn into its prepared
// picture of the sky (StartPage); this widget then paints nothing of its own
// and stands for the words to a screen reader. Over a larger page it paints
// the words itself.
class StartLettering : public QWidget
{
    Q_OBJECT
public:
    explicit StartLettering(QWidget *parent = nullptr);

    // Paints the words with `p` set up in this widget's coordinates.
    void paintWords(QPainter &p);
    // Whether the page's prepared picture shows the words, so that this widget need not.
    bool isDrawnIntoPage() const;

    // The font family the words are drawn in on this computer.
    static QString fontFamily();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The outlines of the heading and the offers, made once.
    const QList<QPainterPath> &wordPaths();

    QList<QPainterPath> m_paths;
    QPixmap m_picture; // the words alone, drawn once for a larger page
};

#pragma once

#include <QList>
#include <QPainterPath>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class StepTimer;

// "Image1" of the start page: the heading WHAT WOULD YOU LIKE TO DO? and the
// offers in yellow capitals, drawn from vectors at the screen's pixel ratio so
// that they stay sharp at any scale. Each word is centred on the click area
// that lies over it.
class StartLettering : public QWidget
{
    Q_OBJECT
public:
    explicit StartLettering(QWidget *parent = nullptr);

    // Draws the lettering once into a picture at the given pixel ratio, which
    // every paint then shows; again only when the size or the ratio changes.
    // Called before the window shows, so the first paint finds it ready. The
    // picture is kept between starts (LetteringCache), so a later start only
    // reads it.
    void prepare(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The outlines of the heading and the offers, made once.
    const QList<QPainterPath> &wordPaths();
    QImage draw(QSize pixels, qreal devicePixelRatio);
    static QString fontFamily();
    // A kept picture drawn with another font than this computer now gives is drawn again.
    void checkKeptFont();

    QList<QPainterPath> m_paths;
    QPixmap m_picture;
    QString m_cacheKey;
    QString m_keptFont; // the font of a kept picture not yet checked
    StepTimer *m_fontCheck = nullptr; // after a paint with a kept picture
};

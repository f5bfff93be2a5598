#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ClickArea;
class StartLettering;
class StepTimer;

// The start page "Picture1": the night sky with the painted offers
// ("Image1") and an invisible click area ("Label1" ... "Label9") over each
// painted word.
//
// At its usual size the page shows one prepared picture: the sky with the
// words drawn into it at the screen's pixel ratio. It is drawn once and kept
// between starts (PictureCache), so that a later start maps it from the cache
// and shows it without decoding the sky, loading the font or drawing a word.
class StartPage : public QWidget
{
    Q_OBJECT
public:
    // The offers of the start page, each with the click area lying over its word.
    enum class Offer { Cross, CelticCross, Relationship, GypsyOracle, DailyCard, TarotSchool, DecidingMatch, Exit };

    struct OfferArea
    {
        Offer offer;
        const char *labelName;
        int left, top, width, height; // twips, within the start page
        const char *word;
        const char *toolTip;          // nullptr: none
    };
    static const QList<OfferArea> &offerAreas();

    explicit StartPage(QWidget *parent = nullptr);

    // The sky behind the words on a page larger than the prepared picture.
    void setBackground(const QPixmap &picture);
    ClickArea *clickArea(Offer offer) const;

    // Makes the prepared picture for the pixel ratio ready: the kept one, or
    // drawn (and kept). Called before the window shows, so that the first
    // paint finds it ready; again only when the ratio changes.
    void prepare(qreal devicePixelRatio);
    // Whether the page now shows the prepared picture.
    bool showsPreparedPicture() const;

    // Where the prepared picture is kept.
    static QString keptPictureFile();

Q_SIGNALS:
    void offerClicked(StartPage::Offer offer);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString preparedKey(qreal devicePixelRatio) const;
    // Draws the sky and the words into a new prepared picture and keeps it.
    void drawPrepared(qreal devicePixelRatio);
    // A kept picture drawn with another font than this computer now gives is drawn again.
    void checkKeptFont();
    void paintSky(QPainter &p);

    StartLettering *m_lettering = nullptr;
    QImage m_prepared;
    bool m_preparedIsKept = false; // mapped from the kept file
    bool m_releaseQueued = false;
    bool m_cursorsQueued = false; // the offers' pointer is set after the first paint
    QString m_keptFont; // the font of a kept picture not yet checked
    StepTimer *m_fontCheck = nullptr; // after a paint with a kept picture
    QPixmap m_background;
    QPixmap m_scaledBackground; // for a page larger than the sky
    QList<ClickArea *> m_areas;
};

#pragma once

#include <QPixmap>
#include <QWidget>

class ClickArea;

// The start page "Picture1": the night sky with the painted offers
// ("Image1") and an invisible click area ("Label1" ... "Label9") over each
// painted word.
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

    void setBackground(const QPixmap &picture);
    ClickArea *clickArea(Offer offer) const;

Q_SIGNALS:
    void offerClicked(StartPage::Offer offer);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    QPixmap m_scaledBackground; // for a page larger than the sky
    QList<ClickArea *> m_areas;
};

#pragma once

#include "ThumbnailLoader.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTextEdit;

// The gallery "alleBilder": all 78 cards at once on a teal screen, 6 rows of
// 13. Pressing a card shows its keyword text, read through the program's
// read-only connection, in a box next to the card. Text typed into that box
// is never stored (the user is told so as they type). The program's popup
// menu is the way out.
//
// The window shows at once; its thumbnails are decoded at their display size
// in the background and appear as they come.
class CardGallery : public QWidget
{
    Q_OBJECT
public:
    // Shows the gallery (loading it first); an open gallery comes to the
    // front without reloading.
    static CardGallery *showGallery();
    static CardGallery *loaded();

    ~CardGallery() override;

    QLabel *thumbnail(int index) const { return m_thumbnails.value(index); }
    QTextEdit *keywordBox() const { return m_box; }
    QLabel *typingHint() const { return m_typingHint; }
    // The card whose keywords the box shows (1 at opening).
    int shownCard() const { return m_shownCard; }
    // Whether every thumbnail holds its picture (or its stand-in face).
    bool thumbnailsComplete() const { return m_thumbnailsIn == int(m_thumbnails.size()); }
    // Waits for the background decoding and puts every picture in place.
    void finishThumbnails();

    // What a mouse press on thumbnail `index` (0 to 77) does: the box moves
    // next to the card and shows its keywords.
    void pressThumbnail(int index);

Q_SIGNALS:
    void thumbnailsLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CardGallery();
    void startThumbnails();
    void showKeywords(int cardNumber);
    void placeThumbnail(const ThumbnailLoader::Thumbnail &thumbnail);
    void placeTypingHint();
    void openPopup(const QPoint &globalPos);
    void moveFocus(int fromIndex, int columns, int rows);
    QSize thumbnailPixels() const;

    QList<QLabel *> m_thumbnails;
    QTextEdit *m_box = nullptr;
    QLabel *m_typingHint = nullptr;
    QLabel *m_pictureWarning = nullptr;
    ThumbnailLoader *m_loader = nullptr;
    int m_shownCard = 1;
    int m_pressedIndex = -1;
    int m_thumbnailsIn = 0;
    bool m_filling = false;
    bool m_loadStarted = false;
};

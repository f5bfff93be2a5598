#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class FreeLayingModel;
class QTextEdit;

// The table area of the free laying table: paints the dealt cards as the
// model has them (backs, or the faces given to it) and moves them with the
// left button. The dragged card itself follows the pointer; on release it
// stays where it was let go, kept inside the area, unless it was let go over
// another card, over the keyword box or outside the area: then it goes back
// to where it lay. The keyword box `Text1`, a child of this area, is dragged
// the same way. Right and middle buttons are handed on as turn requests.
class FreeTableView : public QWidget
{
    Q_OBJECT
public:
    explicit FreeTableView(FreeLayingModel *model, QWidget *parent = nullptr);

    QTextEdit *keywordBox() const { return m_keywordBox; }

    void setCardBack(const QImage &back);
    void setFace(int index, const QImage &face);
    // The face picture card `index` was given (null while it lies face down).
    QImage face(int index) const { return m_faces.value(index); }
    void updateCard(int index);

    // The card the keyboard works on (Left/Right choose it, Space or Enter
    // turns it and shows its keywords, Ctrl with an arrow moves it), or -1.
    int currentCard() const { return m_current; }
    void setCurrentCard(int index);

    // The card being dragged, or -1.
    int draggedCard() const { return m_drag.kind == Drag::Card ? m_drag.index : -1; }
    bool isDraggingKeywordBox() const { return m_drag.kind == Drag::Box; }

Q_SIGNALS:
    void turnPressed(int index);  // right or middle button down on a card
    void turnReleased(int index); // and up again over it

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Drag
    {
        enum Kind { None, Card, Box } kind = None;
        int index = -1;
        QPoint grab;   // where inside the control the pointer took hold
        QPoint origin; // its top-left corner before the drag
    };

    void beginDrag(Drag::Kind kind, int index, const QPoint &pos);
    void dragTo(const QPoint &pos);
    void drop(const QPoint &pos);
    QRect draggedRect() const;
    void placeDragged(const QPoint &topLeft);
    const QPixmap &backPixmap();
    QPixmap facePixmap(int index);

    FreeLayingModel *m_model;
    QTextEdit *m_keywordBox;
    Drag m_drag;
    int m_turnPressedOn = -1;
    int m_current = -1;

    QImage m_backImage;
    QPixmap m_back;
    QHash<int, QImage> m_faces;
    QHash<int, QPixmap> m_faceCache;
};

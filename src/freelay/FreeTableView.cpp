/*
 * Paints the model's cards and turns the user's input into moves and turn requests. Painting walks
 * the stacking order from bottom to top, so upper cards cover lower ones. The back and each face
 * are cached as pixmaps at the current device pixel ratio. A mouse press picks the uppermost card
 * with cardAt and raises it. A left press starts a drag, and a right or middle press emits
 * turnPressed. The matching release then either drops the dragged control or emits turnReleased.
 * Mouse events on the keyword box reach the same drag code through the event filter. The keyboard
 * works on m_current.
 */
#include "FreeTableView.h"

#include "CardPicture.h"
#include "FreeLayingModel.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

namespace {

// The table's grey, &H00808080&.
constexpr quint32 kTableColour = 0x00808080;

} // namespace

FreeTableView::FreeTableView(FreeLayingModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_keywordBox(new QTextEdit(this))
{
    setObjectName(QStringLiteral("table"));
    setAccessibleName(tr("Card table"));
    // Every pixel is painted here; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // StrongFocus lets the table take focus by Tab or click, so keyPressEvent receives the arrow
    // and turn keys.
    setFocusPolicy(Qt::StrongFocus);

    m_keywordBox->setObjectName(QStringLiteral("Text1"));
    m_keywordBox->setAccessibleName(tr("Keywords of the card"));
    m_keywordBox->setReadOnly(true);
    m_keywordBox->setAcceptRichText(false);
    m_keywordBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_keywordBox->setGeometry(QRect(
        Twips::point(FreeLayout::kKeywordBoxTwips.x(), FreeLayout::kKeywordBoxTwips.y()),
        Twips::size(FreeLayout::kKeywordBoxSizeTwips.width(), FreeLayout::kKeywordBoxSizeTwips.height())));
    // Hidden until showKeywords first fills it.
    m_keywordBox->hide();
    // The box is dragged by the left button like a card, so its own
    // selection by the mouse gives way.
    m_keywordBox->installEventFilter(this);
    // QTextEdit receives its mouse events on its viewport, so the filter must sit there too.
    m_keywordBox->viewport()->installEventFilter(this);
}

void FreeTableView::setCardBack(const QImage &back)
{
    m_backImage = back;
    // Clearing the cached pixmap makes the next paint rebuild it from the new image.
    m_back = QPixmap();
    update();
}

void FreeTableView::setFace(int index, const QImage &face)
{
    m_faces.insert(index, face);
    // Dropping the cached pixmap makes the next paint scale the new face image.
    m_faceCache.remove(index);
    updateCard(index);
}

void FreeTableView::updateCard(int index)
{
    update(m_model->cardRect(index));
}

// ---------------------------------------------------------------- painting

const QPixmap &FreeTableView::backPixmap()
{
    const qreal ratio = devicePixelRatioF();
    // The cache is reused only at the same pixel ratio. Moving to a screen with another ratio
    // rebuilds it.
    if (!m_back.isNull() && m_back.devicePixelRatio() == ratio)
        return m_back;
    const QSize size = FreeLayingModel::cardSize();
    if (!m_backImage.isNull()) {
        // Drawn once at the screen's pixel ratio, then copied pixel for pixel.
        m_back = QPixmap::fromImage(ScaleCardToSlot(m_backImage, size, ratio, CardFit::Stretch));
    } else {
        // Without the picture a plain pale back still shows the card.
        m_back = QPixmap(size * ratio);
        m_back.setDevicePixelRatio(ratio);
        m_back.fill(QColor(0xf3, 0xf1, 0xe3));
        QPainter p(&m_back);
        p.setPen(QColor(0x3c, 0x7a, 0x4c));
        // Shrinking the rect by one keeps the right and bottom outline inside the pixmap.
        p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    }
    return m_back;
}

QPixmap FreeTableView::facePixmap(int index)
{
    const qreal ratio = devicePixelRatioF();
    auto cached = m_faceCache.constFind(index);
    if (cached != m_faceCache.constEnd() && cached->devicePixelRatio() == ratio)
        return *cached;
    const QPixmap face = QPixmap::fromImage(
        ScaleCardToSlot(m_faces.value(index), FreeLayingModel::cardSize(), ratio, CardFit::Stretch));
    m_faceCache.insert(index, face);
    return face;
}

void FreeTableView::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    QPainter p(this);
    // With WA_OpaquePaintEvent set, the dirty area must be filled here before the cards are drawn.
    p.fillRect(dirty, Twips::color(kTableColour));
    for (const int i : m_model->stackingOrder()) {
        if (!m_model->isShown(i))
            continue;
        const QRect r = m_model->cardRect(i);
        if (!r.intersects(dirty))
            continue;
        // A card shows its face only when the model gives it one and the view holds its image.
        // Otherwise the back is drawn.
        if (m_model->faceOf(i) != 0 && m_faces.contains(i))
            p.drawPixmap(r.topLeft(), facePixmap(i));
        else
            p.drawPixmap(r.topLeft(), backPixmap());
    }
    // The focus frame is drawn after all cards so it lies on top. It is inset by one so the
    // 2-pixel pen stays inside the card.
    if (hasFocus() && m_model->isShown(m_current)) {
        QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_model->cardRect(m_current)).adjusted(1, 1, -1, -1));
    }
}

// ---------------------------------------------------------------- keyboard

void FreeTableView::setCurrentCard(int index)
{
    // Hidden cards, -1 included, are refused, so this cannot clear the current card.
    if (index == m_current || !m_model->isShown(index))
        return;
    const int before = m_current;
    m_current = index;
    // The chosen card comes to the top, as a mouse button would bring it.
    m_model->raise(index);
    updateCard(before);
    updateCard(index);
    // The description counts from 1, so index 0 is read as card 1.
    setAccessibleDescription(m_model->faceOf(index) ? tr("Card %1, turned").arg(index + 1)
                                                    : tr("Card %1, face down").arg(index + 1));
}

void FreeTableView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Ctrl with an arrow moves the current card 10 pixels and keeps it inside the area. A card at
    // left 5 moved left ends at 0, not -5.
    const bool moving = event->modifiers() & Qt::ControlModifier;
    if (moving && m_model->isShown(m_current)) {
        static constexpr int kStep = 10;
        QPoint by;
        switch (key) {
        case Qt::Key_Left: by = {-kStep, 0}; break;
        case Qt::Key_Right: by = {kStep, 0}; break;
        case Qt::Key_Up: by = {0, -kStep}; break;
        case Qt::Key_Down: by = {0, kStep}; break;
        default: break;
        }
        if (!by.isNull()) {
            const QRect before = m_model->cardRect(m_current);
            m_model->moveCard(m_current, FreeLayingModel::keptInside(before.translated(by), size()));
            // The old rect is repainted as well as the new one, so no copy of the card is left
            // behind.
            update(before);
            updateCard(m_current);
            return;
        }
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Through the dealt cards by their place in the heaps.
        const int step = key == Qt::Key_Right ? 1 : -1;
        for (int k = 1; k <= FreeLayout::kCardCount; ++k) {
            // Stepping wraps round the 78 indexes. With no current card, Right starts at 0 and
            // Left at 77, because ((0 - 1) % 78 + 78) % 78 is 77. Step 78 comes back to the
            // current card, which setCurrentCard ignores when no other card is shown.
            const int start = m_current < 0 ? (step > 0 ? -1 : 0) : m_current;
            const int i = ((start + step * k) % FreeLayout::kCardCount + FreeLayout::kCardCount) % FreeLayout::kCardCount;
            if (m_model->isShown(i)) {
                setCurrentCard(i);
                break;
            }
        }
        return;
    }
    // Both signals are sent at once, so a key turns the card and shows its keywords as a full
    // click would.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && m_model->isShown(m_current)) {
        Q_EMIT turnPressed(m_current);
        Q_EMIT turnReleased(m_current);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FreeTableView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints the current card so its focus frame appears or goes. With no current card the rect
    // is empty and nothing is repainted.
    updateCard(m_current);
}

void FreeTableView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    updateCard(m_current);
}

// ---------------------------------------------------------------- mouse

void FreeTableView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    const int card = m_model->cardAt(pos);
    // Presses on the bare table, and a second button pressed while another is held, are ignored.
    if (card < 0 || event->buttons() != event->button())
        return;
    // A button going down on a card brings it to the top first.
    m_model->raise(card);
    updateCard(card);
    if (event->button() == Qt::LeftButton) {
        beginDrag(Drag::Card, card, pos);
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        // The card is remembered so the release goes to it even if the pointer has moved off it.
        m_turnPressedOn = card;
        Q_EMIT turnPressed(card);
    }
}

void FreeTableView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Moves only while the left button is still held.
    if (m_drag.kind != Drag::None && (event->buttons() & Qt::LeftButton))
        dragTo(event->position().toPoint());
}

void FreeTableView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_drag.kind != Drag::None) {
        drop(pos);
        return;
    }
    // A release with no matching press on a card, for example after pressing on the bare table, is
    // ignored.
    if ((event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) && m_turnPressedOn >= 0) {
        // The release belongs to the card the button went down on.
        const int card = m_turnPressedOn;
        m_turnPressedOn = -1;
        m_model->raise(card);
        updateCard(card);
        Q_EMIT turnReleased(card);
    }
}

bool FreeTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other watched objects get the default handling.
    if (watched != m_keywordBox && watched != m_keywordBox->viewport())
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Mapped into this widget's coordinates so box drags use the same offsets and bounds as card
    // drags.
    const QPoint pos = static_cast<QWidget *>(watched)->mapTo(this, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // Returning true keeps the text edit from starting a text selection. While a box drag
        // lasts, every mouse event on the box is consumed.
        beginDrag(Drag::Box, -1, pos);
        return true;
    }
    if (m_drag.kind != Drag::Box)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseMove)
        dragTo(pos);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        drop(pos);
    return true;
}

// ---------------------------------------------------------------- dragging

QRect FreeTableView::draggedRect() const
{
    if (m_drag.kind == Drag::Card)
        return m_model->cardRect(m_drag.index);
    if (m_drag.kind == Drag::Box)
        return m_keywordBox->geometry();
    return {};
}

void FreeTableView::beginDrag(Drag::Kind kind, int index, const QPoint &pos)
{
    m_drag.kind = kind;
    m_drag.index = index;
    const QRect rect = draggedRect();
    // Pressing at (130, 60) on a card whose top-left is (100, 40) gives a grab of (30, 20), so a
    // move to (200, 100) places the card at (170, 80).
    m_drag.grab = pos - rect.topLeft();
    m_drag.origin = rect.topLeft();
}

void FreeTableView::placeDragged(const QPoint &topLeft)
{
    if (m_drag.kind == Drag::Box) {
        m_keywordBox->move(topLeft);
        return;
    }
    const QRect before = m_model->cardRect(m_drag.index);
    // An unchanged place causes no repaint.
    if (before.topLeft() == topLeft)
        return;
    m_model->moveCard(m_drag.index, topLeft);
    // Only the two places the card left and took are painted again.
    update(before);
    update(m_model->cardRect(m_drag.index));
}

void FreeTableView::dragTo(const QPoint &pos)
{
    placeDragged(pos - m_drag.grab);
}

void FreeTableView::drop(const QPoint &pos)
{
    // Let go over the bare table: it stays there, kept inside. Over another
    // card, over the keyword box or outside the table: back where it lay.
    const int except = m_drag.kind == Drag::Card ? m_drag.index : -1;
    // The dragged card is left out of the test, so it never blocks its own drop. For the box, any
    // shown card under the pointer sends it back.
    bool bare = rect().contains(pos) && m_model->cardAt(pos, except) < 0;
    // Only card drags test the keyword box, and only while it is visible.
    if (m_drag.kind == Drag::Card && m_keywordBox->isVisible() && m_keywordBox->geometry().contains(pos))
        bare = false;
    // The rect is built at the place the pointer reached, so keptInside clamps that place rather
    // than the one before the drag.
    const QRect at(pos - m_drag.grab, draggedRect().size());
    placeDragged(bare ? FreeLayingModel::keptInside(at, size()) : m_drag.origin);
    // Resetting to None ends the drag, so later moves with the left button held do nothing.
    m_drag = Drag();
}

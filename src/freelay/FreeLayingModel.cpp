/*
 * Holds the free table's state apart from any widget, in per-card arrays indexed 0 to 77 for
 * place, shown flag and turned face, plus a list giving the stacking order. Construction lays each
 * card at its heap place and stacks the cards in index order. dealTick then reveals them one at a
 * time. drawFaces has to run before turn, because turn hands out the drawn faces in turn order,
 * whichever card is turned. Out-of-range indexes make setters do nothing and getters return empty
 * values.
 */
#include "FreeLayingModel.h"

#include "Deck.h"
#include "Twips.h"

#include <algorithm>

FreeLayingModel::FreeLayingModel()
{
    // Appending in index order puts a higher index above a lower one, which matches the heap
    // layout where later cards overlap earlier ones.
    m_order.reserve(FreeLayout::kCardCount);
    for (int i = 0; i < FreeLayout::kCardCount; ++i) {
        const QPoint twips = FreeLayout::heapPlaceTwips(i);
        m_place[size_t(i)] = Twips::point(twips.x(), twips.y());
        m_order.append(i);
    }
}

void FreeLayingModel::drawFaces()
{
    DrawReading(FreeLayout::kTurnLimit, 0, m_turnDeck);
}

int FreeLayingModel::dealTick()
{
    // The counter is raised before it is checked. The first call returns 1, call 77 returns card
    // 77, and call 78 and every later call return -1.
    ++m_dealCounter;
    if (m_dealCounter >= FreeLayout::kCardCount)
        return -1;
    // Nothing else shows card 0, because the counter is already 1 on the first call.
    if (m_dealCounter == 1)
        m_shown[0] = true;
    m_shown[size_t(m_dealCounter)] = true;
    return m_dealCounter;
}

bool FreeLayingModel::isShown(int index) const
{
    return valid(index) && m_shown[size_t(index)];
}

int FreeLayingModel::shownCount() const
{
    return int(std::count(m_shown.begin(), m_shown.end(), true));
}

QSize FreeLayingModel::cardSize()
{
    return Twips::size(FreeLayout::kCardTwips.width(), FreeLayout::kCardTwips.height());
}

QRect FreeLayingModel::cardRect(int index) const
{
    return valid(index) ? QRect(m_place[size_t(index)], cardSize()) : QRect();
}

void FreeLayingModel::moveCard(int index, const QPoint &topLeft)
{
    if (valid(index))
        m_place[size_t(index)] = topLeft;
}

void FreeLayingModel::raise(int index)
{
    // The list always holds all 78 indexes, since only removeOne followed by append changes it, so
    // constLast is always valid.
    if (!valid(index) || m_order.constLast() == index)
        return;
    m_order.removeOne(index);
    m_order.append(index);
}

int FreeLayingModel::cardAt(const QPoint &pos, int except) const
{
    // Walks from top to bottom, so the first hit is the uppermost card. Hidden cards never catch
    // the pointer.
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it) {
        const int i = *it;
        if (i != except && m_shown[size_t(i)] && cardRect(i).contains(pos))
            return i;
    }
    return -1;
}

FreeLayingModel::Turn FreeLayingModel::turn(int index)
{
    if (!valid(index) || m_face[size_t(index)] != 0)
        return Turn::AlreadyFaceUp;
    // Counted before the limit check. Turns 1 to 15 use deck positions 1 to 15, and the 16th and
    // later attempts still raise the count but assign nothing. Turning card 40 first gives it
    // m_turnDeck[1].
    ++m_turnCount;
    if (m_turnCount > FreeLayout::kTurnLimit)
        return Turn::LimitReached;
    m_face[size_t(index)] = m_turnDeck[size_t(m_turnCount)];
    return Turn::Turned;
}

int FreeLayingModel::faceOf(int index) const
{
    return valid(index) ? m_face[size_t(index)] : 0;
}

int FreeLayingModel::faceUpCount() const
{
    return int(std::count_if(m_face.begin(), m_face.end(), [](int face) { return face != 0; }));
}

QPoint FreeLayingModel::keptInside(const QRect &rect, const QSize &inner)
{
    int left = std::max(rect.left(), 0);
    int top = std::max(rect.top(), 0);
    // For example, a 100-wide rect at left -5 inside a 400-wide area ends at 0, and at left 350 it
    // ends at 300. A rect wider than the area ends with a negative left.
    if (left + rect.width() > inner.width())
        left = inner.width() - rect.width();
    if (top + rect.height() > inner.height())
        top = inner.height() - rect.height();
    return {left, top};
}

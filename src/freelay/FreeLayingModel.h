#pragma once

#include "FreeLayout.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// The free laying table without its widgets: which cards are dealt, where
// each lies (logical pixels of the table area), their stacking order, which
// face each turned card shows, and the 15 faces drawn at the start.
class FreeLayingModel
{
public:
    FreeLayingModel();

    // Draws the 15 faces (DrawReading: reseeded, no orientations, flags in
    // gCardUsed) in the order they will be turned up.
    void drawFaces();
    // TurnDeck: positions 1 to 15 (index 0 unused).
    const std::array<int, 16> &turnDeck() const { return m_turnDeck; }

    // The deal: one step of Timer1. Returns the card made visible at this
    // step (card 0 comes with card 1), or -1 once DealCounter passes 77.
    int dealTick();
    int dealCounter() const { return m_dealCounter; }
    bool isDealFinished() const { return m_dealCounter >= FreeLayout::kCardCount; }
    void resetDealCounter() { m_dealCounter = 0; }

    bool isShown(int index) const;
    int shownCount() const;
    QRect cardRect(int index) const;
    void moveCard(int index, const QPoint &topLeft);
    static QSize cardSize();

    // Bottom to top.
    const QList<int> &stackingOrder() const { return m_order; }
    void raise(int index);
    // The uppermost shown card at pos, leaving out `except`; -1 when none.
    int cardAt(const QPoint &pos, int except = -1) const;

    enum class Turn {
        AlreadyFaceUp, // nothing counted, nothing changed
        Turned,        // the next face of TurnDeck is now the card's
        LimitReached,  // the 16th or a later attempt: counted, nothing changed
    };
    Turn turn(int index);
    // The CardNumber a turned card shows (its Tag), 0 while it lies face down.
    int faceOf(int index) const;
    int turnCount() const { return m_turnCount; }
    int faceUpCount() const;

    // Where a control of `rect` ends when dropped with its top-left corner at
    // rect's: negative left or top become 0, and a right or bottom edge past
    // the inner area lies flush with it.
    static QPoint keptInside(const QRect &rect, const QSize &inner);

private:
    bool valid(int index) const { return index >= 0 && index < FreeLayout::kCardCount; }

    std::array<int, 16> m_turnDeck{};
    std::array<bool, FreeLayout::kCardCount> m_shown{};
    std::array<QPoint, FreeLayout::kCardCount> m_place{};
    std::array<int, FreeLayout::kCardCount> m_face{};
    QList<int> m_order;
    int m_dealCounter = 0;
    int m_turnCount = 0;
};

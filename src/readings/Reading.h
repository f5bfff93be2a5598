#pragma once

#include "ReadingSpec.h"

#include <QImage>
#include <QList>
#include <QString>

// One reading of a game, without widgets: the cards by position, their
// orientations, the pictures as the reading shows them, the titles and texts
// from the card database, and the quintessence.
//
// A reading comes from a draw (the game's load step: reseed, the orientations
// of the reversible positions in position order, then the cards into
// gDrawnCards) or from given cards (the user's own deck). The titles and the
// text prefixes take the two names of the relationship game as they stand
// when the reading is made.
class Reading
{
public:
    struct Names
    {
        QString first;
        QString second;
    };

    // The game's draw, as its reading window's load step makes it.
    static Reading draw(const ReadingSpec &spec);
    // A reading of given cards: cards[k-1] at position k; reversed[k-1] is
    // honoured only where the position may lie reversed. Returns a reading
    // with isValid() false when the cards are not distinct card numbers or
    // too few or too many.
    static Reading ofCards(const ReadingSpec &spec, const QList<int> &cards, const QList<bool> &reversed = {});

    bool isValid() const { return m_spec && !m_cards.isEmpty(); }
    const ReadingSpec &spec() const { return *m_spec; }
    int count() const { return int(m_cards.size()); }
    const Names &names() const { return m_names; }

    // Position k runs from 1 to count().
    int card(int k) const;
    int orientation(int k) const;   // 1 .. orientationValues
    bool isReversed(int k) const;
    QString textTable(int k) const; // the table the orientation chose
    QString title(int k) const;     // with the names put in
    QString text(int k) const;      // the prefix and the database text
    // What position k is: its title, else its role ("For 1"); empty
    // where it has neither (the daily card).
    QString role(int k) const;
    // How a screen reader names position k: its role, or "Position 3"
    // where the position has none.
    QString positionName(int k) const;
    // The card of position k as a screen reader says it: "Past: Queen of
    // Swords, reversed"; without the role where the position has none.
    QString cardDescription(int k) const;
    // The card's name, ", reversed" added when it lies reversed.
    QString cardName(int k) const;
    // The face in the laying table's slot: turned half a turn when reversed.
    QImage slotPicture(int k) const;
    // The face as the reading window shows it: the slot picture, and the
    // crossing card turned a quarter on top of that.
    QImage shownPicture(int k) const;
    // Why a picture is a stand-in (missing, unreadable or too large file),
    // empty when every picture was read.
    QString pictureProblem() const { return m_pictureProblem; }

    // The joined text: each title on its own line, then its text.
    QString joinedText() const;

    // The quintessence number q of the cards (their values summed and
    // folded), 1 to 25. A reading whose cards all count 0 (court cards and
    // The Fool) has the sum 0, which names no card: it is read as 22, The
    // Fool, the card that counts 0.
    int quintessenceNumber() const;
    // The card the quintessence window shows: card q, or in the Celtic Cross
    // the card of q's digit sum for q 10 to 22; The Fool for the sum 0.
    int quintessenceCard() const;

    // "title: card name[, reversed]"; the title and its colon left out when empty.
    static QString describeCard(const QString &title, int card, bool reversed);

    // Puts the names into a text with placeholders.
    static QString fillNames(const char *text, const Names &names);

private:
    void loadPictures();
    int quintessenceSum() const;

    const ReadingSpec *m_spec = nullptr;
    QList<int> m_cards;
    QList<int> m_orientations;
    QList<QImage> m_slotPictures;
    QList<QImage> m_shownPictures;
    QString m_pictureProblem;
    Names m_names;
};

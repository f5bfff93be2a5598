#pragma once

#include "TarotDatabase.h"

#include <QString>

// The keyword browser's model, without widgets: its own read-write
// connection to the user's working copy, the current card (1 to 78, which is
// also the row of "stichworter" and "karten"), and the one write of the
// program, the user's notes on a card's keywords.
//
// Each save is a single UPDATE in SQLite's autocommit mode: it is committed,
// and on disk, before save() returns.
class KeywordNotes
{
public:
    enum class Move { Next, Previous, First, Last };

    // Opens the connection, writable and shared with the program's read-only
    // one, and stands on card 1.
    bool open(const QString &path, const QString &password);
    void close();
    bool isOpen() const { return m_database.isOpen(); }
    QString errorString() const { return m_error; }

    int cardNumber() const { return m_card; }
    QString cardName() const;
    // The stored keyword text of the current card, as it is in the file now.
    QString keywords() const;

    // Whether the move leaves the current row. Next at card 78 and Previous
    // at card 1 stay where they are; First and Last always move (to the
    // same row, when already there), as a new positioning of the rows.
    bool leavesRow(Move move) const;
    // Moves and returns whether the row was left (see leavesRow).
    bool move(Move move);

    // Stores `text` as the current card's keyword text. On failure returns
    // false and errorString() says why in plain words.
    bool save(const QString &text);

private:
    TarotDatabase m_database;
    int m_card = 1;
    QString m_error;
};

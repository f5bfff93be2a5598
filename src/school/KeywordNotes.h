#pragma once

#include "TarotDatabase.h"

#include <QString>

#include <optional>

// The keyword browser's model, without widgets: its own read-write
// connection to the user's working copy, the current card (1 to 78, which is
// also the row of "stichworter" and "karten"), and the one write of the
// program, the user's notes on a card's keywords.
//
// Each save is a single UPDATE in SQLite's autocommit mode: it is committed,
// and on disk, before save() returns. A save stores over the note only while
// the file still holds the text the window was given (loadKeywords()), so a
// note that another copy of the program stored meanwhile is not lost unseen.
class KeywordNotes
{
public:
    enum class Move { Next, Previous, First, Last };
    enum class Saved { Yes, ChangedElsewhere, Failed };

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
    // The same, remembered as the text the user is shown: the one save()
    // expects to find in the file.
    QString loadKeywords();

    // The keyword text the current card has in the program's own copy of the
    // card database (its template), which no note ever changes. Empty, with
    // errorString() saying why, when that copy cannot be read.
    QString originalKeywords();

    // Whether the move leaves the current row. Next at card 78 and Previous
    // at card 1 stay where they are; First and Last always move (to the
    // same row, when already there), as a new positioning of the rows.
    bool leavesRow(Move move) const;
    // Moves and returns whether the row was left (see leavesRow).
    bool move(Move move);

    // Stores `text` as the current card's keyword text, unless the file no
    // longer holds the text last loaded (ChangedElsewhere: nothing stored).
    // On failure errorString() says why in plain words.
    Saved save(const QString &text);
    // Stores `text` whatever the file holds (the user chose to replace a
    // note changed elsewhere).
    bool overwrite(const QString &text);

private:
    TarotDatabase m_database;
    int m_card = 1;
    std::optional<QString> m_loaded; // the current card's text as last loaded or stored
    QString m_error;
};

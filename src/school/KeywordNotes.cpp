/*
 * Wraps the keyword browser's own read-write database connection around a current card number. It
 * reads the name and keyword text of that card's row, moves the card between 1 and kCardCount, and
 * writes the keyword text back. open() resets the card to 1 and must succeed before save() can
 * store anything. Each failure leaves a plain sentence in m_error for errorString().
 */
#include "KeywordNotes.h"

#include "Deck.h"

namespace {
const QString kKeywordTable = QStringLiteral("stichworter");
const QString kNameTable = QStringLiteral("karten");
} // namespace

bool KeywordNotes::open(const QString &path, const QString &password)
{
    // Reset before the open is tried, so even a failed open leaves the model on card 1 with no old
    // message.
    m_card = 1;
    m_error.clear();
    if (!m_database.open(path, password, TarotDatabase::Mode::ReadWrite)) {
        m_error = m_database.errorString();
        return false;
    }
    return true;
}

void KeywordNotes::close()
{
    m_database.close();
}

QString KeywordNotes::cardName() const
{
    return m_database.text(kNameTable, m_card);
}

QString KeywordNotes::keywords() const
{
    return m_database.text(kKeywordTable, m_card);
}

bool KeywordNotes::leavesRow(Move move) const
{
    switch (move) {
    case Move::Next: return m_card < kCardCount;
    case Move::Previous: return m_card > 1;
    case Move::First:
    case Move::Last: return true;
    }
    return false;
}

bool KeywordNotes::move(Move move)
{
    // Asked before m_card changes, since afterwards it would describe the new card. The clamps
    // below keep Next at the last card and Previous at card 1 in place: Previous at 1 gives
    // qMax(0, 1) = 1 and returns false.
    const bool leaves = leavesRow(move);
    switch (move) {
    case Move::Next: m_card = qMin(m_card + 1, kCardCount); break;
    case Move::Previous: m_card = qMax(m_card - 1, 1); break;
    case Move::First: m_card = 1; break;
    case Move::Last: m_card = kCardCount; break;
    }
    return leaves;
}

bool KeywordNotes::save(const QString &text)
{
    m_error.clear();
    if (!m_database.isOpen()) {
        m_error = QStringLiteral("The note could not be saved: the card database is not open.");
        return false;
    }
    if (!m_database.writeKeywords(m_card, text)) {
        m_error = m_database.errorString();
        // When the database gives no message for a failed write, this sentence takes its place.
        if (m_error.isEmpty())
            m_error = QStringLiteral("The note could not be saved: the card database has no keyword row for card %1.").arg(m_card);
        return false;
    }
    return true;
}

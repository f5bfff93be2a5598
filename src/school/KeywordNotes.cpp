#include "KeywordNotes.h"

#include "Deck.h"
#include "ProgramPaths.h"
#include "SettingsStore.h"

namespace {
const QString kKeywordTable = QStringLiteral("stichworter");
const QString kNameTable = QStringLiteral("karten");
} // namespace

bool KeywordNotes::open(const QString &path, const QString &password)
{
    m_card = 1;
    m_loaded.reset();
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

QString KeywordNotes::loadKeywords()
{
    m_loaded = keywords();
    return *m_loaded;
}

QString KeywordNotes::originalKeywords()
{
    m_error.clear();
    const QString path = ProgramPaths::programFile(QStringLiteral("tarot.db"));
    // The template is the working copy's origin, so it opens with the same
    // password; a copy of the user's own may have another, the template not.
    TarotDatabase original;
    const SettingsStore settings;
    if (!original.open(path, settings.databasePassword(), TarotDatabase::Mode::ReadOnly)
        && !original.open(path, SettingsStore::defaultDatabasePassword(), TarotDatabase::Mode::ReadOnly)) {
        m_error = QStringLiteral("The original keywords cannot be read. %1").arg(original.errorString());
        return {};
    }
    const QString text = original.text(kKeywordTable, m_card);
    if (text.isEmpty())
        m_error = QStringLiteral("The program's own card database has no keywords for card %1.").arg(m_card);
    return text;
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
    const bool leaves = leavesRow(move);
    switch (move) {
    case Move::Next: m_card = qMin(m_card + 1, kCardCount); break;
    case Move::Previous: m_card = qMax(m_card - 1, 1); break;
    case Move::First: m_card = 1; break;
    case Move::Last: m_card = kCardCount; break;
    }
    if (leaves)
        m_loaded.reset();
    return leaves;
}

KeywordNotes::Saved KeywordNotes::save(const QString &text)
{
    m_error.clear();
    if (!m_database.isOpen()) {
        m_error = QStringLiteral("The note could not be saved: the card database is not open.");
        return Saved::Failed;
    }
    // Nothing loaded for this card: there is no shown text to compare with.
    if (!m_loaded)
        return overwrite(text) ? Saved::Yes : Saved::Failed;
    switch (m_database.writeKeywordsIfUnchanged(m_card, *m_loaded, text)) {
    case TarotDatabase::KeywordWrite::Written:
        m_loaded = text;
        return Saved::Yes;
    case TarotDatabase::KeywordWrite::ChangedElsewhere:
        if (keywords() == text) { // stored elsewhere exactly as here: nothing is lost
            m_loaded = text;
            return Saved::Yes;
        }
        return Saved::ChangedElsewhere;
    case TarotDatabase::KeywordWrite::Failed:
        break;
    }
    m_error = m_database.errorString();
    if (m_error.isEmpty())
        m_error = QStringLiteral("The note could not be saved: the card database has no keyword row for card %1.").arg(m_card);
    return Saved::Failed;
}

bool KeywordNotes::overwrite(const QString &text)
{
    m_error.clear();
    if (!m_database.isOpen()) {
        m_error = QStringLiteral("The note could not be saved: the card database is not open.");
        return false;
    }
    if (!m_database.writeKeywords(m_card, text)) {
        m_error = m_database.errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("The note could not be saved: the card database has no keyword row for card %1.").arg(m_card);
        return false;
    }
    m_loaded = text;
    return true;
}

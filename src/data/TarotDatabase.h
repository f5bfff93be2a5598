#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The encrypted card database (SQLCipher). Every table has a text field that
// bears the table's name and one row per card (or quintessence number) in
// stored order; row n is read by position. Several connections to the same
// file may be open at once: the shared read-only one and the tarot school's
// read-write one.
class TarotDatabase
{
public:
    enum class Mode { ReadOnly, ReadWrite };

    TarotDatabase();
    ~TarotDatabase();
    TarotDatabase(const TarotDatabase &) = delete;
    TarotDatabase &operator=(const TarotDatabase &) = delete;

    // Opens the file with the password. On failure returns false and
    // errorString() says in plain words what is wrong with which file.
    bool open(const QString &path, const QString &password, Mode mode);
    void close();
    bool isOpen() const;
    Mode mode() const;
    QString path() const;
    QString errorString() const;

    // The text of row `row` (1-based, in stored order) of `table`; empty when
    // there is no such row or table. Table names are matched without regard
    // to letter case.
    QString text(const QString &table, int row) const;
    // The number of rows; *ok (when given) is false when the table could not
    // be read to its end (missing, or a damaged page).
    int rowCount(const QString &table, bool *ok = nullptr) const;
    // True when the database has the table (letter case aside).
    bool hasTable(const QString &table) const;
    // The page cache's size as SQLite's cache_size pragma has it (below 0:
    // KiB, above: pages); 0 when closed. A reading that goes through every
    // page once needs only a small one.
    int pageCacheSize() const;
    void setPageCacheSize(int size);

    // The keyword texts whose "id" is the card number, looked up with a bound
    // parameter. A well-formed database gives exactly one.
    QStringList keywordsOfCard(int cardNumber) const;

    // Writes the keyword text of row `row` of "stichworter" (the tarot
    // school's notes). Fails on a read-only connection.
    bool writeKeywords(int row, const QString &text);

    enum class KeywordWrite { Written, ChangedElsewhere, Failed };
    // Writes the keyword text of row `row` only while the stored text is
    // still `expected`, in one statement, so that a note another connection
    // (another copy of the program) stored meanwhile is never replaced
    // unseen. ChangedElsewhere: nothing was written.
    KeywordWrite writeKeywordsIfUnchanged(int row, const QString &expected, const QString &text);

    // True for names the database layer accepts as table names.
    static bool isValidTableName(const QString &table);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

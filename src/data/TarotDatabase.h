#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

// The encrypted card database (SQLCipher). Every table has a text field that
// bears the table's name and one row per card (or quintessence number) in
// stored order; row n is read by position. Several connections to the same
// file may be open at once: the shared read-only one and the tarot school's
// read-write one.
class TarotDatabase
{
public:
    enum class Mode { ReadOnly, ReadWrite };
    // Why open() failed.
    enum class OpenFailure {
        None,
        Missing,        // no such file
        NotReadable,    // not a file, or no permission to read it
        KeyOrDamage,    // the password does not fit, or the file is damaged or of another kind
        UnfinishedSave, // a save was cut short, and undoing it needs write permission
        InUse,          // another connection holds it locked
        Other,
    };

    TarotDatabase();
    ~TarotDatabase();
    TarotDatabase(const TarotDatabase &) = delete;
    TarotDatabase &operator=(const TarotDatabase &) = delete;

    // Opens the file with the password. On failure returns false and
    // errorString() says in plain words what is wrong with which file. A save
    // that was cut short (its rollback journal beside the file) is undone
    // first, also for a read-only connection.
    bool open(const QString &path, const QString &password, Mode mode);
    void close();
    bool isOpen() const;
    Mode mode() const;
    QString path() const;
    QString errorString() const;
    OpenFailure openFailure() const;

    // The text of row `row` (1-based, in stored order) of `table`; empty when
    // there is no such row or table. Table names are matched without regard
    // to letter case.
    QString text(const QString &table, int row) const;
    // The number of rows; *ok (when given) is false when the table could not
    // be read to its end (missing, or a damaged page).
    int rowCount(const QString &table, bool *ok = nullptr) const;
    // True when the database has the table (letter case aside).
    bool hasTable(const QString &table) const;
    // True when every page of the file reads without a fault and the
    // tables' structure holds together; reads the whole file.
    bool everyPageReadable() const;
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

    // True for names the database layer accepts as table names.
    static bool isValidTableName(const QString &table);

private:
    static int connect(const QString &path, const QString &password, Mode mode, sqlite3 **out);
    QString failureOf(int rc, const QString &path);

    struct Private;
    std::unique_ptr<Private> d;
};

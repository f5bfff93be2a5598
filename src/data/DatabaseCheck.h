#pragma once

#include <QList>
#include <QString>

class TarotDatabase;
class VerifiedCopyRecord;

/**
 * The start's look at the user's copy of the card database, before any window
 * reads from it: its size and first page (empty, cut short, zeroed, a plain
 * database of another kind), whether it opens with the password, and whether
 * it holds every table the program reads with all of its rows, and whether
 * every page of it can be read. A save cut short beside it is undone first.
 * A copy that fails gets a sentence that says what is wrong with it.
 */
class DatabaseCheck
{
public:
    enum class Verdict {
        Sound,      ///< opened and complete
        Unreadable, ///< not there, not a file, no permission, or locked: setting it aside would not help
        Damaged,    ///< there, but not a usable card database: a fresh copy would help
    };

    /// A table the program reads, with the rows it must have at least.
    struct Table
    {
        const char *name;
        int rows;
    };
    /// The tables of the card texts (made from content/tables.txt at build time).
    static QList<Table> requiredTables();

    /// Opens `path` on `database` and checks it against `tables`. The database
    /// stays open only when the verdict is Sound. `ownPassword` tells that
    /// the password comes from the user's settings, so that a refusal may be
    /// the password's fault rather than the file's. With a `record`, a copy
    /// unchanged since it last passed is not read page by page again (its
    /// tables are still looked up), and a copy that passes is remembered there.
    static DatabaseCheck open(TarotDatabase &database, const QString &path, const QString &password,
                              bool ownPassword, const VerifiedCopyRecord *record = nullptr,
                              const QList<Table> &tables = requiredTables());

    Verdict verdict() const { return m_verdict; }
    bool isSound() const { return m_verdict == Verdict::Sound; }
    /// One or two sentences for the user naming the file and what is wrong; empty when sound.
    QString problem() const { return m_problem; }

private:
    static DatabaseCheck look(TarotDatabase &database, const QString &path, const QString &password,
                              bool ownPassword, const VerifiedCopyRecord *record, const QList<Table> &tables);
    static QByteArray requirementsOf(const QList<Table> &tables);

    Verdict m_verdict = Verdict::Sound;
    QString m_problem;
};

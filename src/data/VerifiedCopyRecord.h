#pragma once

#include <QString>

#include <chrono>

/**
 * What the start remembers of the user's copy of the card database after it
 * read every page of the copy without a fault: the file's device, inode, size
 * and modification and change times. While they are all the same, a later
 * start need not read every page again. Any write to the file (a note in the
 * tarot school, a repair, another program, a copy put in its place) changes
 * at least its change time, which no program can set back, so the whole check
 * runs again. The record is a small file in the user's cache folder; without
 * it every start checks the whole copy.
 *
 * A file changed within a moment of being looked at may change again within
 * the same tick of the file system's clock, unseen; so a file whose last
 * change is younger than `settleTime` is never taken as unchanged.
 */
class VerifiedCopyRecord
{
public:
    /// The record kept in `recordFile`; the program's is at defaultFile().
    explicit VerifiedCopyRecord(QString recordFile, std::chrono::milliseconds settleTime = std::chrono::seconds(2));
    static QString defaultFile();

    /// How `databasePath` stands now, with what it was checked for
    /// (`requirements`: a pass for fewer tables or rows does not count for
    /// more), to be remembered after it passed. Empty when the file cannot be
    /// looked at or changed too recently to be trusted.
    QString stampOf(const QString &databasePath, const QByteArray &requirements) const;

    /// True when `stamp` (from stampOf()) is the one remembered.
    bool matches(const QString &stamp) const;
    /// Remembers `stamp`, taken before the check that the file passed; false
    /// when it cannot be written (the next start then checks every page).
    bool remember(const QString &stamp) const;
    /// Forgets what was remembered, after a check that found a fault.
    void forget() const;

private:
    QString m_recordFile;
    std::chrono::milliseconds m_settleTime;
};

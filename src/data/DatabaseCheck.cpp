#include "DatabaseCheck.h"

#include "TarotDatabase.h"
#include "VerifiedCopyRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every SQLite page size is a multiple of this, so every whole database is too.
constexpr qint64 kSmallestPage = 512;
// The page cache while every page is counted, in KiB.
constexpr int kCheckCacheKiB = 64;

QString copyNamed(const QString &path)
{
    return QStringLiteral("Your copy of the card database \"%1\"").arg(QDir::toNativeSeparators(path));
}

// What the file's size and first page alone tell; empty when they look right.
QString faultOfFile(const QString &path, bool *unreadable)
{
    const QFileInfo info(path);
    *unreadable = true;
    if (!info.exists())
        return QStringLiteral("does not exist.");
    if (!info.isFile())
        return QStringLiteral("cannot be read: it is not a file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: %1.").arg(file.errorString());
    *unreadable = false;

    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("is empty (0 bytes).");
    const QByteArray head = file.read(4096);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("is a database of another kind, not Mirelune's card database.");
    if (head.count('\0') == head.size())
        return QStringLiteral("holds nothing but zeros where the card texts begin.");
    if (size % kSmallestPage != 0)
        return QStringLiteral("is incomplete (%1 bytes, not a whole number of pages).").arg(size);
    return {};
}

} // namespace

DatabaseCheck DatabaseCheck::open(TarotDatabase &database, const QString &path, const QString &password,
                                  bool ownPassword, const VerifiedCopyRecord *record, const QList<Table> &tables)
{
    DatabaseCheck check = look(database, path, password, ownPassword, record, tables);
    if (!check.isSound() && record)
        record->forget();
    return check;
}

QByteArray DatabaseCheck::requirementsOf(const QList<Table> &tables)
{
    QByteArray all;
    for (const Table &table : tables)
        all += QByteArray(table.name) + ' ' + QByteArray::number(table.rows) + '\n';
    return all;
}

DatabaseCheck DatabaseCheck::look(TarotDatabase &database, const QString &path, const QString &password,
                                  bool ownPassword, const VerifiedCopyRecord *record, const QList<Table> &tables)
{
    DatabaseCheck check;
    database.close();
    // Taken before the file is read, so that a change made during the check shows next time.
    const QString stamp = record ? record->stampOf(path, requirementsOf(tables)) : QString();
    const bool passedBefore = record && record->matches(stamp);
    bool unreadable = false;
    const QString fault = faultOfFile(path, &unreadable);
    if (!fault.isEmpty()) {
        check.m_verdict = unreadable ? Verdict::Unreadable : Verdict::Damaged;
        check.m_problem = copyNamed(path) + u' ' + fault;
        return check;
    }

    if (!database.open(path, password, TarotDatabase::Mode::ReadOnly)) {
        switch (database.openFailure()) {
        case TarotDatabase::OpenFailure::UnfinishedSave:
            // A fresh copy would not help, and setting this one aside would
            // lose the save's undoing.
            check.m_verdict = Verdict::Unreadable;
            check.m_problem = copyNamed(path)
                + QStringLiteral(" cannot be opened: a note was being saved when the program or the computer stopped, "
                                 "and Mirelune is not allowed to write to the file or its folder \"%1\" to undo the "
                                 "unfinished save. Allow yourself to write to both, then start Mirelune again.")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
            return check;
        case TarotDatabase::OpenFailure::InUse:
            check.m_verdict = Verdict::Unreadable;
            check.m_problem = copyNamed(path)
                + QStringLiteral(" is locked by another program (perhaps a second Mirelune that is still running). "
                                 "Quit it, then start Mirelune again.");
            return check;
        default:
            // The key only fails on a file whose first page does not decrypt:
            // with the program's own password that is damage, or another file.
            check.m_verdict = Verdict::Damaged;
            check.m_problem = copyNamed(path)
                + (ownPassword ? QStringLiteral(" cannot be opened: the password is wrong or the file is damaged.")
                               : QStringLiteral(" cannot be opened: it is damaged, or it is not Mirelune's card database."));
            return check;
        }
    }

    // The check reads every page: a small page cache keeps its memory low,
    // and the reading later gets the usual one back.
    const int usualCache = database.pageCacheSize();
    if (!passedBefore)
        database.setPageCacheSize(-kCheckCacheKiB);
    QStringList missing;
    QStringList incomplete;
    for (const Table &table : tables) {
        const QString name = QString::fromLatin1(table.name);
        if (!database.hasTable(name)) {
            missing << name;
            continue;
        }
        if (passedBefore)
            continue;
        // Counting reads every leaf page of the table, so damage there shows too.
        bool readable = false;
        const int rows = database.rowCount(name, &readable);
        if (!readable)
            incomplete << QStringLiteral("\"%1\" cannot be read to its end").arg(name);
        else if (rows < table.rows)
            incomplete << QStringLiteral("\"%1\" has %2 of its %3 rows").arg(name).arg(rows).arg(table.rows);
    }
    // The rows read, every page of the file is read once more: the long
    // texts (the user's notes above all) lie on overflow pages that counting
    // rows never reads.
    const bool pagesReadable = passedBefore || !missing.isEmpty() || !incomplete.isEmpty() || database.everyPageReadable();
    database.setPageCacheSize(usualCache);
    if (missing.isEmpty() && incomplete.isEmpty() && pagesReadable) {
        if (record && !passedBefore)
            record->remember(stamp); // if it cannot be kept, the next start reads every page again
        return check;
    }

    database.close();
    check.m_verdict = Verdict::Damaged;
    QStringList faults;
    if (!missing.isEmpty())
        faults << (missing.size() == 1 ? QStringLiteral("the table \"%1\" is missing").arg(missing.constFirst())
                                       : QStringLiteral("the tables \"%1\" are missing").arg(missing.join(QStringLiteral("\", \""))));
    if (!incomplete.isEmpty())
        faults << QStringLiteral("the table %1").arg(incomplete.join(QStringLiteral(", the table ")));
    if (!pagesReadable)
        faults << QStringLiteral("some of its pages cannot be read, so a card's text or one of your notes is lost in part");
    check.m_problem = copyNamed(path) + QStringLiteral(" is damaged: ") + faults.join(QStringLiteral("; ")) + u'.';
    return check;
}

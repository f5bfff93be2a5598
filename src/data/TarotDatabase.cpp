/*
 * Opens the encrypted card database through SQLite and reads or writes card texts by row position.
 * open() checks the file itself, then calls connect(), which keys the connection and reads the
 * first page, so a wrong password or a damaged file shows up at open time. A read-only open
 * blocked by a leftover rollback journal first opens a short read-write connection, so that SQLite
 * rolls the journal back. failureOf() and plainReason() turn failures into a sentence for the user
 * and an OpenFailure kind, kept in Private until the next open(); the query methods prepare one
 * Statement per call and return empty or zero when closed.
 */
#include "TarotDatabase.h"

#include "CipherKey.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcDatabase, "mirelune.data.database")

namespace {

// Statement with automatic finalisation.
class Statement
{
public:
    // Prepares one statement; on failure m_stmt stays null, so isValid() is false, and every
    // caller checks it before binding or stepping.
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    // Finalising a null statement does nothing in SQLite, so a failed prepare needs no special
    // case here.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // Copying is deleted so that no two objects ever finalise the same statement.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Takes the pointer first and the byte count second, the order SQLite asks for, and decodes
// exactly that many bytes, so a NUL inside the text does not cut it short; a NULL column gives a
// null pointer and 0 bytes, and so an empty string.
QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt, column));
}

// What went wrong, and what the user can do about it, for SQLite's result
// code: the engine's own wording ("attempt to write a readonly database")
// says neither. Ends with a full stop.
QString plainReason(int rc, const QString &path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // Only the low byte is the primary code: SQLITE_READONLY_ROLLBACK is 776, and 776 & 0xff is 8,
    // SQLITE_READONLY, so every extended variant of one kind gets the same sentence.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("the file \"%1\" is read-only. Allow yourself to write to it (in its properties, or "
                              "with \"chmod u+w\"), then try again.").arg(QDir::toNativeSeparators(path));
    case SQLITE_CANTOPEN:
        return QStringLiteral("Mirelune is not allowed to create files in the folder \"%1\", which saving needs for a "
                              "moment. Allow yourself to write in that folder, then try again.").arg(folder);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("the system does not allow Mirelune to change \"%1\".").arg(QDir::toNativeSeparators(path));
    case SQLITE_FULL:
        return QStringLiteral("the disk is full. Make room on it, then try again.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("another program (perhaps a second Mirelune) is using the card database just now. Try "
                              "again in a moment.");
    case SQLITE_IOERR:
        return QStringLiteral("the disk reported an error. Check that it is still connected and works, then try again.");
    case SQLITE_NOMEM:
        return QStringLiteral("there is not enough memory. Close other programs, then try again.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:
        // A page that fails its check puts the connection into the error state.
        return QStringLiteral("the card database \"%1\" is damaged. Quit Mirelune and start it again: it checks the "
                              "card database and offers a fresh copy.").arg(QDir::toNativeSeparators(path));
    default:
        // The unmasked rc is shown, so the user sees the full extended number.
        return QStringLiteral("the card database gave an unexpected error (number %1). Try again; if it happens again, "
                              "quit Mirelune and start it again.").arg(rc);
    }
}

// Double quotes make the name an SQL identifier, so a table named like a keyword still parses;
// embedded quotes are not escaped, and isValidTableName() admits none.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

// Path, mode, error and failure survive close(), so errorString() and openFailure() keep
// describing the last open() until the next one.
struct TarotDatabase::Private
{
    sqlite3 *db = nullptr;
    Mode mode = Mode::ReadOnly;
    QString path;
    QString error;
    OpenFailure failure = OpenFailure::None;
};

TarotDatabase::TarotDatabase()
    : d(std::make_unique<Private>())
{
}

TarotDatabase::~TarotDatabase()
{
    // Closing here keeps the SQLite handle from outliving the object.
    close();
}

bool TarotDatabase::isValidTableName(const QString &table)
{
    // A letter, then up to 63 letters, digits or underscores (ASCII only).
    auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    // "cards_2" passes; "2cards" fails on its first character, "Kärten" on the non-ASCII letter,
    // and a 65-character name on its length.
    if (table.isEmpty() || table.size() > 64 || !isLetter(table.front()))
        return false;
    return std::all_of(table.begin(), table.end(), [&](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

bool TarotDatabase::open(const QString &path, const QString &password, Mode mode)
{
    // Closing first releases an earlier connection, and the resets below keep a stale error from
    // surviving a later successful open.
    close();
    d->path = path;
    d->mode = mode;
    d->error.clear();
    d->failure = OpenFailure::None;

    const QFileInfo info(path);
    // These checks come before SQLite because its result codes cannot tell a missing file from an
    // unreadable one, while OpenFailure does.
    if (!info.exists()) {
        d->failure = OpenFailure::Missing;
        d->error = QStringLiteral("The card database \"%1\" does not exist.").arg(path);
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        d->failure = OpenFailure::NotReadable;
        d->error = QStringLiteral("The card database \"%1\" cannot be read (no permission, or it is not a file).").arg(path);
        return false;
    }

    sqlite3 *db = nullptr;
    int rc = connect(path, password, mode, &db);
    if (rc == SQLITE_READONLY_ROLLBACK && mode == Mode::ReadOnly) {
        // A save cut short (a crash, a power cut) left its rollback journal
        // beside the file, and SQLite lets no read-only connection read the
        // file before the journal has put the old pages back. A connection
        // that may write does that as it first reads, as the next save would.
        sqlite3 *undo = nullptr;
        rc = connect(path, password, Mode::ReadWrite, &undo);
        // This connection was needed only for the rollback that connect()'s first read performs;
        // if it failed, undo is still null, since connect() sets *out only on success.
        sqlite3_close(undo);
        if (rc == SQLITE_OK) {
            qCInfo(lcDatabase) << "a save cut short was undone in" << path;
            // When the rollback failed, rc keeps the read-write failure, and that is what gets
            // reported.
            rc = connect(path, password, mode, &db);
        }
    }
    // Undoing a save ends with removing its journal, which a folder the user
    // may not write to refuses.
    if (rc == SQLITE_IOERR_DELETE)
        rc = SQLITE_READONLY_ROLLBACK;
    if (rc != SQLITE_OK) {
        qCWarning(lcDatabase) << "cannot open" << path << "result code" << rc;
        // failureOf() also sets d->failure; d->db stays null, so isOpen() is false.
        d->error = failureOf(rc, path);
        return false;
    }
    d->db = db;
    return true;
}

// Opens, keys and reads the first page; the result is SQLite's extended code
// of the first failure, and *out is only set on success.
int TarotDatabase::connect(const QString &path, const QString &password, Mode mode, sqlite3 **out)
{
    // Without SQLITE_OPEN_CREATE a missing file is never created; with NOMUTEX the connection must
    // not be used by two threads at the same time.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Extended codes let open() tell SQLITE_READONLY_ROLLBACK apart from a plain
        // SQLITE_READONLY.
        sqlite3_extended_result_codes(db, 1);
        applyCipherKey(db, password);
        // Waits up to 2000 ms for another connection's lock before giving up with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        // The key is only checked when the first page is read.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and a handle whose first read
        // failed is also discarded here.
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Sets d->failure as a side effect. Example: SQLITE_IOERR_DELETE, rewritten by open() to
// SQLITE_READONLY_ROLLBACK, masks to SQLITE_READONLY and becomes UnfinishedSave with its own
// sentence; codes without their own sentence go through plainReason().
QString TarotDatabase::failureOf(int rc, const QString &path)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        d->failure = OpenFailure::KeyOrDamage;
        return QStringLiteral("The card database \"%1\" cannot be opened: the password is wrong or the file is damaged.").arg(path);
    case SQLITE_READONLY:
        d->failure = OpenFailure::UnfinishedSave;
        return QStringLiteral("The card database \"%1\" cannot be opened: a save in it was cut short, and undoing it needs "
                              "permission to write to the file and to its folder. Allow yourself to write to both, then "
                              "start Mirelune again.").arg(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        d->failure = OpenFailure::InUse;
        break;
    case SQLITE_CORRUPT:
        d->failure = OpenFailure::KeyOrDamage;
        break;
    default:
        d->failure = OpenFailure::Other;
        break;
    }
    return QStringLiteral("The card database \"%1\" cannot be read: %2").arg(path, plainReason(rc, path));
}

void TarotDatabase::close()
{
    if (d->db) {
        sqlite3_close(d->db);
        d->db = nullptr;
    }
}

bool TarotDatabase::isOpen() const
{
    return d->db != nullptr;
}

TarotDatabase::Mode TarotDatabase::mode() const
{
    return d->mode;
}

QString TarotDatabase::path() const
{
    return d->path;
}

QString TarotDatabase::errorString() const
{
    return d->error;
}

TarotDatabase::OpenFailure TarotDatabase::openFailure() const
{
    return d->failure;
}

QString TarotDatabase::text(const QString &table, int row) const
{
    if (!d->db || row < 1 || !isValidTableName(table))
        return {};
    // The table's name doubles as the column's name. OFFSET is 0-based, so row 3 binds 2 and skips
    // two rows in rowid order; a table without that column fails to prepare and is logged.
    Statement stmt(d->db, QStringLiteral("SELECT %1 FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?").arg(quoted(table)));
    if (!stmt.isValid()) {
        qCWarning(lcDatabase) << "no table" << table;
        return {};
    }
    sqlite3_bind_int(stmt.get(), 1, row - 1);
    // SQLITE_DONE (fewer rows than `row`) and a read error both give an empty string.
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return {};
    return columnText(stmt.get(), 0);
}

int TarotDatabase::rowCount(const QString &table, bool *ok) const
{
    // Cleared first, so every early return leaves *ok false.
    if (ok)
        *ok = false;
    if (!d->db || !isValidTableName(table))
        return 0;
    Statement stmt(d->db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
    // A damaged page shows up as a failing step, which leaves *ok false.
    if (!stmt.isValid() || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return 0;
    if (ok)
        *ok = true;
    return sqlite3_column_int(stmt.get(), 0);
}

bool TarotDatabase::everyPageReadable() const
{
    if (!d->db)
        return false;
    // The engine's quick check walks every page of every table and index,
    // the overflow pages of long texts among them, which counting rows skips.
    Statement stmt(d->db, QStringLiteral("PRAGMA quick_check(1)"));
    // With an argument of 1 the check reports at most one problem; when there is none, its single
    // row reads "ok".
    if (!stmt.isValid() || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return false;
    const QString result = columnText(stmt.get(), 0);
    if (result == QLatin1String("ok"))
        return true;
    qCWarning(lcDatabase).noquote() << "quick check of" << d->path << ":" << result;
    return false;
}

int TarotDatabase::pageCacheSize() const
{
    if (!d->db)
        return 0;
    Statement stmt(d->db, QStringLiteral("PRAGMA cache_size"));
    return stmt.isValid() && sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : 0;
}

void TarotDatabase::setPageCacheSize(int size)
{
    if (d->db && size != 0)
        sqlite3_exec(d->db, QByteArray("PRAGMA cache_size = " + QByteArray::number(size)).constData(), nullptr, nullptr, nullptr);
}

bool TarotDatabase::hasTable(const QString &table) const
{
    if (!d->db || !isValidTableName(table))
        return false;
    // COLLATE NOCASE lets "Karten" find "karten". Only entries of type 'table' count, so a view of
    // that name does not.
    Statement stmt(d->db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!stmt.isValid())
        return false;
    const QByteArray utf8 = table.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

QStringList TarotDatabase::keywordsOfCard(int cardNumber) const
{
    QStringList rows;
    if (!d->db)
        return rows;
    // Unlike text(), this matches the "id" column, not the row position.
    Statement stmt(d->db, QStringLiteral("Select stichworter from stichworter where id = ?"));
    if (!stmt.isValid())
        return rows;
    sqlite3_bind_int(stmt.get(), 1, cardNumber);
    // Every matching row is appended; a step error ends the loop with the rows read so far.
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        rows << columnText(stmt.get(), 0);
    return rows;
}

bool TarotDatabase::writeKeywords(int row, const QString &text)
{
    // The mode is checked here, so a read-only connection fails without running any SQL.
    if (!d->db || d->mode != Mode::ReadWrite || row < 1)
        return false;
    // The subquery picks the row-th row in rowid order, as text() does, so writeKeywords(n)
    // changes what text("stichworter", n) returns.
    Statement stmt(d->db, QStringLiteral(
        "UPDATE stichworter SET stichworter = ?1 "
        "WHERE rowid = (SELECT rowid FROM stichworter ORDER BY rowid LIMIT 1 OFFSET ?2)"));
    if (!stmt.isValid())
        return false;
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 2, row - 1);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) {
        qCWarning(lcDatabase) << "cannot save a note:" << sqlite3_extended_errcode(d->db) << sqlite3_errmsg(d->db);
        // The extended code is taken from the failed step and turned into a sentence for
        // errorString().
        d->error = QStringLiteral("The note could not be saved: %1").arg(plainReason(sqlite3_extended_errcode(d->db), d->path));
        return false;
    }
    // A row past the end matches nothing: the step still returns SQLITE_DONE, but no row changes,
    // so the result is false and d->error is left as it was.
    return sqlite3_changes(d->db) == 1;
}

#include "TarotDatabase.h"

#include "CipherKey.h"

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
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt, column));
}

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

struct TarotDatabase::Private
{
    sqlite3 *db = nullptr;
    Mode mode = Mode::ReadOnly;
    QString path;
    QString error;
};

TarotDatabase::TarotDatabase()
    : d(std::make_unique<Private>())
{
}

TarotDatabase::~TarotDatabase()
{
    close();
}

bool TarotDatabase::isValidTableName(const QString &table)
{
    // A letter, then up to 63 letters, digits or underscores (ASCII only).
    auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (table.isEmpty() || table.size() > 64 || !isLetter(table.front()))
        return false;
    return std::all_of(table.begin(), table.end(), [&](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

bool TarotDatabase::open(const QString &path, const QString &password, Mode mode)
{
    close();
    d->path = path;
    d->mode = mode;
    d->error.clear();

    const QFileInfo info(path);
    if (!info.exists()) {
        d->error = QStringLiteral("The card database \"%1\" does not exist.").arg(path);
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        d->error = QStringLiteral("The card database \"%1\" cannot be read (no permission, or it is not a file).").arg(path);
        return false;
    }

    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        d->error = QStringLiteral("The card database \"%1\" cannot be opened: %2.")
                       .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }

    applyCipherKey(db, password);
    sqlite3_busy_timeout(db, 2000);

    // The key is only checked when the first page is read.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_NOTADB)
            d->error = QStringLiteral("The card database \"%1\" cannot be opened: the password is wrong or the file is damaged.").arg(path);
        else
            d->error = QStringLiteral("The card database \"%1\" cannot be read: %2.").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return false;
    }
    d->db = db;
    return true;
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

QString TarotDatabase::text(const QString &table, int row) const
{
    if (!d->db || row < 1 || !isValidTableName(table))
        return {};
    Statement stmt(d->db, QStringLiteral("SELECT %1 FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?").arg(quoted(table)));
    if (!stmt.isValid()) {
        qCWarning(lcDatabase) << "no table" << table;
        return {};
    }
    sqlite3_bind_int(stmt.get(), 1, row - 1);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return {};
    return columnText(stmt.get(), 0);
}

int TarotDatabase::rowCount(const QString &table, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!d->db || !isValidTableName(table))
        return 0;
    Statement stmt(d->db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
    if (!stmt.isValid() || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return 0;
    if (ok)
        *ok = true;
    return sqlite3_column_int(stmt.get(), 0);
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
    Statement stmt(d->db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!stmt.isValid())
        return false;
    const QByteArray utf8 = table.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

QStringList TarotDatabase::keywordsOfCard(int cardNumber) const
{
    QStringList rows;
    if (!d->db)
        return rows;
    Statement stmt(d->db, QStringLiteral("Select stichworter from stichworter where id = ?"));
    if (!stmt.isValid())
        return rows;
    sqlite3_bind_int(stmt.get(), 1, cardNumber);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        rows << columnText(stmt.get(), 0);
    return rows;
}

bool TarotDatabase::writeKeywords(int row, const QString &text)
{
    if (!d->db || d->mode != Mode::ReadWrite || row < 1)
        return false;
    Statement stmt(d->db, QStringLiteral(
        "UPDATE stichworter SET stichworter = ?1 "
        "WHERE rowid = (SELECT rowid FROM stichworter ORDER BY rowid LIMIT 1 OFFSET ?2)"));
    if (!stmt.isValid())
        return false;
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 2, row - 1);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        d->error = QStringLiteral("The note could not be saved: %1.").arg(QString::fromUtf8(sqlite3_errmsg(d->db)));
        return false;
    }
    return sqlite3_changes(d->db) == 1;
}

TarotDatabase::KeywordWrite TarotDatabase::writeKeywordsIfUnchanged(int row, const QString &expected, const QString &text)
{
    if (!d->db || d->mode != Mode::ReadWrite || row < 1)
        return KeywordWrite::Failed;
    // The stored bytes are compared as they are (a missing text counts as empty).
    Statement stmt(d->db, QStringLiteral(
        "UPDATE stichworter SET stichworter = ?1 "
        "WHERE rowid = (SELECT rowid FROM stichworter ORDER BY rowid LIMIT 1 OFFSET ?2) "
        "AND coalesce(CAST(stichworter AS BLOB), x'') = ?3"));
    d->error.clear();
    if (!stmt.isValid()) {
        d->error = QStringLiteral("The note could not be saved: %1.").arg(QString::fromUtf8(sqlite3_errmsg(d->db)));
        return KeywordWrite::Failed;
    }
    const QByteArray utf8 = text.toUtf8();
    const QByteArray expectedUtf8 = expected.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 2, row - 1);
    sqlite3_bind_blob(stmt.get(), 3, expectedUtf8.constData(), int(expectedUtf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        d->error = QStringLiteral("The note could not be saved: %1.").arg(QString::fromUtf8(sqlite3_errmsg(d->db)));
        return KeywordWrite::Failed;
    }
    if (sqlite3_changes(d->db) == 1)
        return KeywordWrite::Written;
    if (rowCount(QStringLiteral("stichworter")) < row)
        return KeywordWrite::Failed; // no such row: nothing anyone could have changed
    return KeywordWrite::ChangedElsewhere;
}

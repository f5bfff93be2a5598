// Builds the encrypted card database template from the plain-text sources.
// Usage: makedb MANIFEST OUTPUT
// The password is the program's default database password, so the template
// opens with a fresh installation's settings.

#include "CipherKey.h"
#include "ContentSource.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <sqlite3.h>

namespace {

// Prints "makedb: message" to stderr and returns exit status 1, so that main can write return
// fail(...).
int fail(const QString &message)
{
    std::fprintf(stderr, "makedb: %s\n", qPrintable(message));
    return 1;
}

// Runs SQL without a result callback. On failure it copies SQLite's message into *error (a fixed
// text when none was given) and frees it.
bool exec(sqlite3 *db, const QByteArray &sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = QString::fromUtf8(msg ? msg : "unknown error");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: makedb MANIFEST OUTPUT"));

    QList<ContentTable> tables;
    QString error;
    if (!ContentSource::loadAll(args.at(1), &tables, &error))
        return fail(error);

    const QString output = args.at(2);
    // The database is built under OUTPUT.building and renamed only after a successful commit, so a
    // failed build leaves any existing OUTPUT untouched.
    const QString temp = output + QStringLiteral(".building");
    // A leftover file at that path is removed so that SQLite creates a fresh one.
    QFile::remove(temp);

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("cannot create ") + temp);
    // The key is applied right after opening, before the first statement runs.
    applyCipherKey(db, SettingsStore::defaultDatabasePassword());

    // All tables go in one transaction. Once ok is false, the later steps are skipped and COMMIT
    // is never run.
    bool ok = exec(db, "BEGIN", &error);
    for (const ContentTable &table : tables) {
        if (!ok)
            break;
        // The names come from the manifest and are quoted as identifiers: tag1/Tag1 gives CREATE
        // TABLE "tag1" (id INTEGER PRIMARY KEY, "Tag1" TEXT NOT NULL).
        const QByteArray create = QStringLiteral("CREATE TABLE \"%1\" (id INTEGER PRIMARY KEY, \"%2\" TEXT NOT NULL)")
                                      .arg(table.name, table.field).toUtf8();
        ok = exec(db, create, &error);
        sqlite3_stmt *stmt = nullptr;
        const QByteArray insert = QStringLiteral("INSERT INTO \"%1\" (id, \"%2\") VALUES (?, ?)").arg(table.name, table.field).toUtf8();
        // The prepare is skipped when CREATE failed, so stmt stays null and the row loop exits at
        // once.
        if (ok && sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        }
        for (const ContentRow &row : table.rows) {
            if (!ok)
                break;
            const QByteArray text = row.text.toUtf8();
            // The reset lets the one prepared statement be stepped again for each row.
            sqlite3_reset(stmt);
            // The row's "[N]" number becomes its id.
            sqlite3_bind_int(stmt, 1, row.number);
            // SQLITE_TRANSIENT makes SQLite copy the text, because text is destroyed at the end of
            // each iteration.
            sqlite3_bind_text(stmt, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                error = QString::fromUtf8(sqlite3_errmsg(db));
                ok = false;
            }
        }
        // Runs for each table, including when stmt is null, for which finalize does nothing.
        sqlite3_finalize(stmt);
    }
    if (ok)
        ok = exec(db, "COMMIT", &error);
    // The handle is closed before the file is removed or renamed.
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(temp);
        return fail(error);
    }
    // QFile::rename does not overwrite an existing file, so the old output is removed first.
    QFile::remove(output);
    if (!QFile::rename(temp, output))
        return fail(QStringLiteral("cannot move the database to ") + output);
    return 0;
}

/*
 * Registers an SQLite VFS named "interrupted-save" once; it copies the default VFS except for its
 * delete hook. make() runs a one-row UPDATE through it. When SQLite deletes the rollback journal
 * at the end of the commit, the hook copies the journal and the database file into the
 * InterruptedSave that s_capture points to.
 */
#include "InterruptedSave.h"

#include "CipherKey.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs s_vfs;
sqlite3_vfs *s_base = nullptr;
InterruptedSave *s_capture = nullptr;

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int deleteAfterCopying(sqlite3_vfs *, const char *name, int syncDir)
{
    const QString journal = QFile::decodeName(name);
    if (s_capture && journal.endsWith(QLatin1String("-journal"))) {
        s_capture->journal = contentOf(journal);
        // The database path is the journal path with "-journal" cut off, e.g. "notes.db-journal"
        // gives "notes.db".
        s_capture->after = contentOf(journal.chopped(int(std::strlen("-journal"))));
    }
    // The copies are taken before the base VFS deletes the file, so the journal is still whole.
    return s_base->xDelete(s_base, name, syncDir);
}

const char *vfsName()
{
    if (!s_base) {
        s_base = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps every other method of the default VFS. Registering with 0
        // leaves the default unchanged, so only opens that name this VFS use it.
        s_vfs = *s_base;
        s_vfs.zName = "interrupted-save";
        s_vfs.xDelete = deleteAfterCopying;
        sqlite3_vfs_register(&s_vfs, 0);
    }
    return s_vfs.zName;
}

} // namespace

InterruptedSave InterruptedSave::make(const QString &path, const QString &password, int row, const QString &note)
{
    InterruptedSave save;
    save.before = contentOf(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, vfsName()) != SQLITE_OK) {
        sqlite3_close(db);
        // On failure sqlite3_open_v2 may still hand back a handle; it is closed, and an empty,
        // invalid result is returned.
        return {};
    }
    applyCipherKey(db, password);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = note.toUtf8();
    bool saved = sqlite3_prepare_v2(db,
                                    "UPDATE stichworter SET stichworter = ?1 WHERE rowid = "
                                    "(SELECT rowid FROM stichworter ORDER BY rowid LIMIT 1 OFFSET ?2)",
                                    -1, &stmt, nullptr)
        == SQLITE_OK;
    if (saved) {
        sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // `row` is 1-based, so OFFSET row-1 in rowid order makes row 1 the row with the smallest
        // rowid.
        sqlite3_bind_int(stmt, 2, row - 1);
        // Capture is armed only around the step, so deletes at other times pass straight through.
        s_capture = &save;
        // Only exactly one changed row counts as saved; a row past the end changes nothing and
        // gives an invalid result.
        saved = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_changes(db) == 1;
        s_capture = nullptr;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return saved ? save : InterruptedSave();
}

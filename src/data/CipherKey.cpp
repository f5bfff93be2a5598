/*
 * Hands the password's UTF-8 bytes to SQLCipher as the key, then sets its key-derivation iteration
 * count.
 */
#include "CipherKey.h"

#include <sqlite3.h>

void applyCipherKey(sqlite3 *db, const QString &password)
{
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA kdf_iter = 16000", nullptr, nullptr, nullptr);
}

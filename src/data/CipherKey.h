#pragma once

#include <QString>

struct sqlite3;

// Keys a freshly opened SQLCipher connection. Every place that creates or
// opens the card database uses this, so that they agree on the key
// derivation. The database's password is a program setting, not a secret the
// user chose, so the derivation is kept light enough not to slow the start.
void applyCipherKey(sqlite3 *db, const QString &password);

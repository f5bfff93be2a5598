#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The user's own copy of the card database. It is made from the program's
// template on the first run and never replaced afterwards, so the user's notes
// survive updates of the program.
namespace WorkingCopy {

enum class Result { AlreadyThere, Copied, Failed };

// The files SQLite keeps beside a database while it writes, and leaves there
// when a save is cut short: "-journal", "-wal" and "-shm". They belong to
// their database alone, and one beside another database would be played into it.
QStringList companionSuffixes();

// Makes `target` from `templatePath` unless `target` exists. The copy goes to
// a temporary file in the target's folder first and is renamed into place, so
// a failed copy leaves nothing half-written. Companion files of an earlier
// copy still lying there are set aside first (as "tarot-leftover-<date>.db-journal"),
// so that the fresh copy never starts beside them. On failure *error says why.
Result ensure(const QString &templatePath, const QString &target, QString *error);

// A free name beside `path` for a copy that is put aside, such as
// "tarot-damaged-2025-03-14.db" (`why` is "damaged"); a number is added when
// the name, or the name of one of its companions, is taken.
QString asideName(const QString &path, const QDate &date, const QString &why = QStringLiteral("damaged"));

// Moves the copy at `path` to `aside` by renaming it, together with its
// companion files: nothing is deleted, since it may hold the user's notes.
// On failure nothing has moved and *error says why.
bool setAside(const QString &path, const QString &aside, QString *error);

} // namespace WorkingCopy

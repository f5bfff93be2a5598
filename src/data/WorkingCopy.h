#pragma once

#include <QDate>
#include <QString>

// The user's own copy of the card database. It is made from the program's
// template on the first run and never replaced afterwards, so the user's notes
// survive updates of the program.
namespace WorkingCopy {

enum class Result { AlreadyThere, Copied, Failed };

// Makes `target` from `templatePath` unless `target` exists. The copy goes to
// a temporary file in the target's folder first and is renamed into place, so
// a failed copy leaves nothing half-written. On failure *error says why.
Result ensure(const QString &templatePath, const QString &target, QString *error);

// A free name beside `path` for a copy that is put aside, such as
// "tarot-damaged-2025-03-14.db"; a number is added when the name is taken.
QString asideName(const QString &path, const QDate &date);

// Moves the copy at `path` to `aside` by renaming it: it is never deleted,
// since it may hold the user's notes. On failure *error says why.
bool setAside(const QString &path, const QString &aside, QString *error);

} // namespace WorkingCopy

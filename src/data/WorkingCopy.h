#pragma once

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

} // namespace WorkingCopy

/*
 * Finds the program's data folder and the user's per-user folder. programFile builds on
 * programFolder, and userProgramFolder builds on userDataFolder; every call works the path out
 * afresh.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProgramPaths {

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("MIRELUNE_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);

    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(exeDir + QLatin1Char('/') + QStringLiteral(MIRELUNE_DATA_FROM_BIN));
    // The installed location counts only when tarot.db is there; otherwise the executable's own
    // folder is used, as in a build tree.
    if (QFileInfo::exists(installed + QStringLiteral("/tarot.db")))
        return installed;
    return QDir::cleanPath(exeDir);
}

QString programFile(const QString &relativePath)
{
    return programFolder() + QLatin1Char('/') + relativePath;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString userProgramFolder()
{
    const QString base = userDataFolder();
    // An empty base gives an empty result, not the root-level path "/Mirelune".
    return base.isEmpty() ? QString() : base + QStringLiteral("/Mirelune");
}

} // namespace ProgramPaths

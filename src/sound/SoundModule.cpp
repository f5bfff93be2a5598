/*
 * Loads the sound module, a shared library, and hands out the engine its exported entry function
 * returns. candidates() lists the files to try, open() tries them in order, and engine() runs both
 * on its first call only and keeps the result in one shared State. A failure is logged once and
 * never retried, so every later call returns null.
 */
#include "SoundModule.h"

#include "SoundDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSoundModule, "mirelune.sound.module", QtInfoMsg)

namespace SoundModule {

namespace {

const QString kFileName = QStringLiteral(MIRELUNE_SOUND_MODULE_FILE);

struct State
{
    bool tried = false;
    SoundEngine *engine = nullptr;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

QStringList candidates()
{
    // A file named by MIRELUNE_SOUND_MODULE is the only candidate, with no fallback to the usual
    // places.
    const QString chosen = qEnvironmentVariable("MIRELUNE_SOUND_MODULE");
    if (!chosen.isEmpty())
        return {chosen};
    QStringList files;
    const QString programDir = qEnvironmentVariable("MIRELUNE_PROGRAM_DIR");
    if (!programDir.isEmpty())
        files << QDir(programDir).filePath(kFileName);
    const QString exeDir = QCoreApplication::applicationDirPath();
    files << QDir(exeDir).filePath(kFileName)
          << QDir::cleanPath(exeDir + QLatin1Char('/') + QStringLiteral(MIRELUNE_MODULE_FROM_BIN) + QLatin1Char('/') + kFileName);
    // Keeps the first of equal paths, so a program folder equal to the executable's folder is
    // tried once.
    files.removeDuplicates();
    return files;
}

SoundEngine *open(const QStringList &files, QString *error)
{
    QStringList reasons;
    for (const QString &file : files) {
        if (!QFileInfo::exists(file)) {
            reasons << QStringLiteral("%1: no such file").arg(file);
            continue;
        }
        // Never unloaded: the devices and the mixer live until the program ends.
        QLibrary library(file);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<SoundEngineEntry>(library.resolve(MIRELUNE_SOUND_ENTRY));
        SoundEngine *engine = entry ? entry() : nullptr;
        if (engine)
            return engine;
        reasons << QStringLiteral("%1: not a sound module").arg(file);
        library.unload();
    }
    // Joins one reason per candidate, e.g. "a.so: no such file; b.so: not a sound module".
    if (error)
        *error = reasons.join(QStringLiteral("; "));
    return nullptr;
}

SoundEngine *engine()
{
    State &s = state();
    // Set before the attempt, so an engine that fails to open stays null for the rest of the run.
    if (!s.tried) {
        s.tried = true;
        QString error;
        s.engine = open(candidates(), &error);
        if (s.engine)
            qCDebug(lcSoundModule) << "sound module opened";
        else
            qCInfo(lcSoundModule).noquote() << QStringLiteral("No sound: the sound module cannot be opened (%1).").arg(error);
    }
    return s.engine;
}

bool isTried()
{
    return state().tried;
}

} // namespace SoundModule

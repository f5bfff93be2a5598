/*
 * Registers each listed font file that exists with the application font database, and skips absent
 * files, so the system's own fonts are used instead.
 */
#include "ProgramFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace ProgramFonts {

void registerClassicFonts()
{
    static const char *const files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
    for (const char *file : files) {
        const QString path = QString::fromLatin1(file);
        if (QFileInfo::exists(path))
            QFontDatabase::addApplicationFont(path); // a missing font falls back quietly
    }
}

} // namespace ProgramFonts

#pragma once

// For looking at what a test shows: with MIRELUNE_SCREENSHOT_DIR set, a
// window is saved there as "<name>.png". Header-only.

#include <QString>
#include <QWidget>

namespace Screenshot {

inline void save(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("MIRELUNE_SCREENSHOT_DIR");
    if (window && !dir.isEmpty())
        window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace Screenshot

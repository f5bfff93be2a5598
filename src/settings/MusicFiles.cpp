#include "MusicFiles.h"

#include "AudioCd.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace MusicFiles {

QStringList entries(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty())
        return {};
    if (pattern.compare(QLatin1String("*.cda"), Qt::CaseInsensitive) == 0) {
        const QFileInfo place(folder);
        return AudioCd::trackNames(place.exists() && !place.isDir() ? folder : QString());
    }
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Matched without regard to case: "Intro.WAV" is a wave file too.
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Readable);
    QCollator order;
    order.setNumericMode(true);
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), order);
    return names;
}

QString pathOf(const QString &folder, const QString &entry)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + entry;
    return folder + QLatin1Char('/') + entry;
}

} // namespace MusicFiles

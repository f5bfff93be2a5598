/*
 * Builds the file list for a folder and a pattern. For "*.cda" it returns disc tracks through
 * AudioCd; otherwise it returns the readable files matching the pattern, sorted so that digit runs
 * compare by value and letters by case-folded character. pathOf joins a folder and an entry into
 * the name given to the device.
 */
#include "MusicFiles.h"

#include "AudioCd.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace MusicFiles {

namespace {

// "Track 2" before "Track 10", letter case ignored: the order a person
// numbering files expects (the collator's numeric mode needs ICU).
bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            const qulonglong numberA = a.mid(i, endA - i).toULongLong();
            const qulonglong numberB = b.mid(j, endB - j).toULongLong();
            // Trace for "Track 2" and "Track 10": the letters match up to the digits, then 2 < 10
            // decides. A digit run too long for qulonglong converts to 0.
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names that are equal apart from case or leading zeros fall back to plain comparison, e.g.
    // "a01" before "a1", so the order stays strict.
    return a < b;
}

} // namespace

QStringList entries(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty())
        return {};
    if (pattern.compare(QLatin1String("*.cda"), Qt::CaseInsensitive) == 0) {
        const QFileInfo place(folder);
        // A device node or image file is passed on; a directory or a missing path becomes empty,
        // meaning the default drive.
        return AudioCd::trackNames(place.exists() && !place.isDir() ? folder : QString());
    }
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Matched without regard to case: "Intro.WAV" is a wave file too.
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Readable);
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

QString pathOf(const QString &folder, const QString &entry)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + entry;
    return folder + QLatin1Char('/') + entry;
}

} // namespace MusicFiles

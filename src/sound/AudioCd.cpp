/*
 * Converts between the audio track numbers the sound engine reports and "TrackNN.cda" names, in
 * both directions.
 */
#include "AudioCd.h"

#include "SoundDevice.h"
#include "SoundModule.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace AudioCd {

QStringList trackNames(const QString &device)
{
    QStringList names;
    SoundEngine *engine = SoundModule::engine();
    const QList<int> tracks = engine ? engine->audioTracks(device) : QList<int>();
    for (int track : tracks)
        names << trackName(track);
    return names;
}

int trackNumber(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^track(\\d{1,2})\\.cda$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The folder part may use either separator: the settings window joins with "\".
    QString name = fileName;
    // lastIndexOf gives -1 when a separator is absent, so qMax(-1, -1) + 1 keeps the whole name.
    // For example, "C:\Music\Track03.cda" becomes "Track03.cda", which is number 3.
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return 0;
    const int track = match.captured(1).toInt();
    // The pattern lets "Track00.cda" through; this range check turns it into 0.
    return track >= 1 && track <= 99 ? track : 0;
}

QString trackName(int track)
{
    return QStringLiteral("Track%1.cda").arg(track, 2, 10, QLatin1Char('0'));
}

} // namespace AudioCd

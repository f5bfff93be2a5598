#pragma once

#include <QString>
#include <QStringList>

// An audio CD has no files on Linux; the program names its tracks
// "Track01.cda", "Track02.cda", ... so that file lists and the multimedia
// device can treat them like files.
namespace AudioCd {

// The audio tracks of the CD in the drive, in order; empty when there is no
// drive, no disc or no audio track. device is a drive ("/dev/sr0") or a CUE or
// BIN image; empty means the system's default drive (MIRELUNE_CD_DEVICE
// overrides it).
QStringList trackNames(const QString &device = QString());

// The track number a name like "Track03.cda" or ".../Track03.cda" stands for
// (letter case ignored), or 0 when the name is not a track name.
int trackNumber(const QString &fileName);

// "Track03.cda" for 3.
QString trackName(int track);

} // namespace AudioCd

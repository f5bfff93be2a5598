#pragma once

#include <QString>
#include <QStringList>

// What the file list of the settings window holds for a folder and a
// pattern. For "*.cda" the entries are the audio tracks of a disc: of the
// folder itself when it is a drive or a CUE image, else of the system's CD
// drive; the device then plays "<folder>/TrackNN.cda" like a file.
namespace MusicFiles {

// The files of `folder` that match `pattern` (letter case ignored), numbers
// in the names in counting order ("2.jpg" before "10.jpg").

QStringList entries(const QString &folder, const QString &pattern);

// The full name the device opens for an entry of the list.
QString pathOf(const QString &folder, const QString &entry);

} // namespace MusicFiles

#pragma once

#include <QList>
#include <QString>

// The drives a Linux user picks from: the mounted volumes that hold files
// (no kernel or memory file systems) and the optical drives, mounted or not,
// whose audio CDs have no files at all.
struct Drive
{
    QString path;   // mount point ("/", "/media/anna/USB") or device ("/dev/sr0")
    QString label;  // what the drive list shows
    bool optical = false;
};

namespace DriveList {

// Mounted volumes first, then the optical drives. MIRELUNE_CD_DEVICE (a drive
// or a CUE image) counts as an optical drive, so a disc image can stand in.
QList<Drive> drives();

// The drive that holds `path`: the longest mount point in front of it, or the
// optical drive named by it; "/" when nothing better fits.
QString driveOf(const QString &path);

} // namespace DriveList

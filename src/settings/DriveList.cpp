/*
 * Lists the drives for the chooser: the mounted volumes that pass a filter of system mount points
 * and file system types, followed by the optical devices. driveOf asks drives() afresh on every
 * call and matches a path against that list.
 */
#include "DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace DriveList {

namespace {

bool holdsUserFiles(const QStorageInfo &volume)
{
    // Kernel, memory and container file system types. A volume of one of these is left out even
    // when it is mounted outside the skipped prefixes.
    static const QList<QByteArray> systemTypes{"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup",
                                               "cgroup2", "overlay", "squashfs", "securityfs", "pstore",
                                               "bpf", "tracefs", "debugfs", "mqueue", "hugetlbfs",
                                               "configfs", "fusectl", "autofs", "ramfs", "nsfs"};
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QString root = volume.rootPath();
    // The root volume is kept before the type test, so a root of type overlay, as in a container,
    // still counts.
    if (root == QLatin1String("/"))
        return true;
    for (const char *skip : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"}) {
        // A plain text prefix, so mounts anywhere below these folders, such as /run/media/..., are
        // left out too.
        if (root.startsWith(QLatin1String(skip)))
            return false;
    }
    return !systemTypes.contains(volume.fileSystemType());
}

QStringList opticalDevices()
{
    QStringList devices;
    const QString standIn = qEnvironmentVariable("MIRELUNE_CD_DEVICE");
    // A device named by the environment variable comes first among the optical drives, even when
    // it lies outside /dev.
    if (!standIn.isEmpty())
        devices << standIn;
    // Only /dev entries named sr followed by a digit, sorted by name. QDir::System is needed
    // because device nodes are not regular files.
    const QFileInfoList found = QDir(QStringLiteral("/dev")).entryInfoList({QStringLiteral("sr[0-9]*")},
                                                                          QDir::System | QDir::Files, QDir::Name);
    for (const QFileInfo &device : found)
        devices << device.absoluteFilePath();
    return devices;
}

} // namespace

QList<Drive> drives()
{
    QList<Drive> list;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!holdsUserFiles(volume))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName();
        // The display name is added in brackets only when it differs from the mount point, for
        // example "/mnt/data (Data)".
        list.append({root, name == root ? root : QStringLiteral("%1 (%2)").arg(root, name), false});
    }
    for (const QString &device : opticalDevices())
        list.append({device, QStringLiteral("CD: %1").arg(device), true});
    return list;
}

QString driveOf(const QString &path)
{
    // Starts at "/" so that a path on no listed volume still gets a drive.
    QString best = QStringLiteral("/");
    const QString clean = QDir::cleanPath(path);
    for (const Drive &drive : drives()) {
        if (drive.optical) {
            // An optical drive matches only its own device path, never a path below it.
            if (clean == QDir::cleanPath(drive.path))
                return drive.path;
            continue;
        }
        const QString root = QDir::cleanPath(drive.path);
        // The separator test keeps "/mnt/data2" from counting as inside "/mnt/data". Only a root
        // that already ends in "/" is used as it stands.
        const bool inside = clean == root || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        // The longest root wins. For "/mnt/data/deck", with "/" and "/mnt/data" both listed,
        // "/mnt/data" is chosen.
        if (inside && root.size() > best.size())
            best = drive.path;
    }
    return best;
}

} // namespace DriveList

#pragma once

#include <QString>

// A folder on a disk with no room left, for tests of what the program does
// when a write fails half-way. Where the test may mount file systems (it runs
// as root), the folder is a small tmpfs that fill() takes up to the last
// page, so the kernel itself answers ENOSPC; elsewhere it is an ordinary
// folder and, once filled, every write through AtomicFileWriter fails with
// ENOSPC after the room that fill() leaves.
class FullDisk
{
public:
    // Creates `folder` when needed and mounts a disk of `capacity` bytes on it.
    explicit FullDisk(const QString &folder, qint64 capacity = qint64(8) << 20);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    QString folder() const { return m_folder; }
    // True when a real file system is mounted; false when writes are made to fail.
    bool isMounted() const { return m_mounted; }

    // Fills the disk, leaving `bytesFree` (rounded down to whole pages on a
    // real disk). Put the files that should be there first before this.
    void fill(qint64 bytesFree = 0);

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_simulating = false;
};

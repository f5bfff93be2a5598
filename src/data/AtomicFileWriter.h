#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

/**
 * The one way the program writes a file (journals, settings, the copy of the
 * card database): the bytes go to a temporary file beside the target, every
 * write is checked as it happens (nothing waits in a buffer), the data is
 * flushed to the disk, and only then does the temporary file replace the
 * target by a rename. A failure at any step leaves the old file as it was,
 * removes the temporary file, and failureReason() says why in plain words
 * ("the disk is full").
 *
 * Use it as a write-only QIODevice: open(), write() as often as needed, then
 * commit(). Destroying it without a commit throws the new bytes away.
 *
 * Through a symbolic link the file the link leads to is replaced, and the
 * link stays; a target that is a device, a named pipe or a socket (or a link
 * to one) is refused. Temporary files that earlier saves of the same file
 * left behind (killed half-way) are removed when a new save opens.
 */
class AtomicFileWriter : public QIODevice
{
public:
    explicit AtomicFileWriter(const QString &target, QObject *parent = nullptr);
    ~AtomicFileWriter() override;

    /// Writes `content` to `target` in one go. On failure *reason (when given)
    /// says why, and the old file is untouched.
    static bool writeFile(const QString &target, QByteArrayView content, QString *reason = nullptr);

    QString target() const { return m_target; }

    /// Creates the temporary file; the mode must be WriteOnly.
    bool open(OpenMode mode = WriteOnly) override;
    /// Flushes the data to the disk and puts the file in place. False when
    /// any step failed, now or in an earlier write().
    bool commit();
    /// Throws the new bytes away; the old file stays.
    void discard();

    /// Why the last open, write or commit failed, in plain words; empty when nothing failed.
    QString failureReason() const { return m_reason; }

    /// Plain words for a system error number: ENOSPC is "the disk is full".
    static QString reasonFor(int errorNumber);

    /// For tests on systems where no full file system can be made: every
    /// write from now on fails with `errorNumber` after the bytes that
    /// `bytesBeforeFailure` allows (0 switches it off).
    static void simulateWriteFailure(int errorNumber, qint64 bytesBeforeFailure = 0);

    bool isSequential() const override { return true; }

    /// How long a temporary file of an earlier save must have lain unchanged
    /// before a new save of the same file removes it.
    static constexpr qint64 kLeftoverAgeSeconds = 10 * 60;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(int errorNumber);
    void removeTemporary();
    static void removeLeftovers(const QString &folder, const QString &fileName);

    static constexpr int kMostLinks = 40; // as many links in a row as the system follows

    QString m_target;   // the file the data is for (a symbolic link's target when it is one)
    QString m_named;    // the name the writer was given
    QString m_temporary;
    int m_fd = -1;
    QString m_reason;
    qint64 m_written = 0;
};

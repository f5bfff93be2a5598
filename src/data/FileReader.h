#pragma once

#include <QByteArray>
#include <QString>

/**
 * The one way the program reads a file that a user can name or replace: the
 * journal, the card pictures, the music, the settings file. Only a regular
 * file is read (a named pipe would block for ever, a device like /dev/zero
 * never ends), the kind is checked on the open file itself, opening never
 * blocks, and reading stops at the limit whatever the file's size claims.
 * A refusal says in plain words what the file is ("it is a named pipe
 * (FIFO), not a file").
 *
 * Only Qt Core is used, so the sound module can read through it too.
 */
class FileReader
{
public:
    enum class Problem {
        None,
        Missing,     ///< no file (or a link to nothing)
        Folder,      ///< a folder, not a file
        NamedPipe,   ///< a FIFO
        Device,      ///< a character or block device
        Socket,      ///< a local socket
        NotAllowed,  ///< no permission to read it
        TooLarge,    ///< more bytes than the limit allows
        ReadError,   ///< the system refused to open or read it
    };

    FileReader(const QString &path, qint64 maxBytes);
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    /// Checks what `path` is and opens it when it is a regular file within
    /// the limit; never waits for a writer or a device.
    bool open();
    /// Everything in the opened file, at most maxBytes; a file that turns out
    /// longer than that while it is read gives nothing and Problem::TooLarge.
    QByteArray readAll();
    /// The opened file mapped read-only, size() bytes; null when the file is
    /// empty or cannot be mapped (then readAll() serves). Valid until the
    /// reader is destroyed.
    uchar *map();
    /// The size of the opened file.
    qint64 size() const { return m_size; }

    Problem problem() const { return m_problem; }
    /// What is wrong, as a phrase that fits after "cannot be read:"; empty
    /// when nothing is.
    QString reason() const { return m_reason; }

    /// Opens and reads `path` in one go; on failure the result is empty and
    /// *problem and *reason (when given) say why.
    static QByteArray read(const QString &path, qint64 maxBytes, Problem *problem = nullptr,
                           QString *reason = nullptr);

    /// What lies at `path`, without opening it: Problem::None for a regular
    /// file (through links), else what it is, with *reason in plain words.
    static Problem inspect(const QString &path, QString *reason = nullptr);

private:
    bool check(const QByteArray &name);
    bool fail(Problem problem, const QString &reason);
    bool failForErrno(int errorNumber);
    bool failForKind(unsigned mode);
    void close();

    QString m_path;
    qint64 m_maxBytes;
    bool m_throughLink = false;
    int m_fd = -1;
    qint64 m_size = 0;
    void *m_mapped = nullptr;
    Problem m_problem = Problem::None;
    QString m_reason;
};

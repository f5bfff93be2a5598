#include "SettingsStore.h"

#include "AtomicFileWriter.h"
#include "FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Options");

// A settings file holds a dozen short lines; far more is not one.
constexpr qint64 kMaxSettingsBytes = qint64(4) << 20;

// Values are stored on one line each; backslash, CR and LF are escaped so
// that any string comes back unchanged.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar next = raw[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += next;
    }
    return out;
}

bool isSectionHeader(QStringView line, QString *name)
{
    const QStringView t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed().toString();
    return true;
}

// Splits "key=value"; returns false for lines that are not an entry.
bool splitEntry(QStringView line, QString *key, QStringView *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed().toString();
    if (key->isEmpty() || key->startsWith(QLatin1Char(';')) || key->startsWith(QLatin1Char('#')))
        return false;
    *value = line.mid(eq + 1);
    return true;
}

// One line of the file as it is on the disk, with its own line end ("\n",
// "\r\n", or none at the end of the file), so that a write changes the bytes
// of the lines it changes and no others: a value in another encoding (a deck
// path in Latin-1) stays byte for byte.
struct Line
{
    QByteArray bytes;
    QByteArray end;
    QString text; // the bytes as UTF-8, for finding sections and keys
};

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        line.bytes = bytes.mid(start, newline < 0 ? -1 : newline - start);
        if (newline >= 0)
            line.end = line.bytes.endsWith('\r') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
        if (line.end.size() == 2)
            line.bytes.chop(1);
        // A damaged file is read as far as it goes: undecodable bytes become
        // replacement characters and lines that are no entries are skipped.
        line.text = QString::fromUtf8(line.bytes);
        if (lines.isEmpty() && line.text.startsWith(QChar(0xfeff)))
            line.text.remove(0, 1); // a byte order mark some editors write
        lines << line;
        start = newline < 0 ? bytes.size() : newline + 1;
    }
    return lines;
}

// The file's lines; a missing file has none. When the file is there but
// cannot be read, *unreadable says why.
QList<Line> readLines(const QString &path, QString *unreadable = nullptr)
{
    auto cannotRead = [unreadable](const QString &reason) {
        if (unreadable)
            *unreadable = reason;
        return QList<Line>();
    };
    // Only a regular file of a settings file's size is read: a named pipe
    // in its place must not hold up the start.
    FileReader::Problem problem = FileReader::Problem::None;
    QString reason;
    const QByteArray bytes = FileReader::read(path, kMaxSettingsBytes, &problem, &reason);
    if (problem == FileReader::Problem::Missing)
        return {};
    if (problem == FileReader::Problem::Folder)
        return cannotRead(QStringLiteral("there is a folder of that name"));
    if (problem != FileReader::Problem::None)
        return cannotRead(reason);
    return splitLines(bytes);
}

} // namespace

QStringList SettingsStore::knownKeys()
{
    QStringList keys;
    for (const char *k : {Pfad, Musikja, Wavdat, Musakt, Bilder, GdjeLaufwerk, Uvod, MusPfad, DrivePfad, Kennwort,
                          ReducedMotion, RecentJournals})
        keys << QString::fromLatin1(k);
    return keys;
}

SettingsStore::SettingsStore()
    : m_filePath(defaultFilePath())
{
}

SettingsStore::SettingsStore(const QString &filePath)
    : m_filePath(filePath)
{
}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Mirelune/EnglMirelune.ini");
}

QString SettingsStore::read(const QString &key) const
{
    const QList<Line> lines = readLines(m_filePath);
    QString section;
    QString result;
    for (const Line &raw : lines) {
        const QString &line = raw.text;
        QString name;
        if (isSectionHeader(line, &name)) {
            section = name;
            continue;
        }
        if (section.compare(kSection, Qt::CaseInsensitive) != 0)
            continue;
        QString entryKey;
        QStringView value;
        if (splitEntry(line, &entryKey, &value) && entryKey.compare(key, Qt::CaseInsensitive) == 0)
            result = unescapeValue(value); // the last entry wins, as it would on a rewrite
    }
    return result;
}

bool SettingsStore::write(const QString &key, const QString &value)
{
    m_error.clear();
    // A file that cannot be read would lose every other setting if it were
    // written now; it is left as it is.
    QString unreadable;
    QList<Line> lines = readLines(m_filePath, &unreadable);
    if (!unreadable.isEmpty()) {
        m_error = QStringLiteral("Your settings file \"%1\" cannot be read (%2), so Mirelune leaves it as it is.")
                      .arg(QDir::toNativeSeparators(m_filePath), unreadable);
        return false;
    }
    const QByteArray escaped = escapeValue(value).toUtf8();
    // New lines end the way the file's lines already do.
    QByteArray end = QByteArrayLiteral("\n");
    for (const Line &line : std::as_const(lines)) {
        if (!line.end.isEmpty()) {
            end = line.end;
            break;
        }
    }

    QString section;
    qsizetype sectionEnd = -1; // index after the last line of the Options section
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines.at(i).text;
        QString name;
        if (isSectionHeader(text, &name)) {
            section = name;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionEnd = i + 1;
            continue;
        }
        if (section.compare(kSection, Qt::CaseInsensitive) != 0)
            continue;
        if (!text.trimmed().isEmpty())
            sectionEnd = i + 1;
        QString entryKey;
        QStringView oldValue;
        if (splitEntry(text, &entryKey, &oldValue) && entryKey.compare(key, Qt::CaseInsensitive) == 0) {
            if (replaced) {
                lines.removeAt(i--); // drop duplicates left by hand edits
                continue;
            }
            // The key and the "=" keep the bytes the file has for them (its
            // spelling of the key above all); only the value is new.
            QByteArray &bytes = lines[i].bytes;
            bytes = bytes.left(bytes.indexOf('=') + 1) + escaped;
            replaced = true;
        }
    }
    if (!replaced) {
        if (sectionEnd < 0) {
            if (!lines.isEmpty() && !lines.constLast().text.isEmpty())
                lines << Line{QByteArray(), end, QString()};
            lines << Line{QByteArray('[' + kSection.toUtf8() + ']'), end, QString()};
            sectionEnd = lines.size();
        }
        lines.insert(sectionEnd, Line{key.toUtf8() + '=' + escaped, end, QString()});
    }
    QByteArray content;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        content += lines.at(i).bytes;
        // The file's last line may have had no end; one is needed once a line follows it.
        content += lines.at(i).end.isEmpty() && i + 1 < lines.size() ? end : lines.at(i).end;
    }

    const QFileInfo info(m_filePath);
    QString reason;
    if (!QDir().mkpath(info.absolutePath()))
        reason = QStringLiteral("its folder cannot be created");
    else if (AtomicFileWriter::writeFile(m_filePath, content, &reason))
        return true;
    m_error = QStringLiteral("Your settings file \"%1\" cannot be written: %2.")
                  .arg(QDir::toNativeSeparators(m_filePath), reason);
    return false;
}

bool SettingsStore::isReadable(QString *reason) const
{
    QString unreadable;
    readLines(m_filePath, &unreadable);
    if (reason)
        *reason = unreadable;
    return unreadable.isEmpty();
}

QString SettingsStore::defaultDatabasePassword()
{
    return QStringLiteral("w2k7tq9vb");
}

QString SettingsStore::databasePassword() const
{
    const QString stored = read(QString::fromLatin1(Kennwort));
    return stored.isEmpty() ? defaultDatabasePassword() : stored;
}

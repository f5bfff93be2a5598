#include "SettingsStore.h"

#include "AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Options");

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

// The file's lines; a missing file has none. When the file is there but
// cannot be read, *unreadable says why.
QStringList readLines(const QString &path, QString *unreadable = nullptr)
{
    auto cannotRead = [unreadable](const QString &reason) {
        if (unreadable)
            *unreadable = reason;
        return QStringList();
    };
    // Opened by hand, so that the reason is the system's own and not a guess.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT: return {};
        case EACCES:
        case EPERM: return cannotRead(QStringLiteral("you are not allowed to read it"));
        default: return cannotRead(QString::fromLocal8Bit(std::strerror(errno)).toLower());
        }
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotRead(file.errorString());
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return cannotRead(QStringLiteral("there is a folder of that name"));
    // A damaged file is read as far as it goes: undecodable bytes become
    // replacement characters and lines that are no entries are skipped.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return cannotRead(QStringLiteral("the disk reported an error while reading it"));
    const QString text = QString::fromUtf8(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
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
    const QStringList lines = readLines(m_filePath);
    QString section;
    QString result;
    for (const QString &line : lines) {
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
    QStringList lines = readLines(m_filePath, &unreadable);
    if (!unreadable.isEmpty()) {
        m_error = QStringLiteral("Your settings file \"%1\" cannot be read (%2), so Mirelune leaves it as it is.")
                      .arg(QDir::toNativeSeparators(m_filePath), unreadable);
        return false;
    }
    const QString entry = key + QLatin1Char('=') + escapeValue(value);

    QString section;
    qsizetype sectionEnd = -1; // index after the last line of the Options section
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionHeader(lines.at(i), &name)) {
            section = name;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionEnd = i + 1;
            continue;
        }
        if (section.compare(kSection, Qt::CaseInsensitive) != 0)
            continue;
        if (!lines.at(i).trimmed().isEmpty())
            sectionEnd = i + 1;
        QString entryKey;
        QStringView oldValue;
        if (splitEntry(lines.at(i), &entryKey, &oldValue) && entryKey.compare(key, Qt::CaseInsensitive) == 0) {
            if (replaced) {
                lines.removeAt(i--); // drop duplicates left by hand edits
                continue;
            }
            // Keep the spelling the file already uses for the key.
            lines[i] = entryKey + QLatin1Char('=') + escapeValue(value);
            replaced = true;
        }
    }
    if (!replaced) {
        if (sectionEnd < 0) {
            if (!lines.isEmpty() && !lines.constLast().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + kSection + QLatin1Char(']');
            sectionEnd = lines.size();
        }
        lines.insert(sectionEnd, entry);
    }

    const QFileInfo info(m_filePath);
    QString reason;
    if (!QDir().mkpath(info.absolutePath()))
        reason = QStringLiteral("its folder cannot be created");
    else if (AtomicFileWriter::writeFile(m_filePath, QString(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &reason))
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

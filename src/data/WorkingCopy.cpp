#include "WorkingCopy.h"

#include "AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <utility>

Q_LOGGING_CATEGORY(lcWorkingCopy, "mirelune.data.workingcopy")

namespace {

// A name is taken by a file, a folder, or a link that leads nowhere.
bool isTaken(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

// Renames without replacing anything; 0 or the system's error number.
int renameFree(const QString &from, const QString &to)
{
    // A plain rename would replace a file that came since the name was
    // chosen, hence the look first.
    if (isTaken(to))
        return EEXIST;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

QString reasonOf(int failure)
{
    return failure == EEXIST ? QStringLiteral("a file of that name is there") : AtomicFileWriter::reasonFor(failure);
}

} // namespace

namespace WorkingCopy {

QStringList companionSuffixes()
{
    return {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
}

Result ensure(const QString &templatePath, const QString &target, QString *error)
{
    if (QFileInfo::exists(target))
        return Result::AlreadyThere;

    // What an earlier copy left while it was being written would be played
    // into the fresh copy as if it were its own.
    QStringList leftovers;
    for (const QString &suffix : companionSuffixes()) {
        if (isTaken(target + suffix))
            leftovers << suffix;
    }
    if (!leftovers.isEmpty()) {
        const QString aside = asideName(target, QDate::currentDate(), QStringLiteral("leftover"));
        for (const QString &suffix : std::as_const(leftovers)) {
            if (const int failure = renameFree(target + suffix, aside + suffix)) {
                *error = QStringLiteral("The file \"%1\", left from an earlier copy of the card database, is in the way "
                                        "of a fresh copy and could not be renamed to \"%2\": %3.")
                             .arg(QDir::toNativeSeparators(target + suffix), QDir::toNativeSeparators(aside + suffix),
                                  reasonOf(failure));
                return Result::Failed;
            }
            qCInfo(lcWorkingCopy) << "set aside" << target + suffix << "as" << aside + suffix;
        }
    }

    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        *error = QStringLiteral("The folder \"%1\" for your copy of the card database cannot be created.")
                     .arg(QDir::toNativeSeparators(targetInfo.absolutePath()));
        return Result::Failed;
    }

    QFile source(templatePath);
    if (!source.exists()) {
        *error = QStringLiteral("The card database \"%1\" that comes with the program is missing. Please reinstall Mirelune.")
                     .arg(QDir::toNativeSeparators(templatePath));
        return Result::Failed;
    }
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The card database \"%1\" that comes with the program cannot be read: %2.")
                     .arg(QDir::toNativeSeparators(templatePath), source.errorString());
        return Result::Failed;
    }

    auto cannotWrite = [&](const QString &reason) {
        *error = QStringLiteral("Your copy of the card database \"%1\" cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(target), reason);
        return Result::Failed;
    };
    AtomicFileWriter copy(target);
    if (!copy.open())
        return cannotWrite(copy.failureReason());
    QByteArray chunk;
    while (!(chunk = source.read(1 << 16)).isEmpty()) {
        if (copy.write(chunk) != chunk.size())
            return cannotWrite(copy.failureReason());
    }
    if (source.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The card database \"%1\" that comes with the program cannot be read: %2.")
                     .arg(QDir::toNativeSeparators(templatePath), source.errorString());
        return Result::Failed;
    }
    if (!copy.commit())
        return cannotWrite(copy.failureReason());
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Result::Copied;
}

QString asideName(const QString &path, const QDate &date, const QString &why)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + u'-' + why + u'-'
        + date.toString(Qt::ISODate);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Companions of another copy under the name would be played into this one.
    const auto free = [](const QString &name) {
        if (isTaken(name))
            return false;
        for (const QString &companion : companionSuffixes()) {
            if (isTaken(name + companion))
                return false;
        }
        return true;
    };
    QString name = stem + suffix;
    for (int n = 2; !free(name); ++n)
        name = stem + u'-' + QString::number(n) + suffix;
    return name;
}

bool setAside(const QString &path, const QString &aside, QString *error)
{
    // The copy goes first: should the program stop before its companions
    // follow, they are left beside no copy, and the next fresh copy sets them
    // aside; the other way round, the copy would stay without the journal
    // that undoes its unfinished save.
    QStringList moved;
    int failure = renameFree(path, aside);
    QString failedFrom = path;
    QString failedTo = aside;
    if (failure == 0) {
        for (const QString &suffix : companionSuffixes()) {
            if (!isTaken(path + suffix))
                continue;
            failure = renameFree(path + suffix, aside + suffix);
            if (failure != 0) {
                failedFrom = path + suffix;
                failedTo = aside + suffix;
                break;
            }
            moved << suffix;
        }
        if (failure != 0) {
            // Back as they were, so that the copy and its companions stay together.
            for (const QString &suffix : std::as_const(moved))
                renameFree(aside + suffix, path + suffix);
            renameFree(aside, path);
        }
    }
    if (failure == 0)
        return true;
    *error = QStringLiteral("Your copy of the card database \"%1\" could not be renamed to \"%2\": %3.")
                 .arg(QDir::toNativeSeparators(failedFrom), QDir::toNativeSeparators(failedTo), reasonOf(failure));
    return false;
}

} // namespace WorkingCopy

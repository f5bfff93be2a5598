#include "WorkingCopy.h"

#include "AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace WorkingCopy {

Result ensure(const QString &templatePath, const QString &target, QString *error)
{
    if (QFileInfo::exists(target))
        return Result::AlreadyThere;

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

QString asideName(const QString &path, const QDate &date)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-damaged-")
        + date.toString(Qt::ISODate);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + u'-' + QString::number(n) + suffix;
    return name;
}

bool setAside(const QString &path, const QString &aside, QString *error)
{
    // A plain rename: nothing is copied and nothing removed. It would replace
    // a file that came since the name was chosen, hence the look first.
    const int failure = QFileInfo::exists(aside)
        ? EEXIST
        : (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0 ? 0 : errno);
    if (failure == 0)
        return true;
    *error = QStringLiteral("Your copy of the card database \"%1\" could not be renamed to \"%2\": %3.")
                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside),
                      failure == EEXIST ? QStringLiteral("a file of that name is there") : AtomicFileWriter::reasonFor(failure));
    return false;
}

} // namespace WorkingCopy

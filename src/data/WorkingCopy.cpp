#include "WorkingCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Your copy of the card database \"%1\" cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(target), copy.errorString());
        return Result::Failed;
    }
    QByteArray chunk;
    while (!(chunk = source.read(1 << 16)).isEmpty()) {
        if (copy.write(chunk) != chunk.size())
            break;
    }
    if (source.error() != QFileDevice::NoError) {
        copy.cancelWriting();
        *error = QStringLiteral("The card database \"%1\" that comes with the program cannot be read: %2.")
                     .arg(QDir::toNativeSeparators(templatePath), source.errorString());
        return Result::Failed;
    }
    if (!copy.commit()) {
        *error = QStringLiteral("Your copy of the card database \"%1\" cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(target), copy.errorString());
        return Result::Failed;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Result::Copied;
}

} // namespace WorkingCopy

#pragma once

#include <QImage>
#include <QString>

// Keeps a picture the program draws at start-up between starts, so that a
// later start shows it without drawing it again. One file in the user's cache
// folder holds the picture for one key (what the picture depends on), the
// font it was drawn with, and its raw pixels, which need no decoding: they
// start at a page boundary of the file and are mapped into memory rather
// than read, so showing them costs no copy.
//
// A file that is missing, damaged or for another key is simply not used; the
// caller draws anew. The file is replaced whole (written beside it and
// renamed), so a picture in use stays valid while another start replaces it.
// Only a program that cut the file short in place while it is mapped would
// take pixels away from under a later paint.
class PictureCache
{
public:
    // The picture kept as `fileName` in `folder`; the program's folder is defaultFolder().
    PictureCache(QString folder, QString fileName);
    static QString defaultFolder();

    struct Kept
    {
        QImage picture; // null when nothing fitting is kept
        QString font;   // the font it was drawn with
    };
    // The picture stored for `key`, of exactly `pixels` size, read-only.
    Kept load(const QString &key, QSize pixels) const;
    // Replaces what is stored (as 32-bit pixels, opaque or premultiplied as
    // the picture has an alpha channel or not); false if it could not be written.
    bool store(const QString &key, const QString &font, const QImage &picture) const;

    QString filePath() const;

    // Gives back the memory that the pixels of a picture from load() take
    // while they are not looked at; reading them again brings them back from
    // the file. Only for pictures load() returned.
    static void releaseResidentPages(const QImage &keptPicture);

private:
    QString m_folder;
    QString m_fileName;
};

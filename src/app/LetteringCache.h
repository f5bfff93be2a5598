#pragma once

#include <QImage>
#include <QString>

// Keeps the start page's drawn lettering between starts, so that the start
// page can show it without loading its font and drawing every word again.
// One file in the user's cache folder holds the picture for one key (what
// the picture depends on: program, size and pixel ratio), the font it was
// drawn with, and the picture as raw premultiplied pixels, which need no
// decoding. A file that is missing, damaged or for another key is simply not
// used; the caller draws anew.
class LetteringCache
{
public:
    // The cache in `folder`; the program's is defaultFolder().
    explicit LetteringCache(QString folder);
    static QString defaultFolder();

    struct Kept
    {
        QImage picture; // null when nothing fitting is kept
        QString font;   // the font it was drawn with
    };
    // The picture stored for `key`, of exactly `pixels` size.
    Kept load(const QString &key, QSize pixels) const;
    // Replaces what is stored; false if it could not be written.
    bool store(const QString &key, const QString &font, const QImage &picture) const;

    QString filePath() const;

private:
    QString m_folder;
};

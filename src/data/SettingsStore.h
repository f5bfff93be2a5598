#pragma once

#include <QString>
#include <QStringList>

// The per-user string store of the program: application "EnglMirelune",
// section "Options". Keys are matched without regard to letter case; a key
// that was never written reads as the empty string, and every default is
// applied by the caller that gets the empty string. Each write rewrites the
// INI file through AtomicFileWriter, so a crash or a full disk never leaves
// half a file behind; a file that cannot be read is never written over.
class SettingsStore
{
public:
    // Keys of the program (the only ones it reads or writes).
    static constexpr auto Pfad = "pfad";                 // program folder, written at every start
    static constexpr auto Musikja = "musikja";           // "ja": background music wanted
    static constexpr auto Wavdat = "wavdat";             // music player: "" MIDI, "wave", "cd"
    static constexpr auto Musakt = "musakt";             // "ja": music started in this run
    static constexpr auto Bilder = "Bilder";             // deck folder
    static constexpr auto GdjeLaufwerk = "gdjeLaufwerk"; // drive of the deck folder chooser
    static constexpr auto Uvod = "uvod";                 // non-empty: start without the intro
    static constexpr auto MusPfad = "musPfad";           // music folder
    static constexpr auto DrivePfad = "DrivePfad";       // drive of the settings window
    static constexpr auto Kennwort = "kennwort";         // password of the card database
    static constexpr auto ReducedMotion = "ReducedMotion"; // "ja": shorter deal and clearing animations
    static constexpr auto RecentJournals = "RecentJournals"; // the viewer's journals, latest first, one a line

    static QStringList knownKeys();

    // The store in the user's configuration folder.
    SettingsStore();
    // A store in an explicit file (tests, tools).
    explicit SettingsStore(const QString &filePath);

    static QString defaultFilePath();
    QString filePath() const { return m_filePath; }

    // A file that cannot be read reads like an empty one: every default applies.
    QString read(const QString &key) const;
    // Returns false when the file could not be written, or was not written
    // because it cannot be read; the old file then stays as it was and
    // errorString() says why.
    bool write(const QString &key, const QString &value);
    // A sentence for the user about the last failed write; empty after a good one.
    QString errorString() const { return m_error; }

    // False when the file is there but cannot be read; *reason then says why.
    // A missing file is readable: it holds no settings yet.
    bool isReadable(QString *reason = nullptr) const;

    // The card database's password: the "kennwort" setting, or the program's
    // default when the user never set one. Never show or log the result.
    QString databasePassword() const;
    static QString defaultDatabasePassword();

private:
    QString m_filePath;
    QString m_error;
};

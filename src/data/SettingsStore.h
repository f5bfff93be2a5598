#pragma once

#include <QString>
#include <QStringList>

// The per-user string store of the program: application "EnglMirelune",
// section "Options". Keys are matched without regard to letter case; a key
// that was never written reads as the empty string, and every default is
// applied by the caller that gets the empty string. Each write rewrites the
// INI file atomically, so a crash never leaves half a file behind.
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

    static QStringList knownKeys();

    // The store in the user's configuration folder.
    SettingsStore();
    // A store in an explicit file (tests, tools).
    explicit SettingsStore(const QString &filePath);

    static QString defaultFilePath();
    QString filePath() const { return m_filePath; }

    QString read(const QString &key) const;
    // Returns false when the file could not be written; the old file then stays.
    bool write(const QString &key, const QString &value);

    // The card database's password: the "kennwort" setting, or the program's
    // default when the user never set one. Never show or log the result.
    QString databasePassword() const;
    static QString defaultDatabasePassword();

private:
    QString m_filePath;
};

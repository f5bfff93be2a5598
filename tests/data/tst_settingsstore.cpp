/*
 * Tests SettingsStore against real files, in a fresh temporary folder for each test function. It
 * covers missing keys, keys matched whatever their case, values that survive a reread by a new
 * store, and writes that change only their own line. It also covers damaged files and failures
 * that must be reported and must leave the file as it was. The file lies in a cfg subfolder that
 * only some tests create beforehand, so a successful write must make that folder itself. FullDisk
 * and OrdinaryUser bring the folder into its failing states.
 */
#include "SettingsStore.h"

#include "FullDisk.h"
#include "OrdinaryUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function; resetting m_dir deletes the previous folder
    // with everything in it, so no test sees another test's file.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("cfg/EnglMirelune.ini"));
    }

    void missingKeyReadsEmpty()
    {
        SettingsStore store(m_path);
        QCOMPARE(store.read(QStringLiteral("uvod")), QString());
        QVERIFY(!QFile::exists(m_path)); // reading never creates the file
    }

    void keysIgnoreCase_data()
    {
        QTest::addColumn<QString>("writtenAs");
        QTest::addColumn<QString>("readAs");
        QTest::newRow("DrivePfad/drivePfad") << "DrivePfad" << "drivePfad";
        QTest::newRow("drivePfad/DrivePfad") << "drivePfad" << "DrivePfad";
        QTest::newRow("Bilder/BILDER") << "Bilder" << "BILDER";
        QTest::newRow("musakt/MusAkt") << "musakt" << "MusAkt";
    }
    void keysIgnoreCase()
    {
        QFETCH(QString, writtenAs);
        QFETCH(QString, readAs);
        SettingsStore store(m_path);
        // Succeeds although the cfg folder does not exist yet.
        QVERIFY(store.write(writtenAs, QStringLiteral("x")));
        QCOMPARE(store.read(readAs), QStringLiteral("x"));
        // Writing under the other spelling replaces the value, it adds no second key.
        QVERIFY(store.write(readAs, QStringLiteral("y")));
        QCOMPARE(store.read(writtenAs), QStringLiteral("y"));
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lowercasing the whole file and counting "key=" proves there is a single line for the
        // key, whichever spelling was written last.
        QCOMPARE(f.readAll().toLower().count(QByteArray(writtenAs.toLower().toUtf8() + '=')), 1);
    }

    void valuesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("path with blanks") << QStringLiteral("/home/a b/My Deck");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Tarot\\Bilder\\");
        // Values holding '=', '[' and ';' must not be read back as a key, a section or a comment.
        QTest::newRow("equals and brackets") << QStringLiteral("a=b [Options] ;x");
        QTest::newRow("line breaks") << QStringLiteral("one\ntwo\r\nthree");
        QTest::newRow("unicode") << QStringLiteral("Tarot \u00fcber \u010cakovec \u2728");
        QTest::newRow("leading blanks") << QStringLiteral("  x  ");
    }
    void valuesComeBackUnchanged()
    {
        QFETCH(QString, value);
        SettingsStore store(m_path);
        // The first write makes the second one replace an existing line, even with an empty value.
        QVERIFY(store.write(QStringLiteral("musPfad"), QStringLiteral("before")));
        QVERIFY(store.write(QStringLiteral("musPfad"), value));
        QCOMPARE(store.read(QStringLiteral("musPfad")), value);
        // A second store on the same file (the next program run) sees the same.
        QCOMPARE(SettingsStore(m_path).read(QStringLiteral("musPfad")), value);
    }

    void keepsOtherKeysAndSections()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The [Other] section comes first and has its own uvod, so the read below shows that the
        // store takes the value from [Options].
        f.write("[Other]\nuvod=not-mine\n\n[Options]\nuvod=Pl3eZ\nmusikja=ja\n");
        f.close();
        SettingsStore store(m_path);
        // Writing an empty value leaves the key readable as empty.
        QVERIFY(store.write(QStringLiteral("musikja"), QString()));
        QVERIFY(store.write(QStringLiteral("wavdat"), QStringLiteral("cd")));
        QCOMPARE(store.read(QStringLiteral("uvod")), QStringLiteral("Pl3eZ"));
        QCOMPARE(store.read(QStringLiteral("musikja")), QString());
        QCOMPARE(store.read(QStringLiteral("wavdat")), QStringLiteral("cd"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The other section must still be byte for byte as written.
        QVERIFY(f.readAll().contains("[Other]\nuvod=not-mine"));
    }

    // A write changes the bytes of its own line and no others, whatever
    // encoding, line ends or spelling the rest of the file has.
    void bytesTheWriteDoesNotChangeStay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        // Latin-1 bytes are not valid UTF-8 and must pass through unchanged; a new key is appended
        // at the end of [Options] with its own line end.
        QTest::newRow("a deck path in Latin-1")
            << QByteArray("[Options]\nBilder=/home/j\xfcrgen/Karten \xe0 tirer\nuvod=ja\n") << "pfad"
            << QByteArray("[Options]\nBilder=/home/j\xfcrgen/Karten \xe0 tirer\nuvod=ja\npfad=/opt/mirelune\n");
        QTest::newRow("Latin-1 in a comment and another section")
            << QByteArray("; Einstellungen f\xfcr Mirelune\n[Other]\nname=M\xfcller\n\n[Options]\nmusakt=ja\n") << "musakt"
            << QByteArray("; Einstellungen f\xfcr Mirelune\n[Other]\nname=M\xfcller\n\n[Options]\nmusakt=/opt/mirelune\n");
        // The key given as MUSAKT matches the line musakt, and the line keeps its spelling and its
        // CRLF line end.
        QTest::newRow("line ends of another system")
            << QByteArray("[Options]\r\nBilder=C:\\Tarot\\Bilder\r\nmusakt=ja\r\n") << "MUSAKT"
            << QByteArray("[Options]\r\nBilder=C:\\Tarot\\Bilder\r\nmusakt=/opt/mirelune\r\n");
        // A line end is first added after the unterminated last line, then the new line is written
        // with "\n".
        QTest::newRow("no line end after the last line")
            << QByteArray("[Options]\nuvod=ja") << "pfad" << QByteArray("[Options]\nuvod=ja\npfad=/opt/mirelune\n");
        // Replacing an unterminated last line leaves it unterminated.
        QTest::newRow("the last line replaced keeps having no end")
            << QByteArray("[Options]\npfad=/usr/share/mirelune") << "pfad" << QByteArray("[Options]\npfad=/opt/mirelune");
        // Everything up to and including '=' stays as it was, and only what follows is replaced,
        // so the blank after '=' is lost.
        QTest::newRow("blanks around the key")
            << QByteArray("[Options]\n  Pfad = /usr\n") << "pfad" << QByteArray("[Options]\n  Pfad =/opt/mirelune\n");
        // The byte order mark stays in front of the first section.
        QTest::newRow("a byte order mark")
            << QByteArray("\xef\xbb\xbf[Options]\nuvod=ja\n") << "pfad"
            << QByteArray("\xef\xbb\xbf[Options]\nuvod=ja\npfad=/opt/mirelune\n");
    }
    void bytesTheWriteDoesNotChangeStay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        SettingsStore store(m_path);
        QVERIFY(store.write(key, QStringLiteral("/opt/mirelune")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
        QCOMPARE(store.read(key), QStringLiteral("/opt/mirelune"));
    }

    void damagedFileIsReadAsFarAsItGoes()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Lines without '=', an unclosed section, an empty key, a NUL inside a line and a last
        // line with no end: the good lines among them must still be found.
        static const char damaged[] = "garbage line\n\xff\xfe\x00\x01\n[Options\n[Options]\n=novalue\nBilder=/decks/rws\nbroken\x00line\nuvod=ja";
        f.write(damaged, sizeof(damaged) - 1); // NUL bytes included
        f.close();
        SettingsStore store(m_path);
        QCOMPARE(store.read(QStringLiteral("Bilder")), QStringLiteral("/decks/rws"));
        QCOMPARE(store.read(QStringLiteral("uvod")), QStringLiteral("ja"));
        // The write must succeed on this file and leave the earlier good keys readable.
        QVERIFY(store.write(QStringLiteral("musakt"), QStringLiteral("ja")));
        QCOMPARE(store.read(QStringLiteral("musakt")), QStringLiteral("ja"));
        QCOMPARE(store.read(QStringLiteral("Bilder")), QStringLiteral("/decks/rws"));
    }

    void unwritableFileReportsFailure()
    {
        // The configuration path is a folder: the write must fail and say so.
        QVERIFY(QDir().mkpath(m_path));
        SettingsStore store(m_path);
        // Failure comes back as false.
        QVERIFY(!store.write(QStringLiteral("uvod"), QStringLiteral("x")));
    }

    // The settings as a user has them: a failed write must leave every one.
    void failedWriteLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file the user cannot read") << "unreadable" << "cannot be read (you are not allowed to read it)";
        QTest::newRow("folder the user cannot write") << "read-only" << "cannot be written: you are not allowed to write there";
        QTest::newRow("full disk") << "full" << "cannot be written: the disk is full";
    }
    void failedWriteLeavesTheFileAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // FullDisk is set up on the folder before the folder is made and is filled only after the
        // settings are written, so the original file fits and only the later writes run out of
        // room.
        const QString folder = QFileInfo(m_path).absolutePath();
        std::optional<FullDisk> disk;
        if (fault == QLatin1String("full"))
            disk.emplace(folder);
        QVERIFY(QDir().mkpath(folder));
        // Six keys; every one must survive the failed writes.
        const QByteArray settings = "[Options]\npfad=/opt/mirelune\nmusikja=ja\nwavdat=wave\nBilder=/decks/rws\nuvod=Pl3eZ\nmusakt=ja\n";
        {
            QFile f(m_path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("full")) {
            disk->fill();
        } else {
            // Unreadable: the owner may write the file but not read it. Read-only: the folder may
            // be listed and entered but not written, so no file can be created or replaced in it.
            if (fault == QLatin1String("unreadable"))
                QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
            else
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            user.emplace(QStringList{m_dir->path(), folder, m_path});
            QVERIFY(user->isInEffect());
        }

        SettingsStore store(m_path);
        // Only the unreadable case makes isReadable false, and then reads give empty strings; in
        // the other cases the settings read as usual.
        QCOMPARE(store.isReadable(), fault != QLatin1String("unreadable"));
        QCOMPARE(store.read(QStringLiteral("Bilder")), fault == QLatin1String("unreadable") ? QString() : QStringLiteral("/decks/rws"));
        // Two different writes, one emptying a key and one changing a value, must both fail.
        QVERIFY(!store.write(QStringLiteral("musakt"), QString()));
        QVERIFY(!store.write(QStringLiteral("pfad"), QStringLiteral("/usr/share/mirelune")));
        user.reset();
        // The message must say why, and where, with the path in native separators.
        QVERIFY2(store.errorString().contains(reason), qPrintable(store.errorString()));
        QVERIFY2(store.errorString().contains(QDir::toNativeSeparators(m_path)), qPrintable(store.errorString()));

        // Owner rights are restored so the file can be read back and the temporary folder removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must hold exactly the bytes written before the fault.
        QCOMPARE(f.readAll(), settings);
        // Hidden files are listed too, so any leftover file from a failed write would show; apart
        // from .filler, only the settings file may remain.
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral(".filler"));
        QCOMPARE(files, QStringList{QFileInfo(m_path).fileName()});
    }

    void databasePasswordDefault()
    {
        SettingsStore store(m_path);
        // With no file the default password is returned; a value under the key Kennwort replaces
        // it.
        QCOMPARE(store.databasePassword(), SettingsStore::defaultDatabasePassword());
        QVERIFY(store.write(QStringLiteral("Kennwort"), QStringLiteral("other")));
        QCOMPARE(store.databasePassword(), QStringLiteral("other"));
    }

    void knownKeys()
    {
        // Each of these ten names must be present exactly as spelled, since QStringList::contains
        // compares case-sensitively by default.
        const QStringList keys = SettingsStore::knownKeys();
        for (const char *k : {"pfad", "musikja", "wavdat", "musakt", "Bilder", "gdjeLaufwerk", "uvod", "musPfad", "DrivePfad",
                              "ReducedMotion"})
            QVERIFY2(keys.contains(QString::fromLatin1(k)), k);
    }

private:
    // Replaced in init; the folder goes with the object it points to.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set in init; its cfg folder is not created there.
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

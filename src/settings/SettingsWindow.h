#pragma once

#include <QMainWindow>
#include <QStringList>

#include "MusicPlayers.h"

class FolderTree;
class MMControl;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The settings window "mojOrfen". It owns the background music: its device
// "MMControl1" plays the files of the music folder one after the other, driven
// by the device's done notification. It also holds the settings menus (music
// on or out, the player, another deck, direct start, help).
//
// Once loaded it stays loaded until the program ends: its close box and
// "Exit" only hide it, so the music goes on. Only an unload while gAppClosing
// is set closes the device and lets the window go.
class SettingsWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The loaded window, loaded unseen first when it is not.
    static SettingsWindow *load();
    // The menu "Settings" of the main window.
    static void showWindow();
    // Lets the laying tables start the music on this window's device.
    static void installMusicStarter();

    MMControl *device() const { return m_device; }
    const MusicPlayer &player() const { return *m_player; }
    int currentIndex() const { return m_index; }
    QString fileFolder() const { return m_fileFolder; }
    QStringList fileEntries() const { return m_entries; }
    QString driveOfList() const;

    // The drive and folder lists as the user changes them.
    void chooseDrive(const QString &drive);
    void chooseFolder(const QString &folder);

    // Handlers of the menus and buttons, by the names of their controls.
    void mnuAn();
    void mnuAus();
    void choosePlayerFromMenu(const MusicPlayer &row);
    void playFile(int row);
    void deviceDone();
    void command1Ok();
    void command2Exit();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SettingsWindow();
    void buildMenus();
    void placeControls(QSize area);
    void loadStep();
    void setCaptionForMusic(bool on);
    void usePlayer(const MusicPlayer &row, const QString &label);
    void setFileFolder(const QString &folder);
    void openDevice(const QString &fileName);
    // Writes a setting; a failed write is told to the user unless quiet.
    void store(const char *key, const QString &value, bool quiet = false);

    QLabel *m_label1;
    QLabel *m_label2;
    FolderTree *m_dir;
    QListWidget *m_file;
    QComboBox *m_drive;
    QPushButton *m_ok;
    QPushButton *m_exit;
    MMControl *m_device;

    const MusicPlayer *m_player = nullptr;
    int m_index = 0;
    // Dir1's folder: a folder of the tree, or an optical drive chosen in the drive list.
    QString m_dirFolder;
    QString m_fileFolder;
    QStringList m_entries;
    // What plays one file after the other: the folder and its files as the
    // list held them when the music was opened or switched on.
    QString m_playFolder;
    QStringList m_playList;
};

#pragma once

#include <QDialog>

#include <functional>

class FolderTree;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The deck folder chooser "ordnerSuchen": the user picks a folder with the 78
// card pictures of another deck. The folder is checked first (DeckChecker);
// one that passes is stored under "Bilder" and the program ends, since the
// deck folder is read only at start-up.
class DeckFolderChooser : public QDialog
{
    Q_OBJECT
public:
    static DeckFolderChooser *showChooser();

    // How the program ends after a folder was connected. The program closes the
    // card database and quits; tests put a recorder in its place.
    static void setProgramEnd(std::function<void()> end);

    DeckFolderChooser();

    QString folder() const;
    QString drive() const;
    QStringList pictures() const;

    // The drive and folder lists as the user changes them.
    bool chooseDrive(const QString &drive);
    void chooseFolder(const QString &folder);
    // "Connect with this folder!": false when the folder failed the check.
    bool command1Connect();

private:
    void setFileFolder(const QString &folder);

    QLabel *m_label1;
    FolderTree *m_dir;
    QListWidget *m_file;
    QComboBox *m_drive;
    QPushButton *m_connect;
    QString m_fileFolder;
};

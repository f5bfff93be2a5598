#pragma once

#include <QTreeView>

class QFileSystemModel;

// The folder list of the settings window and the deck folder chooser: the
// folders of one drive as a tree, with the current folder selected. A folder
// chosen by the user (mouse or keyboard) is announced by folderChosen();
// setFolder() moves the selection without announcing it.
class FolderTree : public QTreeView
{
    Q_OBJECT
public:
    explicit FolderTree(QWidget *parent = nullptr);

    // Shows the folders below `root` (a drive's mount point).
    void setDriveRoot(const QString &root);
    // Selects `path`, opening the tree down to it; the root follows when the
    // path lies on another drive. Returns false when the folder does not exist.
    bool setFolder(const QString &path);
    QString folder() const { return m_folder; }

Q_SIGNALS:
    void folderChosen(const QString &path);

private:
    QFileSystemModel *m_model;
    QString m_folder;
    bool m_settingFolder = false;
};

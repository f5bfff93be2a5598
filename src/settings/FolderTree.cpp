/*
 * Shows only the folders of the file system in a single-column tree and reports each folder the
 * user moves to through folderChosen. setFolder() selects a path from code and raises
 * m_settingFolder around the selection change, so the currentChanged handler returns without
 * emitting. m_folder holds the last folder from either route.
 */
#include "FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

FolderTree::FolderTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_settingFolder || !current.isValid())
            return;
        m_folder = m_model->filePath(current);
        Q_EMIT folderChosen(m_folder);
    });
}

void FolderTree::setDriveRoot(const QString &root)
{
    setRootIndex(m_model->index(root));
}

bool FolderTree::setFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = m_model->index(m_folder);
    m_settingFolder = true;
    // When the model gives no index for the path, the folder is still recorded and true is
    // returned; only the selection stays where it was.
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
        expand(index);
    }
    m_settingFolder = false;
    return true;
}

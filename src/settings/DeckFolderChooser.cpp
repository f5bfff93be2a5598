/*
 * Builds the deck folder dialog from a drive box, a folder tree and a list of the folder's .jpg
 * files, laid out in twips, and keeps these in step. Choosing a drive or a folder sets
 * m_fileFolder and refills the file list. The connect button runs DeckChecker over m_fileFolder,
 * and only a folder without problems is written to the settings together with the drive. The user
 * is then told to restart, and the stored program end runs. That end is a replaceable function
 * held in a static.
 */
#include "DeckFolderChooser.h"

#include "DeckChecker.h"
#include "DriveList.h"
#include "FolderTree.h"
#include "Forms.h"
#include "MusicFiles.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kExplanation = QStringLiteral(
    "Mirelune comes with one standard deck. To connect another deck, copy all 78 card pictures of "
    "that deck into one folder and name them 1.jpg to 78.jpg in the program's card order, the order "
    "the tarot school shows. Choose that folder below. Further decks that may be downloaded free of "
    "charge are listed on the Mirelune web page.");

std::function<void()> &programEnd()
{
    // A function-local static, so the default end exists before any call to setProgramEnd, and a
    // replacement lasts for the rest of the run. The default closes gDatabase before leaving the
    // event loop with code 0.
    static std::function<void()> end = [] {
        gDatabase.close();
        QCoreApplication::exit(0);
    };
    return end;
}

QString standardDeck()
{
    return ProgramPaths::programFile(QStringLiteral("Bilder"));
}

} // namespace

void DeckFolderChooser::setProgramEnd(std::function<void()> end)
{
    programEnd() = std::move(end);
}

DeckFolderChooser *DeckFolderChooser::showChooser()
{
    // An existing dialog is looked up by its object name and reused, so repeated calls bring the
    // same chooser forward instead of opening another.
    auto *chooser = Forms::find<DeckFolderChooser>(QStringLiteral("ordnerSuchen"));
    if (!chooser)
        chooser = new DeckFolderChooser;
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
    return chooser;
}

DeckFolderChooser::DeckFolderChooser()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ordnerSuchen"));
    setWindowTitle(QStringLiteral("Connect with other decks"));
    // The dialog deletes itself when closed, so a pointer returned by showChooser must not be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QApplication::windowIcon());
    setFixedSize(Twips::size(6735, 4335));

    m_label1 = new QLabel(kExplanation, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::rect(120, 120, 6495, 1755));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    m_label1->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_dir = new FolderTree(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setAccessibleName(QStringLiteral("Deck folder"));
    m_dir->setGeometry(Twips::rect(120, 1920, 3135, 1890));
    // A folder chosen in the tree becomes m_fileFolder and refills the file list.
    connect(m_dir, &FolderTree::folderChosen, this, [this](const QString &folder) { setFileFolder(folder); });

    m_file = new QListWidget(this);
    m_file->setObjectName(QStringLiteral("File1"));
    m_file->setAccessibleName(QStringLiteral("Card pictures in the folder"));
    m_file->setGeometry(Twips::rect(3360, 1920, 3255, 1845));

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    m_drive->setAccessibleName(QStringLiteral("Drive"));
    m_drive->setGeometry(Twips::rect(120, 3840, 3135, 315));
    for (const Drive &drive : DriveList::drives())
        m_drive->addItem(drive.label, drive.path);
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, so the drive
    // settings made in this constructor and in chooseDrive do not call chooseDrive again.
    connect(m_drive, &QComboBox::activated, this, [this](int row) { chooseDrive(m_drive->itemData(row).toString()); });

    m_connect = new QPushButton(QStringLiteral("Connect with this folder!"), this);
    m_connect->setObjectName(QStringLiteral("Command1"));
    // As wide as its words need, its right edge where the file list ends.
    const QRect place = Twips::rect(3960, 3840, 2055, 375);
    // The button keeps its place while its width fits between its left edge and the file list's
    // right edge (3360 + 3255 = 6615 twips). A wider text moves its left edge so that its right
    // edge lands at 6615 twips.
    const int width = qMax(place.width(), m_connect->sizeHint().width());
    m_connect->setGeometry(qMin(place.left(), Twips::toPixels(3360 + 3255) - width), place.top(), width, place.height());
    m_connect->setAutoDefault(false);
    connect(m_connect, &QPushButton::clicked, this, &DeckFolderChooser::command1Connect);

    setTabOrder(m_dir, m_file);
    setTabOrder(m_file, m_drive);
    setTabOrder(m_drive, m_connect);

    // Opens at the stored deck folder; one that no longer exists gives way to
    // the current deck, and that to the standard deck.
    const SettingsStore settings;
    const QString stored = settings.read(QString::fromLatin1(SettingsStore::Bilder));
    QString start = stored;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QFileInfo(gDeckFolder).isDir() ? gDeckFolder : standardDeck();
    chooseFolder(start);
    const QString storedDrive = settings.read(QString::fromLatin1(SettingsStore::GdjeLaufwerk));
    // The stored drive is used only when the dialog opens at the stored folder and that drive is
    // still in the list. Otherwise the drive is derived from the starting folder, so a fall back
    // to the standard deck selects the drive that holds it.
    const int driveRow = start == stored ? m_drive->findData(storedDrive) : -1;
    m_drive->setCurrentIndex(driveRow >= 0 ? driveRow : m_drive->findData(DriveList::driveOf(start)));
    Forms::centreOnScreen(this);
}

QString DeckFolderChooser::folder() const
{
    return m_fileFolder;
}

QString DeckFolderChooser::drive() const
{
    // The item data (a mount point or a device path), not the label the box shows.
    return m_drive->currentData().toString();
}

QStringList DeckFolderChooser::pictures() const
{
    QStringList names;
    for (int row = 0; row < m_file->count(); ++row)
        names << m_file->item(row)->text();
    return names;
}

bool DeckFolderChooser::chooseDrive(const QString &drive)
{
    const int row = m_drive->findData(drive);
    const QFileInfo root(drive);
    // A drive not in the list, or whose root is not a readable folder, is refused. The box then
    // returns to the drive of the folder still shown, so the box and the file list keep agreeing.
    if (row < 0 || !root.isDir() || !root.isReadable()) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Not possible!"));
        m_drive->setCurrentIndex(m_drive->findData(DriveList::driveOf(m_fileFolder)));
        return false;
    }
    m_drive->setCurrentIndex(row);
    // The tree's root is set before its folder, and the drive root itself becomes the folder
    // shown.
    m_dir->setDriveRoot(drive);
    m_dir->setFolder(drive);
    setFileFolder(drive);
    return true;
}

void DeckFolderChooser::chooseFolder(const QString &folder)
{
    // The tree's root is set first, to the drive holding the folder. The file list changes only
    // when the tree accepts the folder, and then it takes the tree's own form of the path.
    m_dir->setDriveRoot(DriveList::driveOf(folder));
    if (m_dir->setFolder(folder))
        setFileFolder(m_dir->folder());
}

void DeckFolderChooser::setFileFolder(const QString &folder)
{
    m_fileFolder = folder;
    // Cleared first, so no name from the previous folder stays in the list.
    m_file->clear();
    m_file->addItems(MusicFiles::entries(folder, QStringLiteral("*.jpg")));
}

bool DeckFolderChooser::command1Connect()
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // 78 pictures are read and decoded
    const QList<DeckProblem> problems = DeckChecker::check(m_fileFolder);
    // Restored before any message box, so the warning or the restart notice never appears under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!problems.isEmpty()) {
        const QStringList lines = DeckChecker::describe(problems);
        // At most 12 lines go into the message itself. With 20 problems, for example, the text
        // shows 12 of them and "... and 8 more", and all 20 go into the details.
        constexpr int kShown = 12;
        QString text = QStringLiteral("This folder cannot be connected, because not all 78 card pictures are "
                                      "usable:\n\n%1")
                           .arg(lines.mid(0, kShown).join(QLatin1Char('\n')));
        if (lines.size() > kShown)
            text += QStringLiteral("\n... and %1 more (see the details).").arg(lines.size() - kShown);
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("deckProblems"));
        if (lines.size() > kShown)
            box.setDetailedText(lines.join(QLatin1Char('\n')));
        box.exec();
        return false;
    }
    SettingsStore settings;
    // The folder is written first; the || stops at the first failed write, so a failed folder
    // write never tries the drive.
    if (!settings.write(QString::fromLatin1(SettingsStore::Bilder), m_fileFolder)
        || !settings.write(QString::fromLatin1(SettingsStore::GdjeLaufwerk), drive())) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("The deck folder could not be stored. %1").arg(settings.errorString()));
        return false;
    }
    QMessageBox::information(this, windowTitle(), QStringLiteral("You must restart the programm!"));
    // The end runs only when one is set, because an empty std::function converts to false. The
    // method returns true either way.
    if (const auto end = programEnd())
        end();
    return true;
}

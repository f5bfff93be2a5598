/*
 * Keeps one settings window alive for the program's life and runs the background music on its
 * MMControl. The folder tree and the drive list both end in setFileFolder, which lists the current
 * player's files into m_entries. loadStep and mnuAn copy that listing into m_playFolder and
 * m_playList, and deviceDone advances m_index through the copy on each done notification. Choices
 * are written through SettingsStore and mirrored in the globals gMusicOn, gPlayerKind and
 * gMusicFolder. usePlayer must have set m_player before any device open, since openDevice and
 * playFile dereference it.
 */
#include "SettingsWindow.h"

#include "BackgroundMusic.h"
#include "DeckFolderChooser.h"
#include "DriveList.h"
#include "FolderTree.h"
#include "Forms.h"
#include "MMControl.h"
#include "MusicFiles.h"
#include "ProgramInfo.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "Timing.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>

namespace {

const QString kCaptionOn = QStringLiteral("Zadid-Eziraz: Background music is on");
const QString kCaptionOut = QStringLiteral("Zadid-Eziraz: Background music is out");
// The controls' area as the window defines it; what the window is given
// beyond it goes to the folder and file lists.
const QSize kClientSize = Twips::size(4905, 4800);

const QString kRestartMessage = QStringLiteral("The new setting will be active after programme restart!");


// Where the folder list starts when no music folder is stored: the user's
// Music folder, or the home folder on a system without one.
QString userMusicFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir())
        return music;
    return QDir::homePath();
}

QString read(const char *key)
{
    return SettingsStore().read(QString::fromLatin1(key));
}

} // namespace

SettingsWindow *SettingsWindow::load()
{
    // Looked up by the object name the constructor sets, so an existing window is returned with
    // its state instead of a second one being built.
    if (auto *loaded = Forms::find<SettingsWindow>(QStringLiteral("mojOrfen")))
        return loaded;
    auto *window = new SettingsWindow;
    window->loadStep();
    return window;
}

void SettingsWindow::showWindow()
{
    SettingsWindow *window = load();
    window->show();
    window->raise();
    window->activateWindow();
}

void SettingsWindow::installMusicStarter()
{
    // load() inside the lambda creates the window on first use. "play" acts on whatever loadStep
    // opened, and MMControl ignores it when no device was ever created.
    BackgroundMusic::setStarter([] { load()->m_device->setCommand(QStringLiteral("play")); });
}

SettingsWindow::SettingsWindow()
    : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("mojOrfen"));
    // The window is deleted on close only when closeEvent accepts, which it does only while
    // gAppClosing is set.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Settings"));
    setWindowIcon(QApplication::windowIcon());

    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("settingsArea"));
    area->setMinimumSize(kClientSize);
    area->installEventFilter(this);
    setCentralWidget(area);

    m_label2 = new QLabel(QStringLiteral("Find your music folder"), area);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(Twips::rect(0, 120, 2775, 375));
    m_label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label2->setStyleSheet(QStringLiteral("color: #ff0000;"));

    m_label1 = new QLabel(area);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(QStringLiteral("Active player"));
    m_label1->setGeometry(Twips::rect(2760, 120, 2055, 255));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_dir = new FolderTree(area);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setAccessibleName(QStringLiteral("Music folder"));
    m_dir->setGeometry(Twips::rect(120, 480, 2295, 3915));
    // A user choice in the tree records the folder for mnuAn and relists the files; setFolder()
    // calls from code never arrive here.
    connect(m_dir, &FolderTree::folderChosen, this, [this](const QString &folder) {
        m_dirFolder = folder;
        setFileFolder(folder);
    });

    m_file = new QListWidget(area);
    m_file->setObjectName(QStringLiteral("File1"));
    m_file->setAccessibleName(QStringLiteral("Music files"));
    m_file->setGeometry(Twips::rect(2520, 480, 2295, 3795));
    m_file->installEventFilter(this);
    // A click plays the row at once, without changing the playlist or its index.
    connect(m_file, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { playFile(m_file->row(item)); });

    m_drive = new QComboBox(area);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    m_drive->setAccessibleName(QStringLiteral("Drive"));
    m_drive->setGeometry(Twips::rect(120, 4440, 2295, 315));
    for (const Drive &drive : DriveList::drives())
        m_drive->addItem(drive.label, drive.path);
    // activated fires only on a user choice, so the setCurrentIndex calls of loadStep and
    // chooseDrive do not loop back here.
    connect(m_drive, &QComboBox::activated, this, [this](int row) { chooseDrive(m_drive->itemData(row).toString()); });

    m_ok = new QPushButton(QStringLiteral("OK"), area);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(Twips::rect(3000, 4320, 615, 375));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &SettingsWindow::command1Ok);

    m_exit = new QPushButton(QStringLiteral("Exit"), area);
    m_exit->setObjectName(QStringLiteral("Command2"));
    m_exit->setGeometry(Twips::rect(3720, 4320, 735, 375));
    connect(m_exit, &QPushButton::clicked, this, &SettingsWindow::command2Exit);

    setTabOrder(m_dir, m_file);
    setTabOrder(m_file, m_drive);
    setTabOrder(m_drive, m_ok);
    setTabOrder(m_ok, m_exit);

    m_device = new MMControl(this);
    m_device->setObjectName(QStringLiteral("MMControl1"));
    connect(m_device, &MMControl::done, this, &SettingsWindow::deviceDone);

    const QFont labelFont = Twips::font(QStringLiteral("Tahoma"), 8.25, true);
    m_label1->setFont(labelFont);
    m_label2->setFont(labelFont);

    // The menus must exist before the size is computed, since the menu bar's size hint depends on
    // them; a bar wider than kClientSize widens the window to match it.
    buildMenus();
    // Wide enough that every menu of the menu bar shows.
    resize(qMax(kClientSize.width(), menuBar()->sizeHint().width()),
           kClientSize.height() + menuBar()->sizeHint().height());
}

void SettingsWindow::placeControls(QSize area)
{
    // Extra room beyond the defined size: the two lists share the width and
    // take the height; the buttons keep to the lower right.
    const int extraW = qMax(0, area.width() - kClientSize.width());
    const int extraH = qMax(0, area.height() - kClientSize.height());
    // Example: 101 extra pixels give half = 50 to the left column and 51 to the right one, which
    // is also shifted right by 50.
    const int half = extraW / 2;
    // adjusted moves the rect by dx, dy and grows it by dw, dh. The base rects must match the ones
    // the constructor gives.
    auto at = [](QWidget *control, QRect rect, int dx, int dy, int dw, int dh) {
        control->setGeometry(rect.adjusted(dx, dy, dx + dw, dy + dh));
    };
    at(m_label2, Twips::rect(0, 120, 2775, 375), 0, 0, half, 0);
    at(m_label1, Twips::rect(2760, 120, 2055, 255), half, 0, extraW - half, 0);
    at(m_dir, Twips::rect(120, 480, 2295, 3915), 0, 0, half, extraH);
    at(m_file, Twips::rect(2520, 480, 2295, 3795), half, 0, extraW - half, extraH);
    at(m_drive, Twips::rect(120, 4440, 2295, 315), 0, extraH, half, 0);
    at(m_ok, Twips::rect(3000, 4320, 615, 375), extraW, extraH, 0, 0);
    at(m_exit, Twips::rect(3720, 4320, 735, 375), extraW, extraH, 0, 0);
}

void SettingsWindow::buildMenus()
{
    auto add = [](QMenu *menu, const QString &text, const char *name) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu *music = menuBar()->addMenu(QStringLiteral("&Background music on / out"));
    music->menuAction()->setObjectName(QStringLiteral("mnuMus"));
    connect(add(music, QStringLiteral("&On"), "mnuAn"), &QAction::triggered, this, &SettingsWindow::mnuAn);
    connect(add(music, QStringLiteral("O&ut"), "mnuAus"), &QAction::triggered, this, &SettingsWindow::mnuAus);

    QMenu *players = menuBar()->addMenu(QStringLiteral("&Wave, Midi, CD-Player"));
    players->menuAction()->setObjectName(QStringLiteral("mnuWavMid"));
    // The lambda keeps a reference into the static table of MusicPlayers::all(), which lives as
    // long as the program.
    for (const MusicPlayer &row : MusicPlayers::all()) {
        connect(add(players, row.menuText, row.menuName), &QAction::triggered, this,
                [this, &row] { choosePlayerFromMenu(row); });
    }

    QAction *decks = menuBar()->addAction(QStringLiteral("&Connect other tarot-decks"));
    decks->setObjectName(QStringLiteral("otherDecks"));
    connect(decks, &QAction::triggered, this, [] { DeckFolderChooser::showChooser(); });

    QMenu *direct = menuBar()->addMenu(QStringLiteral("&Direct programm start"));
    direct->menuAction()->setObjectName(QStringLiteral("defStart"));
    connect(add(direct, QStringLiteral("&No"), "no"), &QAction::triggered, this,
            [this] { store(SettingsStore::Uvod, QString()); });
    connect(add(direct, QStringLiteral("&Yes"), "yes"), &QAction::triggered, this,
            [this] { store(SettingsStore::Uvod, QStringLiteral("Pl3eZ")); });

    // Shorter deal and clearing on the laying tables; a check item, so a
    // screen reader says whether it is on.
    QMenu *motion = menuBar()->addMenu(QStringLiteral("&Motion"));
    motion->menuAction()->setObjectName(QStringLiteral("mnuMotion"));
    QAction *reduced = add(motion, QStringLiteral("&Reduce motion (quicker deal and clearing)"), "mnuReducedMotion");
    reduced->setCheckable(true);
    reduced->setChecked(Timing::reducedMotion());
    connect(reduced, &QAction::toggled, this, [this](bool on) {
        Timing::setReducedMotion(on);
        // Stored as "ja" or empty, the same convention as the other on/off settings here.
        store(SettingsStore::ReducedMotion, on ? QStringLiteral("ja") : QString());
    });

    QAction *help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHilfe"));
    connect(help, &QAction::triggered, this, [] { ProgramInfo::show(ProgramInfo::Page::Help); });
}

void SettingsWindow::loadStep()
{
    setCaptionForMusic(gMusicOn);
    gMusicFolder = read(SettingsStore::MusPfad);
    const QString storedDrive = read(SettingsStore::DrivePfad);
    // This is -1 when the stored drive is empty or not in the list; the drive is then derived from
    // the folder further down.
    const int driveRow = m_drive->findData(storedDrive);
    if (driveRow >= 0)
        m_drive->setCurrentIndex(driveRow);
    // The folder list starts at the stored music folder, else in the user's Music folder.
    const QString startFolder = QFileInfo(gMusicFolder).isDir() ? gMusicFolder : userMusicFolder();
    // startFolder was taken before this default is applied, so an empty stored folder shows the
    // user's Music folder in the list while the program's own music folder is what would play.
    if (gMusicFolder.isEmpty())
        gMusicFolder = ProgramPaths::programFile(QStringLiteral("Klang/Merrow"));
    // The player must be set before chooseFolder so the listing uses its pattern; its own relist
    // of the still empty m_fileFolder yields nothing.
    usePlayer(MusicPlayers::forKind(gPlayerKind), MusicPlayers::forKind(gPlayerKind).labelAtLoad);
    m_index = 0;
    if (!gMusicOn) {
        chooseFolder(startFolder);
        if (driveRow < 0)
            m_drive->setCurrentIndex(m_drive->findData(DriveList::driveOf(startFolder)));
        return;
    }
    chooseFolder(gMusicFolder);
    if (driveRow < 0)
        m_drive->setCurrentIndex(m_drive->findData(DriveList::driveOf(gMusicFolder)));
    // The listing becomes the playlist, and the first entry is opened but not played; play comes
    // later through the starter from installMusicStarter.
    m_playFolder = m_fileFolder;
    m_playList = m_entries;
    m_device->setNotify(false);
    m_device->setWait(true);
    m_device->setShareable(false);
    m_device->setDeviceType(m_player->deviceType);
    // value(0) gives an empty entry when the list is empty, so the name is then the folder
    // followed by a separator.
    m_device->setFileName(MusicFiles::pathOf(gMusicFolder, m_entries.value(0)));
    m_device->setCommand(QStringLiteral("open"));
}

void SettingsWindow::setCaptionForMusic(bool on)
{
    setWindowTitle(on ? kCaptionOn : kCaptionOut);
}

void SettingsWindow::usePlayer(const MusicPlayer &row, const QString &label)
{
    // m_player points into the static table, so it stays valid; the current folder is relisted
    // under the new pattern.
    m_player = &row;
    m_label1->setText(label);
    setFileFolder(m_fileFolder);
}

QString SettingsWindow::driveOfList() const
{
    return m_drive->currentData().toString();
}

void SettingsWindow::chooseDrive(const QString &drive)
{
    const int row = m_drive->findData(drive);
    if (row < 0)
        return;
    m_drive->setCurrentIndex(row);
    // An optical drive holds tracks, not folders: the file list shows its disc.
    if (!QFileInfo(drive).isDir()) {
        m_dirFolder = drive;
        // m_dirFolder takes the drive so that mnuAn plays its disc.
        setFileFolder(drive);
        return;
    }
    m_dir->setDriveRoot(drive);
    // When the drive root is no longer a directory, the file list keeps its old content.
    if (m_dir->setFolder(drive)) {
        m_dirFolder = m_dir->folder();
        setFileFolder(m_dirFolder);
    }
}

void SettingsWindow::chooseFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        // A disc image or drive as the music folder: the CD player's tracks.
        m_dirFolder = folder;
        setFileFolder(folder);
        return;
    }
    // The root is set to the folder's drive first, so that the selection lies inside the shown
    // tree.
    m_dir->setDriveRoot(DriveList::driveOf(folder));
    m_dir->setFolder(folder);
    m_dirFolder = m_dir->folder();
    setFileFolder(m_dirFolder);
}

void SettingsWindow::setFileFolder(const QString &folder)
{
    m_fileFolder = folder;
    // With no player yet, as during construction, nothing is listed; m_fileFolder is kept either
    // way.
    m_entries = m_player ? MusicFiles::entries(folder, m_player->pattern) : QStringList();
    m_file->clear();
    m_file->addItems(m_entries);
}

// Dereferences m_player, so usePlayer must have run first. MMControl's "open" closes any earlier
// file itself.
void SettingsWindow::openDevice(const QString &fileName)
{
    m_device->setNotify(false);
    m_device->setWait(true);
    m_device->setShareable(false);
    m_device->setDeviceType(m_player->deviceType);
    m_device->setFileName(fileName);
    m_device->setCommand(QStringLiteral("open"));
}

void SettingsWindow::store(const char *key, const QString &value, bool quiet)
{
    SettingsStore settings;
    if (!settings.write(QString::fromLatin1(key), value) && !quiet)
        QMessageBox::warning(this, QStringLiteral("Settings"),
                             QStringLiteral("The setting could not be stored. %1").arg(settings.errorString()));
}

void SettingsWindow::mnuAn()
{
    setCaptionForMusic(true);
    store(SettingsStore::Musikja, QStringLiteral("ja"));
    // Relisting m_dirFolder makes the playlist follow the latest tree or drive choice under the
    // current player.
    setFileFolder(m_dirFolder);
    gMusicOn = true;
    // After "Out" the index stands past the end: start again with the first file.
    if (m_index < 0 || m_index >= m_entries.size())
        m_index = 0;
    // The snapshot keeps later browsing from altering what deviceDone plays next.
    m_playFolder = m_fileFolder;
    m_playList = m_entries;
    openDevice(MusicFiles::pathOf(m_playFolder, m_playList.value(m_index)));
    m_device->setCommand(QStringLiteral("play"));
    // Musakt is "ja" while music runs; mnuAus, the player menu and OK clear it.
    store(SettingsStore::Musakt, QStringLiteral("ja"));
}

void SettingsWindow::mnuAus()
{
    store(SettingsStore::Musikja, QString());
    // A done notification still under way finds no next file.
    m_index = int(m_playList.size()) + 1;
    gMusicOn = false;
    setCaptionForMusic(false);
    // Stop then close releases the device; a later mnuAn starts again from m_index 0, because the
    // index was set past the end.
    m_device->setCommand(QStringLiteral("stop"));
    m_device->setCommand(QStringLiteral("close"));
    store(SettingsStore::Musakt, QString());
}

void SettingsWindow::choosePlayerFromMenu(const MusicPlayer &row)
{
    // The old player's file is stopped and closed and nothing is reopened. Music resumes only
    // through mnuAn or a file click with the new player.
    m_device->setCommand(QStringLiteral("stop"));
    m_device->setCommand(QStringLiteral("close"));
    store(SettingsStore::Musakt, QString());
    store(SettingsStore::Wavdat, row.kind);
    usePlayer(row, row.labelAfterMenu);
}

void SettingsWindow::playFile(int row)
{
    // Guards the Enter/Space path, where currentRow is -1 when there is no current item.
    if (row < 0 || row >= m_entries.size())
        return;
    m_device->setCommand(QStringLiteral("close"));
    m_device->setDeviceType(m_player->deviceType);
    m_device->setFileName(MusicFiles::pathOf(m_fileFolder, m_entries.at(row)));
    m_device->setCommand(QStringLiteral("open"));
    m_device->setCommand(QStringLiteral("play"));
    // m_index and m_playList stay as they were, so the done notification that ends this file
    // continues the playlist from m_index.
    store(SettingsStore::Musakt, QStringLiteral("ja"));
}

void SettingsWindow::deviceDone()
{
    m_device->setCommand(QStringLiteral("Close"));
    // Example with 3 files and m_index 2: 2 < 2 fails and playback ends. An empty playlist gives
    // size - 1 = -1, which also ends it.
    if (gMusicOn && m_index < m_playList.size() - 1) {
        ++m_index;
        m_device->setFileName(MusicFiles::pathOf(m_playFolder, m_playList.at(m_index)));
        m_device->setCommand(QStringLiteral("open"));
        m_device->setCommand(QStringLiteral("play"));
        // Quiet, so a failing write raises no message box in the middle of playback.
        store(SettingsStore::Musakt, QStringLiteral("ja"), true);
    } else {
        m_device->setCommand(QStringLiteral("Close"));
    }
}

void SettingsWindow::command1Ok()
{
    // Only raises gMusicOn; OK never switches it off.
    if (!read(SettingsStore::Musikja).isEmpty())
        gMusicOn = true;
    // Stores the listed folder, which may be a drive or image path, not only a folder from the
    // tree.
    store(SettingsStore::MusPfad, m_fileFolder);
    store(SettingsStore::DrivePfad, driveOfList());
    store(SettingsStore::Musakt, QString());
    // The music stops on OK; the restart message shown afterwards tells the user when the new
    // setting takes effect.
    m_device->setCommand(QStringLiteral("stop"));
    m_device->setCommand(QStringLiteral("close"));
    // Rereading the stored kind applies a player chosen from the menu to gPlayerKind.
    gPlayerKind = read(SettingsStore::Wavdat);
    usePlayer(MusicPlayers::forKind(gPlayerKind), MusicPlayers::forKind(gPlayerKind).labelAtLoad);
    hide();
    QMessageBox::warning(this, QStringLiteral("Settings"), kRestartMessage);
}

void SettingsWindow::command2Exit()
{
    hide();
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // This branch runs only while the program ends: the device is closed, and accepting the event
    // lets WA_DeleteOnClose delete the window.
    if (gAppClosing) {
        m_device->setCommand(QStringLiteral("Close"));
        event->accept();
        return;
    }
    // The window stays loaded for the music: closing only hides it.
    hide();
    event->ignore();
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placeControls(static_cast<QResizeEvent *>(event)->size());
    if (watched == m_file && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            playFile(m_file->currentRow());
            // Returning true consumes the key, so the list's own key handling does not also run.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

#include "MainWindow.h"

#include "ClickArea.h"
#include "FirstPaintReport.h"
#include "Forms.h"
#include "PleaseWaitBox.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "SkyPicture.h"
#include "SoundModule.h"
#include "TableSounds.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

namespace {

// Milliseconds from the first paint to loading the sound libraries.
constexpr int kSoundPreloadDelay = 300;

const QString kShuffling = QStringLiteral("Just a moment, please! The cards are being shuffled!");

struct OfferMenu
{
    StartPage::Offer offer;
    const char *menuName;
    const char *menuText;
};

// The items of "Tarot Games", in menu order.
const OfferMenu kGameMenu[] = {
    {StartPage::Offer::Cross, "mnukreuz", "Cross"},
    {StartPage::Offer::Relationship, "mnuBezi", "Relationship game"},
    {StartPage::Offer::CelticCross, "mnuKelt", "Celtic Cross"},
    {StartPage::Offer::GypsyOracle, "mnuZig", "The Gypsy Oracle"},
    {StartPage::Offer::DecidingMatch, "mnuEnt", "Deciding Match"},
    {StartPage::Offer::TarotSchool, "mnuLern", "Tarot School"},
    {StartPage::Offer::DailyCard, "mnuTag", "Daily Card"},
};

} // namespace

MainWindow::MainWindow(const Features &features, QWidget *parent)
    : QMainWindow(parent)
    , m_features(features)
{
    setObjectName(QStringLiteral("Startt"));
    setWindowTitle(QStringLiteral("Mirelune"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(Twips::color(0x8000000C, &palette()));
    setCentralWidget(m_mdiArea);

    m_startPage = new StartPage(m_mdiArea);
    connect(m_startPage, &StartPage::offerClicked, this, &MainWindow::startOffer);
    m_mdiArea->installEventFilter(this);
    m_startPage->installEventFilter(this);

    m_timer1 = addLaunchTimer("Timer1", QStringLiteral("legKelt"));
    m_timer2 = addLaunchTimer("Timer2", QStringLiteral("legZig"));
    m_timer3 = addLaunchTimer("Timer3", QStringLiteral("legEnt"));
    m_timer4 = addLaunchTimer("Timer4", QStringLiteral("legTag"));

    buildMenus();
    updateOfferAvailability();
    Forms::setStartPageHook([this] { ReturnToStartPage(); });
    Forms::setGameModeHook([this](const QString &game, bool hideMainWindow) {
        enterGameMode(game);
        m_mnuSpiel->menuAction()->setEnabled(false);
        if (hideMainWindow)
            hide();
    });
    // The laying tables announce what happens; their sounds and the
    // background music follow from here.
    TableSounds::attachToEveryTable(this);
    // 11880 x 8310 twips, the start page filling the client area below the menu bar.
    resize(Twips::size(11880, 8310));
    layoutStartPage();
}

MainWindow::~MainWindow()
{
    Forms::setStartPageHook({});
    Forms::setGameModeHook({});
}

StepTimer *MainWindow::addLaunchTimer(const char *name, const QString &tableName)
{
    auto *timer = new StepTimer(name, Timing::kLaunch, true, m_startPage);
    connect(timer, &StepTimer::timeout, this, [this, tableName] {
        Forms::unload(QStringLiteral("anima"));
        if (m_features.showLayingTable)
            m_features.showLayingTable(tableName);
    });
    return timer;
}

QAction *MainWindow::addNamedAction(QMenu *menu, const QString &text, const char *name)
{
    QAction *action = menu ? menu->addAction(text) : menuBar()->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void MainWindow::buildMenus()
{
    m_mnuSpiel = menuBar()->addMenu(QStringLiteral("Tarot Games"));
    m_mnuSpiel->setObjectName(QStringLiteral("mnuSpiel"));
    m_mnuSpiel->menuAction()->setObjectName(QStringLiteral("mnuSpiel"));
    for (const OfferMenu &item : kGameMenu) {
        QAction *action = addNamedAction(m_mnuSpiel, QString::fromLatin1(item.menuText), item.menuName);
        const StartPage::Offer offer = item.offer;
        connect(action, &QAction::triggered, this, [this, offer] { startOffer(offer); });
    }
    m_mnuSpiel->addSeparator();
    QAction *own = addNamedAction(m_mnuSpiel, QStringLiteral("Enter Your Own Cards\u2026"), "mnuOwnCards");
    own->setEnabled(bool(m_features.enterOwnCards));
    connect(own, &QAction::triggered, this, [this] {
        if (m_features.enterOwnCards)
            m_features.enterOwnCards();
    });

    m_mnuManuell = addNamedAction(nullptr, QStringLiteral("Draw Your Cards"), "mnuManuell");
    connect(m_mnuManuell, &QAction::triggered, this, [this] {
        if (m_features.showFreeLayingTable)
            m_features.showFreeLayingTable();
    });
    m_mnuMusik = addNamedAction(nullptr, QStringLiteral("Settings"), "mnuMusik");
    connect(m_mnuMusik, &QAction::triggered, this, [this] {
        if (m_features.showSettings)
            m_features.showSettings();
    });
    QAction *view = addNamedAction(nullptr, QStringLiteral("Tarot-Viewer"), "mnuView");
    connect(view, &QAction::triggered, this, [this] {
        if (m_features.showViewer)
            m_features.showViewer();
    });
    view->setEnabled(bool(m_features.showViewer));

    QMenu *about = menuBar()->addMenu(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    about->menuAction()->setObjectName(QStringLiteral("mnuAbout"));
    const char *const aboutNames[] = {"mnuTar", "mnuProg", "mnuMainInfo", "VersNumb"};
    const char *const aboutTexts[] = {"About Tarot", "About the Programm", "Information / copyrights / order", "Version number"};
    for (int i = 0; i < 4; ++i) {
        QAction *action = addNamedAction(about, QString::fromLatin1(aboutTexts[i]), aboutNames[i]);
        action->setEnabled(bool(m_features.showAbout));
        connect(action, &QAction::triggered, this, [this, i] {
            if (m_features.showAbout)
                m_features.showAbout(i);
        });
    }

    QAction *exit = addNamedAction(nullptr, QStringLiteral("Exit"), "mnuKraj");
    connect(exit, &QAction::triggered, this, [this] { startOffer(StartPage::Offer::Exit); });
}

void MainWindow::updateOfferAvailability()
{
    auto tableReady = [this](const char *table) {
        return m_features.showLayingTable && m_features.isGameReady && m_features.isGameReady(QString::fromLatin1(table));
    };
    auto available = [&](StartPage::Offer offer) -> bool {
        switch (offer) {
        case StartPage::Offer::Cross: return bool(m_features.showCrossPrompt);
        case StartPage::Offer::Relationship: return bool(m_features.showNamePrompt);
        case StartPage::Offer::CelticCross: return tableReady("legKelt");
        case StartPage::Offer::GypsyOracle: return tableReady("legZig");
        case StartPage::Offer::DecidingMatch: return tableReady("legEnt");
        case StartPage::Offer::DailyCard: return tableReady("legTag");
        case StartPage::Offer::TarotSchool: return bool(m_features.showTarotSchool);
        case StartPage::Offer::Exit: return true;
        }
        return false;
    };
    for (const OfferMenu &item : kGameMenu) {
        const bool on = available(item.offer);
        m_mnuSpiel->findChild<QAction *>(QString::fromLatin1(item.menuName))->setEnabled(on);
        m_startPage->clickArea(item.offer)->setEnabled(on);
    }
    m_mnuManuell->setEnabled(bool(m_features.showFreeLayingTable));
    m_mnuMusik->setEnabled(bool(m_features.showSettings));
}

bool MainWindow::load(QString *error)
{
    // Start-up may have opened the connection already, in the background.
    if (!gDatabase.isOpen()) {
        const SettingsStore settings;
        if (!gDatabase.open(gDatabasePath, settings.databasePassword(), TarotDatabase::Mode::ReadOnly)) {
            *error = gDatabase.errorString();
            return false;
        }
    }
    showSky();
    return true;
}

void MainWindow::showSky()
{
    const QPixmap sky = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatioF());
    m_startPage->setBackground(sky);
    if (!sky.isNull())
        m_mdiArea->setBackground(sky);
    m_frameHasSky = true;
}

void MainWindow::enterGameMode(const QString &game)
{
    m_startPage->hide();
    setWindowTitle(QStringLiteral("Mirelune: ") + game);
    m_mnuMusik->setEnabled(false);
    m_mnuManuell->setEnabled(false);
}

void MainWindow::startOffer(StartPage::Offer offer)
{
    m_lastOffer = offer;
    switch (offer) {
    case StartPage::Offer::DailyCard: {
        enterGameMode(QStringLiteral("Daily card"));
        m_mnuSpiel->menuAction()->setEnabled(false);
        hide();
        PleaseWaitBox::showBox(kShuffling); // closes after 1.5 s
        m_timer4->start();
        break;
    }
    case StartPage::Offer::CelticCross:
    case StartPage::Offer::GypsyOracle: {
        const bool celtic = offer == StartPage::Offer::CelticCross;
        PleaseWaitBox::showBox()->stayTwoSeconds();
        PleaseWaitBox::showBox(kShuffling);
        enterGameMode(celtic ? QStringLiteral("The Celtic Cross") : QStringLiteral("Gypsy Oracle"));
        hide();
        (celtic ? m_timer1 : m_timer2)->start();
        break;
    }
    case StartPage::Offer::DecidingMatch: {
        PleaseWaitBox *box = PleaseWaitBox::showBox();
        box->stayTwoSeconds();
        box->setText(kShuffling);
        box->timer1()->start(); // running again, so the box closes after 1.5 s after all
        enterGameMode(QStringLiteral("The Deciding Match"));
        m_timer3->start();
        hide();
        break;
    }
    case StartPage::Offer::Cross:
        m_mnuSpiel->menuAction()->setEnabled(false);
        enterGameMode(QStringLiteral("Cross"));
        if (m_features.showCrossPrompt)
            m_features.showCrossPrompt();
        Forms::unload(QStringLiteral("anima"));
        break;
    case StartPage::Offer::Relationship:
        setWindowTitle(QStringLiteral("Mirelune: Relationship game"));
        m_mnuMusik->setEnabled(false);
        m_mnuManuell->setEnabled(false);
        if (m_features.showNamePrompt)
            m_features.showNamePrompt();
        Forms::unload(QStringLiteral("anima")); // the intro's tune ends as the game starts
        m_startPage->hide();
        hide();
        break;
    case StartPage::Offer::TarotSchool:
        enterGameMode(QStringLiteral("Tarot school"));
        Forms::unload(QStringLiteral("anima"));
        if (m_features.showTarotSchool)
            m_features.showTarotSchool();
        break;
    case StartPage::Offer::Exit:
        close();
        break;
    }
}

void MainWindow::ReturnToStartPage()
{
    m_startPage->show();
    setWindowTitle(QStringLiteral("Mirelune"));
    m_mnuSpiel->menuAction()->setEnabled(true);
    m_mnuMusik->setEnabled(bool(m_features.showSettings));
    m_mnuManuell->setEnabled(bool(m_features.showFreeLayingTable));
    show();
    // The keyboard comes back to the offer just played. The full-screen games
    // hide this window and leave its focus there; the Cross's windows inside
    // the frame take it with them as they close.
    ClickArea *played = m_lastOffer ? m_startPage->clickArea(*m_lastOffer) : nullptr;
    if (played && played->isEnabled() && !m_startPage->isAncestorOf(focusWidget()))
        played->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The journal asks about readings that were not saved; "Cancel" there
    // keeps the program running.
    if (!Forms::unload(QStringLiteral("rtfViewer"))) {
        event->ignore();
        return;
    }
    m_closing = true;
    gAppClosing = true;
    // The children inside the frame close first, so the tarot school can
    // still ask about a note that was not saved.
    m_mdiArea->closeAllSubWindows();
    Forms::unload(QStringLiteral("mojOrfen")); // closes its music device because gAppClosing is set
    gDatabase.close();
    Forms::UnloadAllForms();
    event->accept();
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The frame has one size: maximising returns it to normal at once.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutStartPage();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_startPage && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // For the start-up benchmark: say when the start page is first painted, and end.
        FirstPaintReport::afterFirstPaint(this);
        // The sound libraries are not needed to show the window; they are
        // loaded once it stands, before the first sound is wanted.
        QTimer::singleShot(kSoundPreloadDelay, this, [] { SoundModule::engine(); });
    }
    // The frame shows the sky where the start page leaves it: the start page
    // alone needs no decoded sky of its own.
    if (watched == m_startPage && event->type() == QEvent::Hide && !m_frameHasSky)
        showSky();
    if (watched == m_mdiArea && event->type() == QEvent::Resize)
        layoutStartPage();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layoutStartPage()
{
    // The start page is aligned to the top of the client area and as high as
    // the window allows.
    m_startPage->setGeometry(0, 0, m_mdiArea->width(), qMax(0, m_mdiArea->height()));
}

/*
 * Tests the main window's start page, menus, click areas, start actions and exit paths, with
 * recording lambdas in place of the real features so each test can check exactly which feature was
 * started. initTestCase builds a fresh working copy of the card database and switches the timing
 * layer to a manual clock. init creates and loads a new window for every test, and cleanup unloads
 * all forms and closes the database. Timed behaviour, such as the please-wait box, is checked by
 * advancing the manual clock in exact steps.
 */
#include "ClickArea.h"
#include "Forms.h"
#include "GameMenu.h"
#include "MainWindow.h"
#include "MenuBarStyle.h"
#include "PleaseWaitBox.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "TarotDatabase.h"
#include "WorkingCopy.h"
#include "ProgramPaths.h"
#include "Timing.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QApplication>
#include <QTimer>

// The main window with recording stand-ins for the features it starts.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Each recording feature appends one tag per call, in call order, e.g. "table:legTag" or
    // "about:2"; tests compare the whole list, so an extra or repeated call fails them.
    QStringList m_calls;
    // Created in init; cleanup only forgets the pointer after Forms::UnloadAllForms has taken the
    // window down and "Startt" is checked to be gone.
    MainWindow *m_window = nullptr;

    // Every callback records a tag instead of opening a window, and isGameReady answers true for
    // any name; offersWithoutTheirFeatureAreDisabled covers the opposite case of a Features left
    // empty.
    MainWindow::Features recordingFeatures()
    {
        MainWindow::Features f;
        // The table's name is passed in and recorded with the prefix "table:", so the Celtic Cross
        // shows up as "table:legKelt".
        f.showLayingTable = [this](const QString &t) { m_calls << QStringLiteral("table:") + t; };
        f.isGameReady = [](const QString &) { return true; };
        f.showCrossPrompt = [this] { m_calls << QStringLiteral("einfF"); };
        f.showNamePrompt = [this] { m_calls << QStringLiteral("eingabe"); };
        f.showTarotSchool = [this] { m_calls << QStringLiteral("lernen"); };
        f.showFreeLayingTable = [this] { m_calls << QStringLiteral("frmDrag"); };
        f.showSettings = [this] { m_calls << QStringLiteral("mojOrfen"); };
        f.showViewer = [this] { m_calls << QStringLiteral("rtfViewer"); };
        // The index tells the about entries apart; otherMenuItems expects 0 to 3 from mnuTar,
        // mnuProg, mnuMainInfo and VersNumb, in that order.
        f.showAbout = [this](int i) { m_calls << QStringLiteral("about:%1").arg(i); };
        return f;
    }

    QAction *action(const char *name) { return m_window->findChild<QAction *>(QString::fromLatin1(name)); }
    // QVERIFY inside this helper returns only from the helper, so a missing area marks the test
    // failed while the caller still runs on.
    void clickOffer(const char *label)
    {
        auto *area = m_window->findChild<ClickArea *>(QString::fromLatin1(label));
        QVERIFY(area);
        QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    }
    void settle(int ms) { QTest::qWait(ms); }

private Q_SLOTS:
    void initTestCase()
    {
        // The working copy of the card database from the built template, in
        // the test's own data folder.
        QString error;
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath); // a copy left by an earlier run may be of an older template
        // Any result but Failed is accepted.
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
                != WorkingCopy::Result::Failed);
        // Timers are stepped by the test, never waited for.
        Timing::setManualClock(true);
    }

    void init()
    {
        m_calls.clear();
        // exitPaths sets this flag, so it is reset here; otherwise a later test would start with
        // the program already marked as closing.
        gAppClosing = false;
        m_window = new MainWindow(recordingFeatures());
        QString error;
        // load opens the database (startPage checks gDatabase.isOpen) and fills error on failure,
        // which is then printed with the check.
        QVERIFY2(m_window->load(&error), qPrintable(error));
        m_window->show();
        // The exposure wait lets geometry-dependent checks such as childAt, grabs and tooltips act
        // on a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        Forms::UnloadAllForms();
        // The short wait lets pending events, deferred deletions among them, run before "Startt"
        // is checked to be unloaded.
        QTest::qWait(20);
        QVERIFY(!Forms::isLoaded(QStringLiteral("Startt")));
        // The database is closed here as well, because only the exit paths close it themselves.
        gDatabase.close();
        m_window = nullptr;
    }

    void startPage()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirelune"));
        QVERIFY(gDatabase.isOpen());
        QWidget *page = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(page && page->isVisible());
        QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("Image1")));
        const QStringList menus = {QStringLiteral("Tarot Games"), QStringLiteral("Draw Your Cards"), QStringLiteral("Settings"),
                                   QStringLiteral("Tarot-Viewer"), QStringLiteral("About"), QStringLiteral("Exit")};
        QStringList shown;
        for (QAction *a : m_window->menuBar()->actions())
            shown << a->text();
        QCOMPARE(shown, menus);
        QCOMPARE(action("mnuEnde"), nullptr); // the popup is not part of the menu bar
    }

    void clickAreas_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("Label3") << "Label3" << QRect(160, 136, 177, 41) << "Ask a simple question!";
        QTest::newRow("Label7") << "Label7" << QRect(368, 136, 249, 49) << "Ask a complex question!";
        QTest::newRow("Label1") << "Label1" << QRect(48, 192, 361, 57) << "Find out something about relationship between two persons!";
        QTest::newRow("Label5") << "Label5" << QRect(464, 192, 273, 57) << "Let gypsies help you!";
        QTest::newRow("Label9") << "Label9" << QRect(304, 256, 177, 41) << "Your card for today!";
        QTest::newRow("Label8") << "Label8" << QRect(280, 320, 225, 41) << "Learn Tarot through keywords!";
        QTest::newRow("Label6") << "Label6" << QRect(232, 368, 321, 49) << "Ask for a help to make a decision!";
        // Label4 is the EXIT word; it has no tooltip, so clickAreas expects no tooltip to appear
        // for it.
        QTest::newRow("Label4") << "Label4" << QRect(352, 432, 81, 41) << "";
    }
    void clickAreas()
    {
        QFETCH(QString, label);
        QFETCH(QRect, geometry);
        QFETCH(QString, toolTip);
        auto *area = m_window->findChild<ClickArea *>(label);
        QVERIFY(area);
        QCOMPARE(area->geometry(), geometry);
        QCOMPARE(area->toolTip(), toolTip);
        // The offers' pointer is given once the page has painted.
        m_window->repaint();
        QCoreApplication::processEvents();
        // Bitmap shape means the page's own pointer picture is set rather than a standard cursor.
        QCOMPARE(area->cursor().shape(), Qt::BitmapCursor);

        // The pointer over the word finds the area (the lettering above it
        // lets the mouse through), and the area shows its tooltip.
        const QPoint centre = area->mapTo(m_window, area->rect().center());
        QCOMPARE(m_window->childAt(centre), area);
        QToolTip::hideText();
        // A synthetic tooltip event at the area's centre, sent directly, so no hover delay has to
        // pass before checking.
        QHelpEvent help(QEvent::ToolTip, area->rect().center(), area->mapToGlobal(area->rect().center()));
        QApplication::sendEvent(area, &help);
        QCOMPARE(QToolTip::isVisible(), !toolTip.isEmpty());
        if (!toolTip.isEmpty())
            QCOMPARE(QToolTip::text(), toolTip);
        QToolTip::hideText();
    }

    // Alt and the arrow keys move along the menu bar with a visible mark.
    void menuBarShowsTheKeyboardChoice()
    {
        // The style is set for the whole application; comparing a grab of the same rectangle
        // before and after the key presses proves the highlight is drawn.
        QApplication::setStyle(new MenuBarStyle);
        QMenuBar *bar = m_window->menuBar();
        // Index 1 follows the menu order checked in startPage; Alt marks the first item and Right
        // moves the mark onto this one.
        QAction *games = bar->actions().at(1);
        const QRect place = bar->actionGeometry(games);
        const QImage before = bar->grab(place).toImage();
        QTest::keyClick(m_window, Qt::Key_Alt);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), games);
        QVERIFY(bar->hasFocus());
        QVERIFY(bar->grab(place).toImage() != before);
        QTest::keyClick(bar, Qt::Key_Escape);
    }

    // Every start action: caption, menus, whether the main window hides,
    // what opens, and how long the please-wait box stays.
    void startActions_data()
    {
        // Object names starting with "mnu" are menu actions; any other name is a ClickArea on the
        // start page.
        QTest::addColumn<QString>("trigger");  // click area or menu item
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("mainHidden");
        QTest::addColumn<bool>("gamesMenuEnabled");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<int>("boxLife");      // ms, 0: no please-wait box
        QTest::newRow("daily card") << "Label9" << "Mirelune: Daily card" << true << false << "table:legTag" << 1500;
        QTest::newRow("daily card menu") << "mnuTag" << "Mirelune: Daily card" << true << false << "table:legTag" << 1500;
        QTest::newRow("celtic cross") << "Label7" << "Mirelune: The Celtic Cross" << true << true << "table:legKelt" << 2000;
        QTest::newRow("gypsy oracle") << "mnuZig" << "Mirelune: Gypsy Oracle" << true << true << "table:legZig" << 2000;
        QTest::newRow("deciding match") << "Label6" << "Mirelune: The Deciding Match" << true << true << "table:legEnt" << 1500;
        // Cross opens its prompt at once, without a box, and leaves the main window shown while
        // the games menu is disabled.
        QTest::newRow("cross") << "Label3" << "Mirelune: Cross" << false << false << "einfF" << 0;
        QTest::newRow("relationship") << "mnuBezi" << "Mirelune: Relationship game" << true << true << "eingabe" << 0;
        QTest::newRow("tarot school") << "Label8" << "Mirelune: Tarot school" << false << true << "lernen" << 0;
    }
    void startActions()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, caption);
        QFETCH(bool, mainHidden);
        QFETCH(bool, gamesMenuEnabled);
        QFETCH(QString, opens);
        QFETCH(int, boxLife);
        // The intro, hidden after handing over, still playing its tune.
        auto *intro = new QWidget;
        intro->setObjectName(QStringLiteral("anima"));
        intro->setAttribute(Qt::WA_DeleteOnClose);

        if (trigger.startsWith(QLatin1String("mnu")))
            action(qPrintable(trigger))->trigger();
        else
            clickOffer(qPrintable(trigger));

        QCOMPARE(m_window->windowTitle(), caption);
        QCOMPARE(m_window->isHidden(), mainHidden);
        // During any start the page hides and the Draw Your Cards and Settings menus are disabled;
        // only some starts keep the games menu on.
        QVERIFY(!m_window->startPage()->isVisible());
        QCOMPARE(action("mnuSpiel")->isEnabled(), gamesMenuEnabled);
        QVERIFY(!action("mnuMusik")->isEnabled());
        QVERIFY(!action("mnuManuell")->isEnabled());

        auto *box = Forms::find<PleaseWaitBox>(QStringLiteral("meld"));
        if (!boxLife) {
            QVERIFY(!box);
            QCOMPARE(m_calls, QStringList{opens});
            QVERIFY(!Forms::isLoaded(QStringLiteral("anima"))); // the game start ends its tune
        } else {
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->text(), QStringLiteral("Just a moment, please! The cards are being shuffled!"));
            QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
            // The running timer decides the box's life.
            const StepTimer *closing = box->timer1()->isActive() ? box->timer1() : box->timer2();
            QVERIFY(closing->isActive());
            // The active timer's nominal interval is the box's whole life in ms.
            QCOMPARE(closing->nominalInterval(), boxLife);
            // The table opens one second later, the box closes at the end of its life.
            Timing::advance(999);
            QVERIFY(m_calls.isEmpty());
            QVERIFY(Forms::isLoaded(QStringLiteral("anima")));
            Timing::advance(1);
            QCOMPARE(m_calls, QStringList{opens});
            QVERIFY(!Forms::isLoaded(QStringLiteral("anima"))); // the game start ends its tune
            // For boxLife 2000: the table opens at 1000 ms, the box is still loaded at 1999 ms and
            // gone at 2000 ms; for 1500 the last two steps fall at 1499 and 1500 ms.
            Timing::advance(boxLife - 1000 - 1);
            QVERIFY(Forms::isLoaded(QStringLiteral("meld")));
            Timing::advance(1);
            QVERIFY(!Forms::isLoaded(QStringLiteral("meld")));
        }

        // Returning must undo whatever the start changed: caption, hidden window, hidden page and
        // all three disabled menus.
        m_window->ReturnToStartPage();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirelune"));
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->startPage()->isVisible());
        for (const char *name : {"mnuSpiel", "mnuMusik", "mnuManuell"})
            QVERIFY2(action(name)->isEnabled(), name);
    }

    void otherMenuItems()
    {
        // The trigger order matches the expected list: mnuManuell opens frmDrag, mnuMusik opens
        // mojOrfen, mnuView opens rtfViewer, then the four about entries.
        for (const char *name : {"mnuManuell", "mnuMusik", "mnuView", "mnuTar", "mnuProg", "mnuMainInfo", "VersNumb"})
            action(name)->trigger();
        QCOMPARE(m_calls, (QStringList{QStringLiteral("frmDrag"), QStringLiteral("mojOrfen"), QStringLiteral("rtfViewer"),
                                       QStringLiteral("about:0"), QStringLiteral("about:1"), QStringLiteral("about:2"), QStringLiteral("about:3")}));
    }

    void offersWithoutTheirFeatureAreDisabled()
    {
        // A default Features has no callbacks, so each offer that needs one starts disabled; the
        // window is neither loaded nor shown.
        MainWindow bare;
        for (const char *name : {"mnuTag", "mnukreuz", "mnuKelt", "mnuManuell", "mnuMusik"})
            QVERIFY2(!bare.findChild<QAction *>(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(!bare.findChild<ClickArea *>(QStringLiteral("Label9"))->isEnabled());
        QVERIFY(bare.findChild<ClickArea *>(QStringLiteral("Label4"))->isEnabled()); // EXIT always works
    }

    void goToStartPageKeepsToolWindows()
    {
        clickOffer("Label9");
        QStringList gameWindows = {QStringLiteral("legTag"), QStringLiteral("deutTag"), QStringLiteral("slika")};
        GameMenu::registerGameWindows(gameWindows); // as the games do when the program wires them
        QStringList toolWindows = {QStringLiteral("frmDrag"), QStringLiteral("rtfViewer"), QStringLiteral("mojOrfen")};
        // Game and tool windows are shown side by side; goToStartPage must unload only the names
        // registered as game windows.
        for (const QString &name : gameWindows + toolWindows) {
            auto *w = new QWidget;
            w->setObjectName(name);
            w->show();
        }
        GameMenu::goToStartPage();
        for (const QString &name : gameWindows)
            QVERIFY2(!Forms::isLoaded(name), qPrintable(name));
        for (const QString &name : toolWindows)
            QVERIFY2(Forms::isLoaded(name), qPrintable(name));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirelune"));
        QVERIFY(action("mnuSpiel")->isEnabled());
    }

    void popupMenuItems()
    {
        // The popup opens at a global point and is closed at the end so it stays open for no later
        // test.
        QMenu *menu = GameMenu::popup(QPoint(100, 100));
        QCOMPARE(menu->objectName(), QStringLiteral("mnuMeni"));
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("mnuHaupt=Go to the start page"), QStringLiteral("mnuEnde=Exit Mirelune ")}));
        menu->close();
    }

    // Every exit path: the flag is set, the settings window unloads, the
    // database closes, every window goes.
    void exitPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("EXIT word") << "Label4";
        QTest::newRow("menu Exit") << "mnuKraj";
        QTest::newRow("popup Exit Mirelune") << "mnuEnde";
        QTest::newRow("close box") << "close";
        QTest::newRow("popup while hidden in a game") << "game+mnuEnde";
    }
    void exitPaths()
    {
        QFETCH(QString, path);
        // The settings window is never shown, yet each exit path must still unload it.
        auto *settings = new QWidget;
        settings->setObjectName(QStringLiteral("mojOrfen"));
        auto *table = new QWidget;
        table->setObjectName(QStringLiteral("legKelt"));
        table->show();
        bool settingsSawClosingFlag = false;
        // The flag is read at the moment of destruction, proving gAppClosing was already set
        // before the settings window went.
        connect(settings, &QObject::destroyed, this, [&] { settingsSawClosingFlag = gAppClosing; });

        if (path == QLatin1String("Label4"))
            clickOffer("Label4");
        else if (path == QLatin1String("mnuKraj"))
            action("mnuKraj")->trigger();
        else if (path == QLatin1String("close"))
            m_window->close();
        else {
            // Starting the Celtic Cross first hides the main window, so this path exits from
            // inside a game.
            if (path.startsWith(QLatin1String("game+"))) {
                clickOffer("Label7");
                QVERIFY(m_window->isHidden());
            }
            GameMenu::exitProgram();
        }
        QVERIFY(gAppClosing);
        QVERIFY(!gDatabase.isOpen());
        // Polled, because the main window may be removed only once deferred deletion has run.
        QTRY_VERIFY(!Forms::isLoaded(QStringLiteral("Startt")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("legKelt")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("mojOrfen")));
        // The wait lets any deferred deletion of the settings window run, and with it the
        // destroyed handler, before its result is checked.
        QTest::qWait(10);
        QVERIFY(settingsSawClosingFlag);
    }

    void maximisingReturnsToNormal()
    {
        const QSize before = m_window->size();
        m_window->showMaximized();
        // A maximise request is turned back to the normal state: the window keeps its size and the
        // start page fills the width of the MDI area.
        QTRY_VERIFY(!(m_window->windowState() & Qt::WindowMaximized));
        QCOMPARE(m_window->size(), before);
        QWidget *page = m_window->startPage();
        QCOMPARE(page->width(), m_window->mdiArea()->width());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

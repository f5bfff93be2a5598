/*
 * Checks the information window of the main program: the three "About"/"Information" items and the
 * help reached through the settings each show exactly one of its three text boxes, and the web
 * buttons only where they belong. A fresh copy of the tarot database is made once, and the clock
 * is set to manual; each test then gets a new main window, loaded and shown, which cleanup deletes
 * after unloading the info window. Further tests cover the help and credit texts, the version
 * message, the two web buttons with and without a browser, leaving by Exit or Escape, and whether
 * each menu bar item is enabled.
 */
#include "AppFeatures.h"
#include "Forms.h"
#include "InfoWindow.h"
#include "MainWindow.h"
#include "ProgramInfo.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

using ViewerTestSupport::ModalScript;

// Takes the web pages the window asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Each URL handed over by the desktop services, in the order of the clicks.
    QList<QUrl> opened;
public Q_SLOTS:
    // Stands in for the browser: setUrlHandler calls this slot by its name "open".
    void open(const QUrl &url) { opened << url; }
};

class TestInfoWindow : public QObject
{
    Q_OBJECT

private:
    MainWindow *m_window = nullptr;

    // Looks the action up among the current main window's children by object name; null when there
    // is none.
    QAction *action(const QString &name) { return m_window->findChild<QAction *>(name); }
    static InfoWindow *info() { return Forms::find<InfoWindow>(QStringLiteral("info")); }
    template<typename T> static T *control(const char *name) { return info()->findChild<T *>(QString::fromLatin1(name)); }

    // The main window's "About" items, or the settings window's "Help".
    void open(const QString &way)
    {
        // "mnuHilfe" is not looked up as an action of the main window; the help page is opened
        // through ProgramInfo as the settings window opens it.
        if (way == QLatin1String("mnuHilfe"))
            ProgramInfo::show(ProgramInfo::Page::Help);
        else
            action(way)->trigger();
        StepClock::settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        // Any copy left by an earlier run is removed first, so that WorkingCopy always makes a new
        // one from the program's database; any result other than Failed is accepted.
        QFile::remove(gDatabasePath);
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
                != WorkingCopy::Result::Failed);
        Timing::setManualClock(true);
    }

    void init()
    {
        // The closing flag is reset before every new main window is made, since each test starts
        // the program's main window afresh.
        gAppClosing = false;
        m_window = new MainWindow(AppFeatures::features());
        QString error;
        QVERIFY2(m_window->load(&error), qPrintable(error));
        m_window->show();
    }

    void cleanup()
    {
        // Deleted rather than closed: closing the main window ends the
        // program, and a nested event loop would then return at once.
        Forms::unload(QStringLiteral("info"));
        delete m_window;
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(QStringLiteral("info")));
        gDatabase.close();
        m_window = nullptr;
    }

    void fourWays_data()
    {
        QTest::addColumn<QString>("before"); // how the window was open already; empty: not open
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("textBox"); // the one box shown
        QTest::addColumn<int>("row");         // its row of "stichworter", 0 for a fixed text
        QTest::addColumn<bool>("webButtons");
        // Each first row opens one way from a closed window; the second row group opens one way
        // over another, so the window must change its contents in place.
        QTest::newRow("About Tarot") << "" << "mnuTar" << "Text2" << 80 << false;
        QTest::newRow("About the Programm") << "" << "mnuProg" << "Text2" << 82 << false;
        QTest::newRow("Information") << "" << "mnuMainInfo" << "Text1" << 0 << true;
        QTest::newRow("Help") << "" << "mnuHilfe" << "Text3" << 0 << true;
        QTest::newRow("About Tarot over the help") << "mnuHilfe" << "mnuTar" << "Text2" << 80 << false;
        QTest::newRow("Information after About the Programm") << "mnuProg" << "mnuMainInfo" << "Text1" << 0 << true;
        QTest::newRow("About the Programm after About Tarot") << "mnuTar" << "mnuProg" << "Text2" << 82 << false;
        QTest::newRow("Help after Information") << "mnuMainInfo" << "mnuHilfe" << "Text3" << 0 << true;
    }

    void fourWays()
    {
        QFETCH(QString, before);
        QFETCH(QString, way);
        QFETCH(QString, textBox);
        QFETCH(int, row);
        QFETCH(bool, webButtons);
        QVERIFY(action(QStringLiteral("mnuTar"))->isEnabled());
        InfoWindow *earlier = nullptr;
        if (!before.isEmpty()) {
            open(before);
            earlier = info();
            QVERIFY(earlier);
        }
        open(way);
        QVERIFY(info() && info()->isVisible());
        // With an earlier window the same object must be reused, not a second window made.
        if (earlier) // changed in place, not a second window
            QCOMPARE(info(), earlier);
        // Exactly one of the three boxes is visible: the one the row names.
        for (const char *box : {"Text1", "Text2", "Text3"})
            QCOMPARE(control<QWidget>(box)->isVisible(), textBox == QLatin1String(box));
        QCOMPARE(control<QPushButton>("Command2")->isVisible(), webButtons);
        QCOMPARE(control<QPushButton>("Command3")->isVisible(), webButtons);
        QVERIFY(control<QPushButton>("Command1")->isVisible());
        // For the two database texts, the box must hold exactly that row of "stichworter" and
        // differ from the other row's text, so that the two items cannot show the same page.
        if (row) {
            const QString text = control<QPlainTextEdit>("Text2")->toPlainText();
            QVERIFY(!text.isEmpty());
            QCOMPARE(text, gDatabase.text(QStringLiteral("stichworter"), row));
            QVERIFY(text != gDatabase.text(QStringLiteral("stichworter"), row == 80 ? 82 : 80));
        }
    }

    void texts()
    {
        open(QStringLiteral("mnuHilfe"));
        const QStringList help = control<QPlainTextEdit>("Text3")->toPlainText().split(u'\n');
        QCOMPARE(help.size(), 16); // fifteen lines, each ending with a line break
        QCOMPARE(help.at(0), QString());
        QCOMPARE(help.at(1), QString());
        QCOMPARE(help.at(2), QStringLiteral("Help for Zadid-Eziraz"));
        QCOMPARE(help.at(3), QString());
        QCOMPARE(help.at(6), QStringLiteral("If you click on Wave, Midi, CD-Player you can set a default player. "));
        QCOMPARE(help.at(14), QStringLiteral("path on the right folder."));

        const QString about = control<QTextEdit>("Text1")->toPlainText();
        // Each credit is checked on its own, and a missing one is reported by its text.
        for (const char *credit : {"Mirelune 3.1.1", "GNU General Public License, version 3 or later", "EB Garamond", "TimGM6mb",
                                   "Qt 6 (GNU LGPL 3)", "SDL2_mixer (zlib licence)", "FluidSynth (GNU LGPL 2.1 or later)",
                                   "libcdio and libcdio-paranoia", "SQLCipher (BSD-style licence)"})
            QVERIFY2(about.contains(QString::fromLatin1(credit)), credit);
        QCOMPARE(control<QTextEdit>("Text1")->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        // The credits end above the two web buttons, which lie over the text box.
        open(QStringLiteral("mnuMainInfo"));
        auto *box = control<QTextEdit>("Text1");
        QVERIFY(box->isVisible());
        // Maps the bottom of the laid-out document from the box's viewport into the info window's
        // coordinates, so it can be compared with the top of the envelope button; the height is
        // rounded up.
        const int textEnd = box->viewport()->mapTo(info(), QPoint(0, qCeil(box->document()->size().height()))).y();
        QVERIFY2(textEnd <= control<QPushButton>("Command2")->y(),
                 qPrintable(QStringLiteral("the text ends at %1").arg(textEnd)));
    }

    void versionMessage()
    {
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        // The scripted answer first keeps the box's icon and buttons for the checks below, then
        // presses OK.
        ModalScript script({[&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        }});
        action(QStringLiteral("VersNumb"))->trigger();
        QCOMPARE(script.transcript(), QStringList{QStringLiteral("versionBox: Mirelune, 3.1.1")});
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The version message comes without the info window being opened.
        QVERIFY(!Forms::isLoaded(QStringLiteral("info")));
    }

    void webButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QUrl>("page");
        QTest::newRow("globe") << "Command3" << InfoWindow::productPage();
        QTest::newRow("envelope") << "Command2" << InfoWindow::authorPage();
    }

    void webButtons()
    {
        QFETCH(QString, button);
        QFETCH(QUrl, page);
        open(QStringLiteral("mnuMainInfo"));
        auto *pushButton = info()->findChild<QPushButton *>(button);
        QVERIFY(!pushButton->toolTip().isEmpty());

        {
            UrlRecorder browser;
            // A handler for the page's scheme takes the click in place of a browser; the empty
            // ModalScript then shows that no message box came up.
            QDesktopServices::setUrlHandler(page.scheme(), &browser, "open");
            ModalScript quiet({});
            QTest::mouseClick(pushButton, Qt::LeftButton);
            // The handler is removed before the second click, which must then end in the
            // browserMissing message that names the page, while the info window stays open.
            QDesktopServices::unsetUrlHandler(page.scheme());
            QCOMPARE(browser.opened, QList<QUrl>{page});
            QCOMPARE(quiet.transcript(), QStringList());
        }

        // Without a browser: a message that says so and names the page.
        ModalScript script({ViewerTestSupport::press(QMessageBox::Ok)});
        QTest::mouseClick(pushButton, Qt::LeftButton);
        QCOMPARE(script.transcript(), QStringList{QStringLiteral("browserMissing: No web browser could be started to open ") + page.toString() + u'.'});
        QVERIFY(info()->isVisible());
    }

    void exitUnloads_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Exit button") << false;
        QTest::newRow("Escape") << true;
    }

    void exitUnloads()
    {
        QFETCH(bool, byKey);
        open(QStringLiteral("mnuProg"));
        // Escape goes to the info window only after it has been made active.
        if (byKey) {
            info()->activateWindow();
            QTest::keyClick(info(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        }
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(QStringLiteral("info")));
        QVERIFY(m_window->isVisible());
    }

    // Every item of the main window's menu bar is enabled.
    void everyMenuItemEnabled_data()
    {
        QTest::addColumn<QString>("item");
        // A temporary main window, never loaded or shown, is made only to list the menu bar's top
        // items and their items, each row named by the item's object name.
        MainWindow window(AppFeatures::features());
        for (QAction *top : window.menuBar()->actions()) {
            QTest::newRow(qPrintable(top->objectName())) << top->objectName();
            if (top->menu()) {
                for (QAction *item : top->menu()->actions())
                    QTest::newRow(qPrintable(item->objectName())) << item->objectName();
            }
        }
    }

    void everyMenuItemEnabled()
    {
        QFETCH(QString, item);
        // The item is looked up in the test's loaded main window, so a name that exists only in
        // the temporary window fails here.
        QVERIFY(action(item));
        QVERIFY(action(item)->isEnabled());
    }
};

QTEST_MAIN(TestInfoWindow)
#include "tst_infowindow.moc"

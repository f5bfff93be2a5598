// The Daily Card and the Celtic Cross played with the keyboard alone, as a
// user without a mouse plays them: every key goes to the widget that has the
// keyboard focus, from the start page through the laying table and the
// reading to Save and Back. No mouse event is sent.

#include "AppFeatures.h"
#include "CardNames.h"
#include "ClickArea.h"
#include "DeckRandom.h"
#include "Forms.h"
#include "LayingTable.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "RtfViewer.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "WholeProgram.h"
#include "ViewerExport.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace ViewerTestSupport;

namespace {

// Presses a key on the widget that has the keyboard focus; false when no
// widget has it (a keyboard user would be stuck).
bool press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, key);
    return true;
}

// Tabs through `window` until the control named `name` has the focus.
bool tabTo(QWidget *window, const QString &name)
{
    for (int i = 0; i < 60; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == window && focus->objectName() == name)
            return true;
        if (!press(Qt::Key_Tab))
            return false;
    }
    return false;
}

bool focusIn(QWidget *window)
{
    return StepClock::stepUntil([&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == window;
    });
}

// An input dialog answered by typing and Enter.
ModalScript::Step typeAndEnter(const QString &text)
{
    return [text](QWidget *modal) {
        QWidget *field = QApplication::focusWidget();
        if (!field || field->window() != modal)
            field = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

// Fails a test that sends a mouse event anywhere.
class NoMouse : public QObject
{
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

QString spokenName(const Reading &reading, int k)
{
    const QString name = QString::fromUtf8(CardNames::english(reading.card(k)));
    return reading.isReversed(k) ? name + QStringLiteral(", reversed") : name;
}

} // namespace

class TestKeyboardGames : public QObject
{
    Q_OBJECT

    MainWindow *m_main = nullptr;
    NoMouse m_noMouse;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_main = WholeProgram::start(&error);
        QVERIFY2(m_main, qPrintable(error));
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        qApp->installEventFilter(&m_noMouse);
    }

    void cleanupTestCase()
    {
        qApp->removeEventFilter(&m_noMouse);
        if (RtfViewer *viewer = RtfViewer::loaded())
            viewer->box()->document()->setModified(false);
        delete m_main;
    }

    void playWithKeysOnly_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("subject"); // typed into the question for the journal, if asked
        QTest::addColumn<quint64>("seed");
        QTest::newRow("daily card") << "Label9" << "legTag" << "deutTag" << "Command1" << QString() << quint64(4);
        QTest::newRow("celtic cross") << "Label7" << "legKelt" << "DeutKelt" << "Command3"
                                      << QStringLiteral("Will it work by keys") << quint64(9);
    }

    void playWithKeysOnly()
    {
        QFETCH(QString, offer);
        QFETCH(QString, table);
        QFETCH(QString, window);
        QFETCH(QString, save);
        QFETCH(QString, subject);
        QFETCH(quint64, seed);
        DeckRandom::SetRunSeed(seed);
        m_noMouse.events = 0;

        // Start page: Tab onto the offers, the arrows along them, Enter.
        QVERIFY(focusIn(m_main));
        for (int i = 0; i < 20 && !qobject_cast<ClickArea *>(QApplication::focusWidget()); ++i)
            QVERIFY(press(Qt::Key_Tab));
        QVERIFY(qobject_cast<ClickArea *>(QApplication::focusWidget()));
        for (int i = 0; i < 10 && QApplication::focusWidget()->objectName() != offer; ++i)
            QVERIFY(press(Qt::Key_Right));
        QCOMPARE(QApplication::focusWidget()->objectName(), offer);
        QVERIFY(press(Qt::Key_Return));

        // The table takes the keyboard as it comes up.
        LayingTable *t = nullptr;
        QVERIFY(StepClock::stepUntil([&] { return (t = LayingTable::find(table)) && t->isVisible(); }));
        QVERIFY(focusIn(t));
        auto *reading = Forms::find<SpreadWindow>(window);
        QVERIFY(reading && !reading->isVisible());
        const Reading &r = reading->reading();
        const int n = t->slotCount();
        QString lastNews;
        connect(t, &LayingTable::slotRevealed, this, [&] { lastNews = t->spokenNews(); });
        for (int k = 1; k <= n; ++k) {
            QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed() && t->isEnabled(); }));
            QCOMPARE(QApplication::focusWidget(), t);
            // A few steps along the cards, then Enter or Space.
            for (int i = 0; i < 3 * k; ++i)
                QVERIFY(press(i % 2 ? Qt::Key_Up : Qt::Key_Left));
            const int focused = t->focusedCard();
            QVERIFY(t->isFocusGlowShown());
            QVERIFY(press(k % 2 ? Qt::Key_Return : Qt::Key_Space));
            QCOMPARE(t->pickCount(), k);
            QVERIFY(!t->isCardShown(focused));
            QVERIFY(StepClock::stepUntil([&] { return t->isSlotShown(k); }));
            QCOMPARE(t->slotPicture(t->slotImageIndex(k)), r.slotPicture(k));
            // What a screen reader hears: this card and what is left.
            QVERIFY2(lastNews.startsWith(spokenName(r, k) + QStringLiteral(". ")), qPrintable(lastNews));
        }

        // The reading comes up with the keyboard in it.
        QVERIFY(StepClock::stepUntil([&] { return reading->isVisible(); }));
        QVERIFY(focusIn(reading));

        // Save: Tab to the button, Space; the journal gets the reading.
        RtfViewer *viewer = RtfViewer::loaded();
        const int before = viewer ? int(rawText(viewer->box()->document()).size()) : 0;
        QVERIFY(tabTo(reading, save));
        {
            ModalScript script(subject.isEmpty() ? QList<ModalScript::Step>{}
                                                 : QList<ModalScript::Step>{typeAndEnter(subject)});
            QVERIFY(press(Qt::Key_Space));
            if (!subject.isEmpty())
                QCOMPARE(script.transcript().size(), 1);
        }
        viewer = RtfViewer::loaded();
        QVERIFY(viewer && viewer->isVisible());
        const QString added = rawText(viewer->box()->document()).mid(before);
        QCOMPARE(int(added.count(QChar(0xFFFC))), r.count());
        const QString header = subject.isEmpty()
            ? QString(QStringLiteral("The card for ") + ViewerExport::dateText())
            : QString(subject + QStringLiteral(" (") + ViewerExport::dateText() + u')');
        QVERIFY2(added.contains(header), qPrintable(added.left(200)));

        // Back to the reading as the window manager's switch does, Tab to
        // "Back" and Space: the game's windows go, the start page is back.
        reading->activateWindow();
        QVERIFY(focusIn(reading));
        QVERIFY(tabTo(reading, QStringLiteral("Command2")));
        QVERIFY(press(Qt::Key_Space));
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(window));
        QVERIFY(!Forms::isLoaded(table));
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->startPage()->isVisible());
        // The keyboard is back on the start page, on the offer just played.
        QVERIFY(focusIn(m_main));
        QCOMPARE(QApplication::focusWidget()->objectName(), offer);
        QCOMPARE(m_noMouse.events, 0);
        QVERIFY(StepClock::stepUntil([] { return !Forms::isLoaded(QStringLiteral("meld")); }));
    }

    // Every game played from its offer by keys and left by Escape: the
    // keyboard is back on the offer just played, so that Enter starts it
    // again at once, whether the game's windows lay inside the main window
    // (the Cross) or over it.
    void focusComesBackToTheOffer_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("window"); // the reading, where Escape is pressed
        QTest::newRow("daily card") << "Label9" << "legTag" << "deutTag";
        QTest::newRow("cross") << "Label3" << "legkreuz" << "deutf";
        QTest::newRow("celtic cross") << "Label7" << "legKelt" << "DeutKelt";
        QTest::newRow("relationship") << "Label1" << "legBez" << "bezi";
        QTest::newRow("gypsy oracle") << "Label5" << "legZig" << "Zig";
        QTest::newRow("deciding match") << "Label6" << "legEnt" << "ent";
    }

    void focusComesBackToTheOffer()
    {
        QFETCH(QString, offer);
        QFETCH(QString, table);
        QFETCH(QString, window);
        DeckRandom::SetRunSeed(17);
        m_noMouse.events = 0;

        // A row that failed leaves the start page without the keyboard; a
        // user's Tab brings it back, so that the next row plays on its own.
        m_main->activateWindow();
        if (!focusIn(m_main))
            QTest::keyClick(m_main, Qt::Key_Tab);
        QVERIFY(focusIn(m_main));
        for (int i = 0; i < 20 && !qobject_cast<ClickArea *>(QApplication::focusWidget()); ++i)
            QVERIFY(press(Qt::Key_Tab));
        for (int i = 0; i < 10 && QApplication::focusWidget()->objectName() != offer; ++i)
            QVERIFY(press(Qt::Key_Right));
        QCOMPARE(QApplication::focusWidget()->objectName(), offer);
        QVERIFY(press(Qt::Key_Return));

        if (offer == QLatin1String("Label3")) {
            // The question prompt: Enter shuffles.
            QVERIFY(StepClock::stepUntil([] { return Forms::isLoaded(QStringLiteral("einfF")); }));
            QVERIFY(press(Qt::Key_Return));
        } else if (offer == QLatin1String("Label1")) {
            // The two names, each typed and confirmed with Enter.
            for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bo")}) {
                QVERIFY(StepClock::stepUntil([] { return Forms::isLoaded(QStringLiteral("eingabe")); }));
                QVERIFY(QApplication::focusWidget());
                QTest::keyClicks(QApplication::focusWidget(), name);
                QVERIFY(press(Qt::Key_Return));
            }
        }
        LayingTable *t = nullptr;
        QVERIFY(StepClock::stepUntil([&] { return (t = LayingTable::find(table)) && t->isVisible(); }));
        QVERIFY(focusIn(t));
        for (int k = 1; k <= t->slotCount(); ++k) {
            QVERIFY(StepClock::stepUntil([&] { return t->pickAllowed() && t->isEnabled(); }));
            QVERIFY(press(Qt::Key_Return));
            QVERIFY(StepClock::stepUntil([&] { return t->isSlotShown(k); }));
        }
        QWidget *reading = nullptr;
        QVERIFY(StepClock::stepUntil([&] { return (reading = Forms::find(window)) && reading->isVisible(); }));
        // The window system gives the keyboard to the program's window that
        // is left when the table goes (the main window, for the Cross).
        if (!reading->window()->isActiveWindow())
            reading->window()->activateWindow();
        QVERIFY(focusIn(reading->window()));
        QVERIFY(reading->isAncestorOf(QApplication::focusWidget()) || window == QLatin1String("deutf"));

        QVERIFY(press(Qt::Key_Escape));
        StepClock::settle();
        QVERIFY(!Forms::isLoaded(window));
        QVERIFY(!Forms::isLoaded(table));
        QVERIFY(m_main->startPage()->isVisible());
        QVERIFY(focusIn(m_main));
        QCOMPARE(QApplication::focusWidget()->objectName(), offer);
        QCOMPARE(m_noMouse.events, 0);
        QVERIFY(StepClock::stepUntil([] { return !Forms::isLoaded(QStringLiteral("meld")); }));
    }
};

QTEST_MAIN(TestKeyboardGames)
#include "tst_keyboardgames.moc"

#include "AppFeatures.h"
#include "CardPicture.h"
#include "Forms.h"
#include "GameMenu.h"
#include "Intro.h"
#include "IntroPicture.h"
#include "MMControl.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "Timing.h"
#include "ViewerTestSupport.h"

#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using ViewerTestSupport::ModalScript;

// Counts how often the watched window is shown.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

class TestIntro : public QObject
{
    Q_OBJECT

private:
    QWidget *m_main = nullptr; // stands in for the main window
    ShowCounter m_mainShows;
    QPointer<Intro> m_intro;

    static QString standardDeck() { return ProgramPaths::programFile(QStringLiteral("Bilder")); }

    // A deck folder of the standard deck's first eleven pictures, less the
    // ones named in `missing` and with `broken` holding no picture.
    static void makeDeck(const QString &folder, const QStringList &missing, const QStringList &broken)
    {
        for (int n = 1; n <= 11; ++n) {
            const QString name = QString::number(n) + QStringLiteral(".jpg");
            if (missing.contains(name))
                continue;
            if (broken.contains(name)) {
                QFile f(folder + u'/' + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("not a picture");
                continue;
            }
            QImage face(90, 160, QImage::Format_RGB32);
            face.fill(QColor::fromHsv(n * 30, 200, 200));
            QVERIFY(face.save(folder + u'/' + name, "JPG"));
        }
    }

    Intro *loadIntro()
    {
        m_intro = Intro::showIntro(m_main);
        StepClock::settle();
        return m_intro;
    }

    bool cardShown(int k) const { return m_intro->cardImage(k)->isVisible() && m_intro->cardFrame(k)->isVisible(); }

private Q_SLOTS:
    void initTestCase()
    {
        Timing::setManualClock(true);
    }

    void init()
    {
        SettingsStore settings;
        settings.write(QString::fromLatin1(SettingsStore::Bilder), QString());
        gDeckFolder = standardDeck();
        m_main = new QWidget;
        m_main->setObjectName(QStringLiteral("Startt"));
        m_main->installEventFilter(&m_mainShows);
        m_mainShows.shows = 0;
    }

    void cleanup()
    {
        Forms::unload(QStringLiteral("anima"));
        StepClock::settle();
        QVERIFY(!m_intro);
        delete m_main;
        m_main = nullptr;
    }

    // Ten cards one every 200 ms, the logo 1 s after one more tick, the main
    // window 1 s after the logo: 4.2 s in all.
    void playsThroughToTheMainWindow()
    {
        loadIntro();
        QVERIFY(m_intro->isVisible());
        QCOMPARE(m_intro->objectName(), QStringLiteral("anima"));
        QVERIFY(m_intro->music()->isOpen());
        QVERIFY(!m_intro->logo()->picture().isNull()); // the generated logo.png
        for (int k = 0; k <= 10; ++k)
            QVERIFY(!cardShown(k));

        for (int k = 1; k <= 10; ++k) {
            StepClock::step(200);
            QCOMPARE(m_intro->revealCounter(), k);
            for (int j = 1; j <= 10; ++j)
                QCOMPARE(cardShown(j), j <= k);
            QVERIFY(!cardShown(0)); // lies apart and is never shown
            if (k == 1)
                QVERIFY(!m_intro->music()->isPlaying());
            if (k == 2) // the tune started at 300 ms
                QVERIFY(m_intro->music()->isPlaying());
        }
        StepClock::step(200 + 999); // 3199 ms: the cards still lie there
        QVERIFY(cardShown(10));
        QVERIFY(!m_intro->logo()->isVisible());
        StepClock::step(1); // 3200 ms: the logo replaces them
        QVERIFY(m_intro->logo()->isVisible());
        for (int k = 0; k <= 10; ++k)
            QVERIFY(!cardShown(k));

        StepClock::step(999);
        QVERIFY(m_intro->isVisible());
        QCOMPARE(m_mainShows.shows, 0);
        StepClock::step(1); // 4200 ms
        QVERIFY(m_intro); // hidden, not unloaded: its tune plays on
        QVERIFY(!m_intro->isVisible());
        QCOMPARE(m_mainShows.shows, 1);
        QVERIFY(m_intro->music()->isPlaying());
        QCOMPARE(Timing::nextDue(), -1);
    }

    void clickOrKeyShowsTheMainWindowOnce_data()
    {
        QTest::addColumn<int>("atMs");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click before the first card") << 0 << false;
        QTest::newRow("click during the cards") << 1100 << false;
        QTest::newRow("click on the logo") << 3700 << false;
        QTest::newRow("Enter during the cards") << 900 << true;
    }

    void clickOrKeyShowsTheMainWindowOnce()
    {
        QFETCH(int, atMs);
        QFETCH(bool, byKey);
        loadIntro();
        StepClock::step(atMs);
        const int revealed = m_intro->revealCounter();
        if (byKey) {
            QTest::keyClick(m_intro, Qt::Key_Return);
        } else {
            // On a card or the logo where one is shown, else on the window.
            QWidget *target = m_intro->logo()->isVisible() ? static_cast<QWidget *>(m_intro->logo())
                            : revealed >= 1                ? static_cast<QWidget *>(m_intro->cardImage(revealed))
                                                           : static_cast<QWidget *>(m_intro);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        }
        StepClock::settle();
        QCOMPARE(m_mainShows.shows, 1);
        QVERIFY(m_intro && !m_intro->isVisible());

        // The intro's timers are off: the main window is not shown again,
        // even when the user hides it in the meantime.
        m_main->hide();
        StepClock::step(10000);
        QCOMPARE(m_mainShows.shows, 1);
        QVERIFY(!m_main->isVisible());
        QCOMPARE(m_intro->revealCounter(), revealed);
        // A second click on the hidden intro changes nothing either.
        m_intro->handOver();
        QCOMPARE(m_mainShows.shows, 1);
    }

    // The tune plays on after the intro hides and ends when a game start or
    // "Go to the start page" unloads the intro.
    void unloadingEndsTheTune()
    {
        AppFeatures::features();
        QVERIFY(GameMenu::gameWindows().contains(QStringLiteral("anima")));
        loadIntro();
        StepClock::step(500);
        QTest::mouseClick(m_intro, Qt::LeftButton);
        QVERIFY(m_intro->music()->isPlaying());
        GameMenu::goToStartPage();
        StepClock::settle();
        QVERIFY(!m_intro);
        QVERIFY(!Forms::isLoaded(QStringLiteral("anima")));
    }

    // A deck folder that does not yield its first eleven pictures: the user
    // is told which picture, "Bilder" is emptied and the standard deck used.
    void deckGuard_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("broken");
        QTest::addColumn<QString>("named"); // the picture the message names; empty: no message
        QTest::newRow("deck without 5.jpg") << QStringList{QStringLiteral("5.jpg")} << QStringList() << QStringLiteral("5.jpg");
        QTest::newRow("11.jpg not a picture") << QStringList() << QStringList{QStringLiteral("11.jpg")} << QStringLiteral("11.jpg");
        QTest::newRow("empty folder names the first") << QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("3.jpg"),
                                                                     QStringLiteral("4.jpg"), QStringLiteral("5.jpg"), QStringLiteral("6.jpg"),
                                                                     QStringLiteral("7.jpg"), QStringLiteral("8.jpg"), QStringLiteral("9.jpg"),
                                                                     QStringLiteral("10.jpg"), QStringLiteral("11.jpg")}
                                                      << QStringList() << QStringLiteral("1.jpg");
        QTest::newRow("a complete deck") << QStringList() << QStringList() << QString();
    }

    void deckGuard()
    {
        QFETCH(QStringList, missing);
        QFETCH(QStringList, broken);
        QFETCH(QString, named);
        QTemporaryDir deck;
        QVERIFY(deck.isValid());
        makeDeck(deck.path(), missing, broken);
        SettingsStore settings;
        QVERIFY(settings.write(QString::fromLatin1(SettingsStore::Bilder), deck.path()));
        gDeckFolder = deck.path();

        ModalScript script({ViewerTestSupport::press(QMessageBox::Ok)});
        loadIntro();
        QVERIFY(m_intro && m_intro->isVisible()); // the program goes on

        const QString shownFolder = named.isEmpty() ? deck.path() : standardDeck();
        if (named.isEmpty()) {
            QCOMPARE(script.transcript(), QStringList());
            QCOMPARE(settings.read(QString::fromLatin1(SettingsStore::Bilder)), deck.path());
        } else {
            QCOMPARE(script.transcript().size(), 1);
            QVERIFY2(script.transcript().constFirst().startsWith(QStringLiteral("deckWarning: ")), qPrintable(script.transcript().constFirst()));
            QVERIFY2(script.transcript().constFirst().contains(deck.path() + u'/' + named), qPrintable(script.transcript().constFirst()));
            QCOMPARE(settings.read(QString::fromLatin1(SettingsStore::Bilder)), QString());
        }
        QCOMPARE(gDeckFolder, shownFolder);
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(m_intro->cardImage(k)->picture(), LoadCardPicture(k + 1, shownFolder).image);
        StepClock::step(4200);
        QCOMPARE(m_mainShows.shows, 1);
    }
};

QTEST_MAIN(TestIntro)
#include "tst_intro.moc"

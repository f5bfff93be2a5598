// The free laying table frmDrag through its real window, opened from the
// main window's menu: the deal with its sound and the music start, turning
// with the right button, the keywords (the user's notes included), dragging
// cards and the keyword box, the export into the viewer, opening again.
// Timers run on the manual clock; the mouse goes to the real widgets.

#include "AppFeatures.h"
#include "BackgroundMusic.h"
#include "CardPicture.h"
#include "Deck.h"
#include "DeckRandom.h"
#include "Forms.h"
#include "FreeLayingTable.h"
#include "FreeTableView.h"
#include "MMControl.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "RtfViewer.h"
#include "SettingsStore.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "ViewerTestSupport.h"
#include "WorkingCopy.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <set>

using namespace ViewerTestSupport;

namespace {

const QString kLimitText = QStringLiteral("Sie dürfen nur bis zu 15 Karten drehen!");

// A mouse event as the window system delivers it, straight to the widget
// under the pointer (or the one holding the mouse during a drag).
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

void release(QWidget *w, const QPoint &pos, Qt::MouseButton button)
{
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// Presses the left button at `from`, moves in small steps to `to` and lets go there.
void drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    press(w, from, Qt::LeftButton);
    constexpr int steps = 8;
    for (int k = 1; k <= steps; ++k)
        sendMouse(w, QEvent::MouseMove, from + (to - from) * k / steps, Qt::NoButton, Qt::LeftButton);
    release(w, to, Qt::LeftButton);
}

// A point at which card `index` is the uppermost card; null when it is covered everywhere.
std::optional<QPoint> pointOn(const FreeLayingModel &model, int index)
{
    const QRect r = model.cardRect(index);
    // The middle first, then a scan from the top-left corner.
    if (model.cardAt(r.center()) == index)
        return r.center();
    for (int y = r.top() + 2; y < r.bottom() - 1; y += 3)
        for (int x = r.left() + 2; x < r.right() - 1; x += 3)
            if (model.cardAt({x, y}) == index)
                return QPoint(x, y);
    return std::nullopt;
}

// A face-down card that shows somewhere: the first from `first` towards
// `last` (either direction); -1 when none does.
int visibleFaceDown(const FreeLayingModel &model, int first, int last)
{
    const int step = last >= first ? 1 : -1;
    for (int i = first; i != last + step; i += step)
        if (model.faceOf(i) == 0 && pointOn(model, i))
            return i;
    return -1;
}

// Mean difference per channel between two pictures of equal size.
double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * x.width() * x.height());
}

// What the table shows of card `index`, against the face picture of `cardNumber`.
double faceDifference(FreeTableView *view, const FreeLayingModel &model, int index, int cardNumber)
{
    const QRect r = model.cardRect(index);
    const QImage shown = view->grab(r).toImage().scaled(r.size());
    const QImage expected = ScaleCardToSlot(LoadCardPicture(cardNumber).image, r.size(), 1.0, CardFit::Stretch);
    return difference(shown, expected);
}

} // namespace

class tst_FreeLayingTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deal();
    void reducedMotionDealsInFewTicks();
    void music_data();
    void music();
    void fifteenTurnsInOrder_data();
    void fifteenTurnsInOrder();
    void turnedCardShowsKeywordsAgain();
    void keywordsIncludeUsersNotes();
    void drops_data();
    void drops();
    void keywordBoxDragged_data();
    void keywordBoxDragged();
    void keyboard();
    void exportIntoViewer();
    void turnedCardsKeptAtTheSizeShown();
    void explanation();
    void menuWhileOpenOnlyBringsForward();
    void secondOpeningStartsAfresh();

private:
    FreeLayingTable *open();
    FreeLayingTable *openDealt();
    // Right-clicks card `index` where it is uppermost.
    void rightClick(FreeLayingTable *table, int index);

    MainWindow *m_main = nullptr;
};

void tst_FreeLayingTable::initTestCase()
{
    gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
    QFile::remove(gDatabasePath);
    QString error;
    QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
            != WorkingCopy::Result::Failed);
    gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    Timing::setManualClock(true);
    m_main = new MainWindow(AppFeatures::features());
    QVERIFY2(m_main->load(&error), qPrintable(error));
    m_main->show();
}

void tst_FreeLayingTable::cleanupTestCase()
{
    if (RtfViewer *viewer = RtfViewer::loaded())
        viewer->box()->document()->setModified(false);
    delete m_main;
}

void tst_FreeLayingTable::init()
{
    gMusicOn = false;
    GatherInDeck();
}

void tst_FreeLayingTable::cleanup()
{
    if (RtfViewer *viewer = RtfViewer::loaded()) {
        viewer->box()->document()->setModified(false);
        Forms::unload(viewer);
    }
    if (FreeLayingTable *table = FreeLayingTable::find())
        Forms::unload(table);
    StepClock::settle();
    BackgroundMusic::setStarter({});
}

FreeLayingTable *tst_FreeLayingTable::open()
{
    QAction *item = m_main->findChild<QAction *>(QStringLiteral("mnuManuell"));
    if (!item || !item->isEnabled())
        return nullptr;
    item->trigger();
    return FreeLayingTable::find();
}

FreeLayingTable *tst_FreeLayingTable::openDealt()
{
    FreeLayingTable *table = open();
    if (!table || !StepClock::stepUntil([&] { return table->model().isDealFinished(); }))
        return nullptr;
    return table;
}

void tst_FreeLayingTable::rightClick(FreeLayingTable *table, int index)
{
    const auto at = pointOn(table->model(), index);
    QVERIFY2(at, qPrintable(QStringLiteral("card %1 is covered").arg(index)));
    press(table->view(), *at, Qt::RightButton);
    release(table->view(), *at, Qt::RightButton);
}

// ---------------------------------------------------------------- the deal

void tst_FreeLayingTable::deal()
{
    QPointer<FreeLayingTable> table = open();
    QVERIFY(table);
    QCOMPARE(table->objectName(), QStringLiteral("frmDrag"));
    QCOMPARE(table->windowTitle(), QStringLiteral("Manuell legen"));
    QVERIFY(table->isVisible());
    QCOMPARE(table->windowType(), Qt::Window);
    QVERIFY(!(table->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(table->model().shownCount(), 0);
    MMControl *sound = table->findChild<MMControl *>(QStringLiteral("MMControl1"));
    QVERIFY(sound);
    QVERIFY(sound->isOpen());
    QVERIFY(sound->fileName().endsWith(QStringLiteral("zvuk.wav")));
    QVERIFY(!table->keywordBox()->isVisible());

    QSignalSpy dealt(table.data(), &FreeLayingTable::cardDealt);
    QSignalSpy finished(table.data(), &FreeLayingTable::dealFinished);
    StepClock::step(30);
    QCOMPARE(table->model().shownCount(), 2); // card 0 comes with card 1
    QVERIFY(StepClock::stepUntil([&] { return finished.count() == 1; }));
    QCOMPARE(dealt.count(), qsizetype(77));
    QCOMPARE(table->model().shownCount(), 78);
    StepClock::step(300);
    QCOMPARE(finished.count(), qsizetype(1));
    QCOMPARE(dealt.count(), qsizetype(77));

    // Unloading closes the sound device with the window.
    QPointer<MMControl> device = sound;
    Forms::unload(table);
    StepClock::settle();
    QVERIFY(table.isNull());
    QVERIFY(device.isNull());
}

// Under reduced motion all 78 cards come in a few ticks, each still with its
// signal (the deal sound).
void tst_FreeLayingTable::reducedMotionDealsInFewTicks()
{
    Timing::setReducedMotion(true);
    const auto restore = qScopeGuard([] { Timing::setReducedMotion(false); });
    QPointer<FreeLayingTable> table = open();
    QVERIFY(table);
    QSignalSpy dealt(table.data(), &FreeLayingTable::cardDealt);
    QSignalSpy finished(table.data(), &FreeLayingTable::dealFinished);
    QSignalSpy ticks(table->findChild<StepTimer *>(QStringLiteral("Timer1")), &StepTimer::timeout);
    QVERIFY(StepClock::stepUntil([&] { return finished.count() == 1; }));
    QCOMPARE(table->model().shownCount(), 78);
    QCOMPARE(dealt.count(), qsizetype(77));
    const int perTick = Timing::kReducedMotionCardsPerTick;
    QVERIFY2(ticks.count() <= (78 + perTick - 1) / perTick, qPrintable(QString::number(ticks.count())));
}

void tst_FreeLayingTable::music_data()
{
    QTest::addColumn<bool>("musicOn");
    QTest::addColumn<QString>("musicStarted");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("musaktAfter");
    QTest::newRow("music wanted, not started yet") << true << QString() << 1 << QStringLiteral("ja");
    QTest::newRow("already started by a laying table") << true << QStringLiteral("ja") << 0 << QString();
    QTest::newRow("music switched off") << false << QString() << 0 << QString();
}

void tst_FreeLayingTable::music()
{
    QFETCH(bool, musicOn);
    QFETCH(QString, musicStarted);
    QFETCH(int, starts);
    QFETCH(QString, musaktAfter);
    const QString key = QString::fromLatin1(SettingsStore::Musakt);
    QVERIFY(SettingsStore().write(key, QString()));
    gMusicOn = musicOn;
    // The free table does not read "musakt": it goes by what the last laying table read.
    gMusicStarted = musicStarted;
    int started = 0;
    int startedDuringDeal = 0;
    BackgroundMusic::setStarter([&] { ++started; });
    FreeLayingTable *table = open();
    QVERIFY(table);
    connect(table, &FreeLayingTable::cardDealt, this, [&] { startedDuringDeal = started; });
    QVERIFY(StepClock::stepUntil([&] { return table->model().isDealFinished(); }));
    QCOMPARE(startedDuringDeal, 0);
    QCOMPARE(started, starts);
    QCOMPARE(SettingsStore().read(key), musaktAfter);
    QCOMPARE(gMusicStarted, musicStarted);
    gMusicStarted.clear();
}

// ---------------------------------------------------------------- turning

void tst_FreeLayingTable::fifteenTurnsInOrder_data()
{
    // How the user chooses each next card among those that show.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("uppermost first, right to left") << QStringLiteral("right") << quint64(11);
    QTest::newRow("heaps from the left") << QStringLiteral("left") << quint64(11);
    QTest::newRow("at random") << QStringLiteral("random") << quint64(12);
}

void tst_FreeLayingTable::fifteenTurnsInOrder()
{
    QFETCH(QString, choice);
    QFETCH(quint64, seed);
    DeckRandom::SetRunSeed(seed);
    FreeLayingTable *table = openDealt();
    DeckRandom::SetRunSeed(std::nullopt);
    QVERIFY(table);
    const FreeLayingModel &model = table->model();
    const auto deck = model.turnDeck();
    std::set<int> distinct(deck.begin() + 1, deck.end());
    QCOMPARE(int(distinct.size()), 15);
    QVERIFY(!distinct.contains(0));

    QRandomGenerator chooser(seed);
    for (int k = 1; k <= 15; ++k) {
        int index = -1;
        if (choice == QLatin1String("right")) {
            index = visibleFaceDown(model, 77, 0);
        } else if (choice == QLatin1String("left")) {
            index = visibleFaceDown(model, 0, 77);
        } else {
            QList<int> candidates;
            for (int i = 0; i < 78; ++i)
                if (model.faceOf(i) == 0 && pointOn(model, i))
                    candidates << i;
            index = candidates.isEmpty() ? -1 : candidates.at(chooser.bounded(int(candidates.size())));
        }
        QVERIFY(index >= 0);
        rightClick(table, index);
        QCOMPARE(model.turnCount(), k);
        QCOMPARE(model.faceOf(index), deck[size_t(k)]);
        QCOMPARE(model.faceUpCount(), k);
        // The card shows that face, sharp and upright, on top of its heap.
        QCOMPARE(model.stackingOrder().constLast(), index);
        const double diff = faceDifference(table->view(), model, index, deck[size_t(k)]);
        QVERIFY2(diff < 6, qPrintable(QStringLiteral("turn %1: difference %2").arg(k).arg(diff)));
        QCOMPARE(table->keywordBox()->toPlainText(), gDatabase.keywordsOfCard(deck[size_t(k)]).value(0));
    }

    // The sixteenth (and every later) attempt on a face-down card: the
    // message, and the card stays face down.
    const int faceDown = visibleFaceDown(model, 77, 0);
    QVERIFY(faceDown >= 0);
    for (int attempt = 16; attempt <= 17; ++attempt) {
        ModalScript script({ViewerTestSupport::press(QMessageBox::Ok)});
        rightClick(table, faceDown);
        QCOMPARE(script.transcript(), QStringList{QStringLiteral("turnLimitMessage: ") + kLimitText});
        QCOMPARE(model.faceOf(faceDown), 0);
        QCOMPARE(model.faceUpCount(), 15);
    }
    auto *box = table->findChild<QMessageBox *>();
    QVERIFY(!box); // the message boxes are gone again
}

void tst_FreeLayingTable::turnedCardShowsKeywordsAgain()
{
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    const FreeLayingModel &model = table->model();
    const int other = visibleFaceDown(model, 10, 60);
    QVERIFY(other >= 0);
    rightClick(table, 70);
    rightClick(table, other);
    const int face70 = model.faceOf(70);
    QCOMPARE(table->keywordBox()->toPlainText(), gDatabase.keywordsOfCard(model.faceOf(other)).value(0));

    // Again on the first one: no count, the same face, its keywords back.
    rightClick(table, 70);
    QCOMPARE(model.turnCount(), 2);
    QCOMPARE(model.faceOf(70), face70);
    QCOMPARE(table->keywordBox()->toPlainText(), gDatabase.keywordsOfCard(face70).value(0));
    QVERIFY(!table->keywordBox()->toPlainText().isEmpty());

    // The middle button turns as the right one does.
    const int third = visibleFaceDown(model, 0, 60);
    const auto at = pointOn(model, third);
    QVERIFY(at);
    press(table->view(), *at, Qt::MiddleButton);
    QCOMPARE(model.faceOf(third), model.turnDeck()[3]);
    release(table->view(), *at, Qt::MiddleButton);
    QCOMPARE(table->keywordBox()->toPlainText(), gDatabase.keywordsOfCard(model.faceOf(third)).value(0));
}

void tst_FreeLayingTable::keywordsIncludeUsersNotes()
{
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    const int card = table->model().turnDeck()[1];
    // A note as the tarot school saves it: into the same row, through its own connection.
    TarotDatabase school;
    QVERIFY2(school.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadWrite),
             qPrintable(school.errorString()));
    const QString row = school.keywordsOfCard(card).value(0) + QStringLiteral("\nMy note: a journey \"soon\"; 'or not'");
    QVERIFY(school.writeKeywords(card, row));
    school.close();
    rightClick(table, 77);
    QCOMPARE(table->keywordBox()->toPlainText(), row);
}

// ---------------------------------------------------------------- dragging

void tst_FreeLayingTable::drops_data()
{
    // Where the card is let go, relative to the table area: x and y as a
    // fraction of its width and height, and what must follow.
    QTest::addColumn<QPointF>("dropAt");
    QTest::addColumn<QString>("expect");
    QTest::newRow("bare middle: where let go") << QPointF(0.4, 0.55) << QStringLiteral("there");
    QTest::newRow("near the right edge: flush right") << QPointF(0.99, 0.6) << QStringLiteral("right");
    QTest::newRow("near the bottom: flush with the bottom") << QPointF(0.3, 0.995) << QStringLiteral("bottom");
    QTest::newRow("bottom right corner: flush with both") << QPointF(0.995, 0.995) << QStringLiteral("corner");
    QTest::newRow("left edge: left at 0") << QPointF(0.003, 0.7) << QStringLiteral("left");
    QTest::newRow("onto another card: moves nothing") << QPointF() << QStringLiteral("card");
    QTest::newRow("onto the keyword box: moves nothing") << QPointF() << QStringLiteral("box");
    QTest::newRow("outside the window: moves nothing") << QPointF(1.2, 0.5) << QStringLiteral("outside");
}

void tst_FreeLayingTable::drops()
{
    QFETCH(QPointF, dropAt);
    QFETCH(QString, expect);
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    // Shown with the keyword box, as after a look-up.
    rightClick(table, 60);
    QVERIFY(table->keywordBox()->isVisible());
    FreeTableView *view = table->view();
    const FreeLayingModel &model = table->model();
    const QSize area = view->size();
    const QSize card = FreeLayingModel::cardSize();

    const int index = visibleFaceDown(model, 20, 50);
    const auto from = pointOn(model, index);
    QVERIFY(from);
    const QPoint origin = model.cardRect(index).topLeft();
    const QPoint grab = *from - origin;
    QPoint to(qRound(dropAt.x() * area.width()), qRound(dropAt.y() * area.height()));
    if (expect == QLatin1String("card")) {
        const int other = visibleFaceDown(model, 70, 51);
        QVERIFY(other >= 0);
        to = *pointOn(model, other);
    }
    else if (expect == QLatin1String("box"))
        to = table->keywordBox()->geometry().center();
    drag(view, *from, to);

    // The card was raised when the button went down on it.
    QCOMPARE(model.stackingOrder().constLast(), index);
    const QPoint at = model.cardRect(index).topLeft();
    if (expect == QLatin1String("there"))
        QCOMPARE(at, to - grab);
    else if (expect == QLatin1String("right"))
        QCOMPARE(at, QPoint(area.width() - card.width(), to.y() - grab.y()));
    else if (expect == QLatin1String("bottom"))
        QCOMPARE(at, QPoint(to.x() - grab.x(), area.height() - card.height()));
    else if (expect == QLatin1String("corner"))
        QCOMPARE(at, QPoint(area.width() - card.width(), area.height() - card.height()));
    else if (expect == QLatin1String("left"))
        QCOMPARE(at, QPoint(0, to.y() - grab.y()));
    else
        QCOMPARE(at, origin);
    QVERIFY(QRect(QPoint(0, 0), area).contains(model.cardRect(index)));
    // Dragging turns nothing.
    QCOMPARE(model.faceOf(index), 0);
    QCOMPARE(model.turnCount(), 1);
}

void tst_FreeLayingTable::keywordBoxDragged_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("onto the bare table") << QStringLiteral("bare");
    QTest::newRow("past the top left corner") << QStringLiteral("corner");
    QTest::newRow("onto a card: moves nothing") << QStringLiteral("card");
}

void tst_FreeLayingTable::keywordBoxDragged()
{
    QFETCH(QString, target);
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    rightClick(table, 77);
    QTextEdit *box = table->keywordBox();
    const QString text = box->toPlainText();
    const QPoint origin = box->pos();
    QWidget *surface = box->viewport();
    const QPoint grabInSurface(20, 15);
    const QPoint grab = surface->mapTo(table->view(), grabInSurface) - origin;
    QPoint to = QPoint(250, 300);
    if (target == QLatin1String("corner"))
        to = QPoint(3, 2);
    else if (target == QLatin1String("card")) {
        // A place where a card is uppermost and the box does not lie.
        std::optional<QPoint> onCard;
        for (int card = 77; card >= 0 && !onCard; --card) {
            const std::optional<QPoint> p = pointOn(table->model(), card);
            if (p && !box->geometry().contains(*p))
                onCard = p;
        }
        QVERIFY(onCard);
        to = *onCard;
    }

    // While the button is held the mouse stays with the box's surface.
    press(surface, grabInSurface, Qt::LeftButton);
    for (int k = 1; k <= 6; ++k) {
        const QPoint pos = origin + grab + (to - origin - grab) * k / 6;
        sendMouse(surface, QEvent::MouseMove, surface->mapFrom(table->view(), pos), Qt::NoButton, Qt::LeftButton);
        // The box follows the pointer.
        QCOMPARE(box->pos(), pos - grab);
    }
    release(surface, surface->mapFrom(table->view(), to), Qt::LeftButton);

    if (target == QLatin1String("bare"))
        QCOMPARE(box->pos(), to - grab);
    else if (target == QLatin1String("corner"))
        QCOMPARE(box->pos(), QPoint(0, 0));
    else
        QCOMPARE(box->pos(), origin);
    QCOMPARE(box->toPlainText(), text);
    QVERIFY(!box->textCursor().hasSelection());
}

void tst_FreeLayingTable::keyboard()
{
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    FreeTableView *view = table->view();
    const FreeLayingModel &model = table->model();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentCard(), 0);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(view->currentCard(), 77);
    // Chosen, it comes to the top; Space turns it and shows its keywords.
    QCOMPARE(model.stackingOrder().constLast(), 77);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(model.faceOf(77), model.turnDeck()[1]);
    QVERIFY(table->keywordBox()->isVisible());
    QCOMPARE(table->keywordBox()->toPlainText(), gDatabase.keywordsOfCard(model.faceOf(77)).value(0));
    // Enter on a turned card shows its keywords again without counting.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(model.turnCount(), 1);

    // Ctrl with an arrow moves it, kept inside the table.
    const QPoint before = model.cardRect(77).topLeft();
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(model.cardRect(77).topLeft(), before + QPoint(0, 10));
    for (int k = 0; k < 100; ++k)
        QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(model.cardRect(77).right(), view->width() - 1);
}

// ---------------------------------------------------------------- viewer

void tst_FreeLayingTable::exportIntoViewer()
{
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    const FreeLayingModel &model = table->model();
    // Turned before the mode is on: not exported until looked up again.
    rightClick(table, 77);
    QVERIFY(!RtfViewer::loaded());

    table->findChild<QAction *>(QStringLiteral("mnuView"))->trigger();
    RtfViewer *viewer = RtfViewer::loaded();
    QVERIFY(viewer);
    QVERIFY(viewer->isMinimized());
    QTextDocument *document = viewer->box()->document();
    const QString before = rawText(document);

    rightClick(table, 76);
    rightClick(table, 77);
    const QString first = gDatabase.keywordsOfCard(model.faceOf(76)).value(0);
    const QString second = gDatabase.keywordsOfCard(model.faceOf(77)).value(0);
    const QChar picture(QChar::ObjectReplacementCharacter);
    auto block = [&](const QString &keywords) -> QString {
        // "\r\n\r\n", the picture, "\r\n\r\n" + keywords, "\r\n"; the
        // keywords' own line breaks are paragraphs too.
        QString text = keywords;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return QStringLiteral("\n\n") + picture + QStringLiteral("\n\n") + text + QStringLiteral("\n");
    };
    QCOMPARE(rawText(document), before + block(first) + block(second));
    QCOMPARE(document->toPlainText().count(picture), qsizetype(2));
    QVERIFY(viewer->isMinimized());
    QVERIFY(table->isViewerExportOn());

    // The pictures are the cards' faces, at the viewer's card size.
    const QString description = describe(document);
    QCOMPARE(description.count(QStringLiteral("1515x2655")), qsizetype(2));
}

// A deck of large pictures: the table keeps each turned card at the size it
// shows it, not the whole picture (fifteen of 4000 x 7000 took 1.6 GB); the
// journal still gets the whole picture.
void tst_FreeLayingTable::turnedCardsKeptAtTheSizeShown()
{
    const QSize full(1600, 2800);
    QTemporaryDir deck;
    QVERIFY(deck.isValid());
    {
        QImage picture(full, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient ground(0, 0, full.width(), full.height());
        ground.setColorAt(0, QColor(30, 60, 140));
        ground.setColorAt(1, QColor(230, 200, 90));
        p.fillRect(picture.rect(), ground);
        p.setBrush(QColor(150, 20, 40));
        p.drawEllipse(QRect(200, 400, 1200, 1200));
        p.end();
        QVERIFY(picture.save(deck.filePath(QStringLiteral("1.jpg")), "JPEG", 90));
    }
    for (int card = 2; card <= kCardCount; ++card)
        QVERIFY(QFile::link(deck.filePath(QStringLiteral("1.jpg")), deck.filePath(QStringLiteral("%1.jpg").arg(card))));
    const QString standardDeck = gDeckFolder;
    gDeckFolder = deck.path();
    auto restore = qScopeGuard([&] { gDeckFolder = standardDeck; });

    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    const FreeLayingModel &model = table->model();
    const QSize shown = (QSizeF(FreeLayingModel::cardSize()) * table->view()->devicePixelRatioF()).toSize();
    QList<int> turned;
    for (int k = 1; k <= 15; ++k) {
        const int index = visibleFaceDown(model, 77, 0);
        QVERIFY(index >= 0);
        rightClick(table, index);
        turned << index;
    }
    QCOMPARE(model.faceUpCount(), 15);
    for (int index : std::as_const(turned))
        QCOMPARE(table->view()->face(index).size(), shown);
    // As sharp as the whole picture scaled down.
    const double diff = faceDifference(table->view(), model, turned.constLast(), model.faceOf(turned.constLast()));
    QVERIFY2(diff < 6, qPrintable(QString::number(diff)));

    // Into the journal goes the whole picture, for sharp prints.
    table->findChild<QAction *>(QStringLiteral("mnuView"))->trigger();
    RtfViewer *viewer = RtfViewer::loaded();
    QVERIFY(viewer);
    rightClick(table, turned.constLast());
    QTextDocument *document = viewer->box()->document();
    QList<QSize> pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QVariant stored = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
            QByteArray data = stored.toByteArray();
            QBuffer buffer(&data);
            pictures << (stored.userType() == QMetaType::QImage ? stored.value<QImage>().size()
                                                                 : QImageReader(&buffer).size());
        }
    }
    QCOMPARE(pictures, QList<QSize>{full});
}

// ---------------------------------------------------------------- menu and opening

void tst_FreeLayingTable::explanation()
{
    FreeLayingTable *table = open();
    QVERIFY(table);
    QAction *item = table->findChild<QAction *>(QStringLiteral("mnuDeut"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("What should I do?"));
    QCOMPARE(table->findChild<QAction *>(QStringLiteral("mnuView"))->text(),
             QStringLiteral("Add all cards and text to Viewer"));
    QCOMPARE(table->findChild<QAction *>(QStringLiteral("mnuEnd"))->text(), QStringLiteral("Exit"));
    ModalScript script({ViewerTestSupport::press(QMessageBox::Ok)});
    item->trigger();
    QCOMPARE(script.transcript(),
             QStringList{QStringLiteral("explanationMessage: If you right-click you turn the card and see its meening. "
                                        "You move your card with left-mouse pressed. You see allways the meaning of "
                                        "the last card in the text field. If you want to save your cards and ther "
                                        "meanings, you should first start the viewer.")});

    // "Exit" unloads the window; the program goes on.
    QPointer<FreeLayingTable> guard(table);
    table->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
    StepClock::settle();
    QVERIFY(guard.isNull());
    QVERIFY(m_main->isVisible());
}

void tst_FreeLayingTable::menuWhileOpenOnlyBringsForward()
{
    FreeLayingTable *table = openDealt();
    QVERIFY(table);
    rightClick(table, 77);
    const auto deck = table->model().turnDeck();
    QSignalSpy dealt(table, &FreeLayingTable::cardDealt);
    QCOMPARE(open(), table);
    StepClock::step(500);
    QCOMPARE(dealt.count(), qsizetype(0));
    QCOMPARE(table->model().turnDeck(), deck);
    QCOMPARE(table->model().faceUpCount(), 1);
    QCOMPARE(table->findChildren<MMControl *>().size(), qsizetype(1));
}

void tst_FreeLayingTable::secondOpeningStartsAfresh()
{
    FreeLayingTable *first = openDealt();
    QVERIFY(first);
    rightClick(first, 77);
    const int firstIndex = visibleFaceDown(first->model(), 40, 60);
    const auto from = pointOn(first->model(), firstIndex);
    QVERIFY(from);
    drag(first->view(), *from, QPoint(400, 350));
    const auto firstDeck = first->model().turnDeck();
    QPointer<FreeLayingTable> guard(first);
    first->close();
    StepClock::settle();
    QVERIFY(guard.isNull());

    FreeLayingTable *second = open();
    QVERIFY(second);
    const FreeLayingModel &model = second->model();
    QCOMPARE(model.shownCount(), 0);
    QCOMPARE(model.faceUpCount(), 0);
    QCOMPARE(model.turnCount(), 0);
    QVERIFY(!second->keywordBox()->isVisible());
    QVERIFY(StepClock::stepUntil([&] { return model.isDealFinished(); }));
    // The card dragged on the first table lies in its heap again.
    QCOMPARE(model.cardRect(firstIndex), FreeLayingModel().cardRect(firstIndex));
    // Fifteen other faces: none the first opening drew.
    const auto secondDeck = model.turnDeck();
    for (int k = 1; k <= 15; ++k)
        for (int j = 1; j <= 15; ++j)
            QVERIFY2(secondDeck[size_t(k)] != firstDeck[size_t(j)], qPrintable(QString::number(secondDeck[size_t(k)])));
}

QTEST_MAIN(tst_FreeLayingTable)
#include "tst_freelayingtable.moc"

// Plays each laying table once with real card pictures and saves pictures of
// it to look at: in the middle of the deal, after the deal with its prompt,
// with the keyboard's focus on a card, after all picks but the last, and
// during the clearing.
//
//   table_shots <output folder> [table ...]
//
// Run it under xvfb-run (QT_QPA_PLATFORM=xcb) to see the please-wait box on
// the screen pictures too, and with QT_SCALE_FACTOR=2 for a high-DPI screen.
// The program folder is MIRELUNE_PROGRAM_DIR or the build tree; the deck is
// the shared standard deck when it is there, else the program's own.

#include "FixtureReading.h"
#include "Forms.h"
#include "LayingTable.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "TableLayout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include "Timing.h"

#include <cstdio>

namespace {

void save(const QString &folder, LayingTable *table, const QString &moment)
{
    const QString base = folder + QLatin1Char('/') + table->objectName() + QLatin1Char('-') + moment;
    table->grab().save(base + QStringLiteral(".png"));
    // The whole screen shows the please-wait box above the table as well.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(base + QStringLiteral("-screen.png"));
    }
    std::printf("%s.png\n", qPrintable(base));
}

bool clickSomeCard(LayingTable *table, QRandomGenerator &rng)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int i = int(rng.bounded(78));
        if (!table->isClickTargetShown(i))
            continue;
        const QPoint p = table->clickTargetRect(i).center();
        if (table->cardAt(p) < 0)
            continue;
        QTest::mouseClick(table, Qt::LeftButton, {}, p);
        return true;
    }
    return false;
}

void play(const QString &folder, const QString &name)
{
    QPointer<LayingTable> table = LayingTable::showTable(name);
    if (!table)
        return;
    if (table->layout().readingLoadedByOpener)
        table->loadReadingWindow();
    StepTimer *dealTimer = table->findChild<StepTimer *>(QStringLiteral("Timer1"));
    QObject::connect(dealTimer, &StepTimer::timeout, table, [&] {
        if (table->dealCounter() == 40)
            save(folder, table, QStringLiteral("1-deal"));
    });
    QSignalSpy prompted(table.data(), &LayingTable::prompted);
    prompted.wait(10000);
    QTest::qWait(100);
    save(folder, table, QStringLiteral("2-dealt"));
    // The keyboard's focus on a card: End, then a few steps back along the cards.
    QTest::keyClick(table, Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(table, Qt::Key_Left);
    save(folder, table, QStringLiteral("2-focus"));
    // The focused card close up, in the screen's own pixels.
    const QRect focused = table->cardRect(table->focusedCard()).adjusted(-24, -24, 24, 24);
    table->grab(focused).save(folder + QLatin1Char('/') + table->objectName() + QStringLiteral("-2-focus-detail.png"));
    if (!table->isFocusGlowShown())
        std::printf("%s: the keyboard focus does not show (the table is not the active window)\n",
                    qPrintable(table->objectName()));

    QRandomGenerator rng(42);
    const int cards = table->slotCount();
    for (int k = 1; k <= cards; ++k) {
        if (!QTest::qWaitFor([&] { return table && table->isEnabled() && table->pickAllowed(); }, 10000))
            return;
        QSignalSpy revealed(table.data(), &LayingTable::slotRevealed);
        clickSomeCard(table, rng);
        revealed.wait(10000);
        if (k == cards - 1 || cards == 1)
            save(folder, table, QStringLiteral("3-picked"));
    }
    if (cards > 1) {
        QTest::qWait(table->layout().clearingMs * 20 / 2);
        if (table)
            save(folder, table, QStringLiteral("4-clearing"));
    }
    QSignalSpy handedOver(table.data(), &LayingTable::handedOver);
    handedOver.wait(10000);
    Forms::UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString folder = args.isEmpty() ? QDir::tempPath() : args.takeFirst();
    QDir().mkpath(folder);
    const QStringList tables = args.isEmpty() ? TableLayout::names() : args;

    const QString sharedDeck = QStringLiteral(MIRELUNE_SHARED_DIR "/decks/rws");
    gDeckFolder = QFileInfo::exists(sharedDeck + QStringLiteral("/1.jpg")) ? sharedDeck
                                                                             : ProgramPaths::programFile(QStringLiteral("Bilder"));
    gFirstName = QStringLiteral("Anna");
    gSecondName = QStringLiteral("Boris");
    FixtureReading::registerAll(FixtureReading::Faces::Deck);
    for (const QString &name : tables)
        play(folder, name);
    return 0;
}

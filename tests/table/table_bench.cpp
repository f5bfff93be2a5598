// How long the deal takes on this machine (a benchmark, not a test):
//
//  1. one deal tick: the tick's work plus painting what it changed, driven
//     tick by tick without the timer, over several deals;
//  2. a whole deal on its real timer, from showing the table to the end of
//     the deal, against its nominal 78 ticks of 30 ms (legKelt) or 50 ms
//     (legTag), with the spread of the intervals between ticks;
//  3. one full repaint of a table with all 78 cards and ten slots shown.
//
//   table_bench [deals]
//
// Runs with the nominal intervals: MIRELUNE_TIME_SCALE must be unset.

#include "FixtureReading.h"
#include "Forms.h"
#include "LayingTable.h"
#include "TableTestSupport.h"
#include "Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "Timing.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Stats
{
    double min, median, p95, max, mean;
};

Stats stats(QList<double> values)
{
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values)
        sum += v;
    const auto at = [&](double q) { return values.at(qMin(values.size() - 1, qsizetype(q * values.size()))); };
    return {values.first(), at(0.5), at(0.95), values.last(), sum / values.size()};
}

void unloadAll()
{
    Forms::UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts the paint events a widget receives, to show the repaint is measured.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// 1. The work of one tick and the painting it causes, timer left out.
QList<double> tickCosts(int deals, int &paints)
{
    QList<double> costs;
    PaintCounter counter;
    for (int d = 0; d < deals; ++d) {
        LayingTable *table = LayingTable::showTable(QStringLiteral("legKelt"));
        StepTimer *dealTimer = table->findChild<StepTimer *>(QStringLiteral("Timer1"));
        dealTimer->stop();
        if (!QTest::qWaitForWindowExposed(table))
            std::fprintf(stderr, "the table did not come on screen\n");
        QCoreApplication::processEvents();
        table->installEventFilter(&counter);
        QElapsedTimer clock;
        while (table->dealCounter() < 78) {
            clock.start();
            // The tick as the timer gives it, then the repaint it asked for.
            QMetaObject::invokeMethod(dealTimer, "timeout", Qt::DirectConnection);
            QCoreApplication::sendPostedEvents(table, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
            costs << clock.nsecsElapsed() / 1e6;
        }
        table->removeEventFilter(&counter);
        unloadAll();
    }
    paints = counter.paints;
    return costs;
}

// 2. Whole deals on the real timer.
void wholeDeals(const QString &name, int nominalTick, int deals)
{
    QList<double> durations;
    QList<double> intervals;
    for (int d = 0; d < deals; ++d) {
        LayingTable *table = LayingTable::showTable(name);
        // The deal timer starts as the table comes on screen, inside showTable().
        QElapsedTimer clock;
        clock.start();
        StepTimer *dealTimer = table->findChild<StepTimer *>(QStringLiteral("Timer1"));
        qint64 last = -1;
        QObject::connect(dealTimer, &StepTimer::timeout, table, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                intervals << (now - last) / 1e6;
            last = now;
        });
        QSignalSpy finished(table, &LayingTable::dealFinished);
        finished.wait(20000);
        durations << clock.nsecsElapsed() / 1e6;
        unloadAll();
    }
    const Stats whole = stats(durations);
    const Stats tick = stats(intervals);
    const int nominal = 78 * nominalTick;
    std::printf("%s whole deal over %d deals: mean %.1f ms, min %.1f, max %.1f; nominal 78 x %d ms = %d ms "
                "(mean %+.1f ms, %+.2f %%)\n",
                qPrintable(name), deals, whole.mean, whole.min, whole.max, nominalTick, nominal, whole.mean - nominal,
                100.0 * (whole.mean - nominal) / nominal);
    std::printf("%s interval between ticks: median %.2f ms, p95 %.2f, min %.2f, max %.2f\n", qPrintable(name),
                tick.median, tick.p95, tick.min, tick.max);
}

// 3. Everything shown at once, painted in full.
void fullRepaint()
{
    LayingTable *table = LayingTable::showTable(QStringLiteral("legKelt"));
    table->findChild<StepTimer *>(QStringLiteral("Timer1"))->stop();
    if (!QTest::qWaitForWindowExposed(table))
        std::fprintf(stderr, "the table did not come on screen\n");
    StepTimer *dealTimer = table->findChild<StepTimer *>(QStringLiteral("Timer1"));
    while (table->dealCounter() < 78)
        QMetaObject::invokeMethod(dealTimer, "timeout", Qt::DirectConnection);
    QList<double> costs;
    QElapsedTimer clock;
    for (int i = 0; i < 50; ++i) {
        clock.start();
        table->repaint();
        costs << clock.nsecsElapsed() / 1e6;
    }
    const Stats s = stats(costs);
    std::printf("full repaint of legKelt (78 cards): median %.3f ms, max %.3f ms\n", s.median, s.max);
    unloadAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (Timing::timeScale() != 1.0) {
        std::fprintf(stderr, "Unset MIRELUNE_TIME_SCALE: the benchmark measures the nominal intervals.\n");
        return 2;
    }
    const int deals = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir programDir;
    if (qEnvironmentVariableIsEmpty("MIRELUNE_PROGRAM_DIR")) {
        TableTestSupport::writeProgramFolder(programDir.path());
        qputenv("MIRELUNE_PROGRAM_DIR", programDir.path().toLocal8Bit());
    }
    FixtureReading::registerAll(FixtureReading::Faces::Colours);
    std::printf("platform %s, device pixel ratio %.1f\n", qPrintable(QGuiApplication::platformName()),
                qApp->devicePixelRatio());

    int paints = 0;
    const QList<double> ticks = tickCosts(deals, paints);
    const Stats tick = stats(ticks);
    std::printf("one deal tick (work and repaint, %lld ticks, %d paints): median %.3f ms, p95 %.3f, max %.3f, "
                "mean %.3f\n",
                qint64(ticks.size()), paints, tick.median, tick.p95, tick.max, tick.mean);
    wholeDeals(QStringLiteral("legKelt"), 30, deals);
    wholeDeals(QStringLiteral("legTag"), 50, qMax(1, deals / 2));
    fullRepaint();
    return 0;
}

// How fast a dragged card follows the pointer on the free laying table:
// a card is dragged across the window and back, one mouse move at a time,
// and each move is painted before the next one comes. Prints the time per
// move and the frames per second. Run under xvfb-run (or on a desktop):
//   MIRELUNE_PROGRAM_DIR=build xvfb-run -a build/tests/freelay_bench [moves] [--shot table.png]
// With --shot it also turns a few cards and saves a picture of the window.

#include "FreeLayingTable.h"
#include "FreeTableView.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int moves = args.size() > 1 ? std::max(10, args.at(1).toInt()) : 2000;
    const qsizetype shotAt = args.indexOf(QStringLiteral("--shot"));
    const QString shotFile = shotAt > 0 && shotAt + 1 < args.size() ? args.at(shotAt + 1) : QString();
    Timing::setManualClock(true);
    gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
    FreeLayingTable *table = FreeLayingTable::showTable();
    if (!QTest::qWaitForWindowExposed(table)) {
        std::fprintf(stderr, "the window did not come on screen\n");
        return 1;
    }
    while (!table->model().isDealFinished())
        Timing::advance(30);
    FreeTableView *view = table->view();
    QApplication::processEvents();

    // Card 40 from the middle of the row, across the window and back.
    const QPoint from = table->model().cardRect(40).topLeft() + QPoint(10, 10);
    const int width = view->width() - 120;
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    std::vector<double> times;
    times.reserve(size_t(moves));
    QElapsedTimer all;
    all.start();
    for (int k = 0; k < moves; ++k) {
        const int phase = k % (2 * width);
        const int x = 10 + (phase < width ? phase : 2 * width - phase);
        const QPoint pos(x, 200 + (k % 97));
        QElapsedTimer one;
        one.start();
        sendMouse(view, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        // The paint the move asked for, to the screen, before the next move.
        view->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        times.push_back(one.nsecsElapsed() / 1e6);
    }
    const double total = all.nsecsElapsed() / 1e6;
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);

    if (!shotFile.isEmpty()) {
        for (const int card : {77, 70, 64, 12}) {
            const QPoint at = table->model().cardRect(card).topLeft() + QPoint(6, 60);
            sendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            sendMouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        }
        const QPoint at = table->model().cardRect(77).topLeft() + QPoint(6, 60);
        sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, QPoint(520, 300), Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, QPoint(520, 300), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        table->grab().save(shotFile);
    }

    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[times.size() * 95 / 100];
    const double worst = times.back();
    std::printf("platform %s, device pixel ratio %.2f, %d moves\n", qPrintable(QGuiApplication::platformName()),
                view->devicePixelRatioF(), moves);
    std::printf("per move: median %.3f ms, 95th percentile %.3f ms, worst %.3f ms\n", median, p95, worst);
    std::printf("frames per second while dragging: %.0f\n", moves / (total / 1000.0));
    return 0;
}

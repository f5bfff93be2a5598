#pragma once

// For the start-up benchmark (scripts/bench-startup.sh): with
// MIRELUNE_QUIT_WHEN_SHOWN set, a program reports when its window has been
// painted for the first time and how many shared objects it had loaded by
// then, and ends. With MIRELUNE_FIRST_PAINT_SHOT naming a PNG file as well,
// it saves what it painted there first, to compare two builds pixel by pixel. Header-only, so that the benchmark's minimal Qt program
// reports in exactly the same way without linking anything of Mirelune.

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <link.h>

namespace FirstPaintReport {

inline bool wanted()
{
    return qEnvironmentVariableIsSet("MIRELUNE_QUIT_WHEN_SHOWN");
}

// Ends the program from its event loop: a window may be painted while the
// start still runs, before that loop, where an exit would be lost.
// Reports, too, when the event loop runs: from then on the program takes input.
inline void quitFromEventLoop()
{
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, qApp, &quitFromEventLoop);
        return;
    }
    std::fprintf(stderr, "ready %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    QCoreApplication::exit(0);
}

// Call from the first paint event of painted. The report waits for the event
// loop, so the time includes the paint itself and its flush to the screen.
inline void afterFirstPaint(QWidget *painted)
{
    static bool reported = false;
    if (reported || !wanted())
        return;
    reported = true;
    QTimer::singleShot(0, qApp, [widget = QPointer<QWidget>(painted)] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QString shot = qEnvironmentVariable("MIRELUNE_FIRST_PAINT_SHOT");
        if (widget && !shot.isEmpty())
            widget->grab().save(shot);
        int objects = 0;
        dl_iterate_phdr([](dl_phdr_info *, size_t, void *count) {
            ++*static_cast<int *>(count);
            return 0;
        }, &objects);
        std::fprintf(stderr, "shown %lld\nlibraries %d\n", static_cast<long long>(now), objects);
        quitFromEventLoop();
    });
}

} // namespace FirstPaintReport

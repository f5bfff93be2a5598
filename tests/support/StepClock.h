#pragma once

#include "Timing.h"

#include <QCoreApplication>
#include <QEvent>

// Tests run the program's timers on the manual clock (Timing.h) and step it:
// the machines advance exactly as they would in real time, without waiting.
namespace StepClock {

// Lets posted events run, deferred deletions included.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Advances the manual clock by `milliseconds`, then settles.
inline void step(int milliseconds)
{
    Timing::advance(milliseconds);
    settle();
}

// Steps from timer to timer until `done` holds or `limitMs` of clock time
// have passed (or no timer runs any more). Returns whether `done` holds.
template<typename Predicate>
bool stepUntil(Predicate done, int limitMs = 60000)
{
    settle();
    int elapsed = 0;
    while (!done()) {
        const int due = Timing::nextDue();
        if (due < 0 || elapsed > limitMs)
            return done();
        Timing::advance(due);
        elapsed += due;
        settle();
    }
    return true;
}

} // namespace StepClock

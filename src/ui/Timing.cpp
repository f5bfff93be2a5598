/*
 * Holds the program-wide timing settings and drives every StepTimer either from a QTimer or from
 * one shared manual clock. Each StepTimer adds itself to the clock's list when it is built and
 * leaves the list when it is destroyed. With the manual clock on, start() records a due time and a
 * start order instead of arming a QTimer. advance() then keeps taking the earliest due active
 * timer and fires it through ManualClockAccess, the friend that reads StepTimer's private state.
 */
#include "Timing.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

struct ManualClock
{
    bool on = false;
    qint64 now = 0;
    quint64 startCounter = 0;
    QList<StepTimer *> timers; // every StepTimer alive
};

ManualClock &manualClock()
{
    static ManualClock c;
    return c;
}

} // namespace

struct ManualClockAccess
{
    static bool active(const StepTimer *t) { return t->m_manualActive; }
    static qint64 due(const StepTimer *t) { return t->m_due; }
    static quint64 order(const StepTimer *t) { return t->m_startOrder; }
    static void fire(StepTimer *t) { t->fire(); }
};

namespace Timing {

namespace {
bool s_reducedMotion = false;
} // namespace

void setReducedMotion(bool on)
{
    s_reducedMotion = on;
}

bool reducedMotion()
{
    return s_reducedMotion;
}

int cardsPerTick()
{
    return s_reducedMotion ? kReducedMotionCardsPerTick : 1;
}

double timeScale()
{
    // The value is read once, on the first call. A value that does not parse, is not positive or
    // is not finite leaves the scale at 1.
    static const double scale = [] {
        bool ok = false;
        const double v = qEnvironmentVariable("MIRELUNE_TIME_SCALE").toDouble(&ok);
        return (ok && v > 0.0 && std::isfinite(v)) ? v : 1.0;
    }();
    return scale;
}

int interval(int milliseconds)
{
    const double scale = timeScale();
    if (scale == 1.0)
        return milliseconds;
    // At scale 4, 30 ms gives lround(7.5) = 8. At scale 100 it would round to 0, so the interval
    // is held at 1 ms or more.
    return qMax(1, int(std::lround(milliseconds / scale)));
}

void setManualClock(bool on)
{
    manualClock().on = on;
    // Only the time is reset; timers keep the due times they were given before.
    manualClock().now = 0;
}

bool isManualClock()
{
    return manualClock().on;
}

qint64 manualNow()
{
    return manualClock().now;
}

namespace {
StepTimer *earliestDue(const ManualClock &c, qint64 limit)
{
    StepTimer *best = nullptr;
    qint64 bestDue = std::numeric_limits<qint64>::max();
    quint64 bestOrder = 0;
    for (StepTimer *t : c.timers) {
        if (!ManualClockAccess::active(t))
            continue;
        const qint64 due = ManualClockAccess::due(t);
        const quint64 order = ManualClockAccess::order(t);
        if (due > limit)
            continue;
        // When due times tie, the timer with the lowest start order wins.
        if (!best || due < bestDue || (due == bestDue && order < bestOrder)) {
            best = t;
            bestDue = due;
            bestOrder = order;
        }
    }
    return best;
}
} // namespace

void advance(int milliseconds)
{
    ManualClock &c = manualClock();
    if (!c.on)
        return;
    // A negative step counts as zero. From 0, advance(100) fires a repeating 30 ms timer at 30, 60
    // and 90, and leaves it due at 120.
    const qint64 target = c.now + qMax(0, milliseconds);
    // A timer that restarts itself with interval 0 would fire forever at one
    // moment; a generous bound keeps a faulty machine from hanging the test.
    for (int fired = 0; fired < 1000000; ++fired) {
        StepTimer *t = earliestDue(c, target);
        if (!t)
            break;
        // The clock stands at each timer's due time while it fires, so a timer restarted from its
        // slot counts from that moment.
        c.now = qMax(c.now, ManualClockAccess::due(t));
        ManualClockAccess::fire(t);
    }
    c.now = target;
}

int nextDue()
{
    const ManualClock &c = manualClock();
    StepTimer *t = earliestDue(c, std::numeric_limits<qint64>::max());
    return t ? int(qMax<qint64>(0, ManualClockAccess::due(t) - c.now)) : -1;
}

} // namespace Timing

StepTimer::StepTimer(const char *name, int nominalMs, bool singleShot, QObject *parent)
    : QObject(parent)
    , m_nominalMs(nominalMs)
    , m_singleShot(singleShot)
{
    setObjectName(QString::fromLatin1(name));
    manualClock().timers << this;
}

StepTimer::~StepTimer()
{
    manualClock().timers.removeOne(this);
}

void StepTimer::start()
{
    ManualClock &c = manualClock();
    if (c.on) {
        if (m_timer)
            m_timer->stop();
        m_manualActive = true;
        // Due times use the nominal interval. Restarting an active timer replaces its due time and
        // puts it behind timers started before it.
        m_due = c.now + m_nominalMs;
        m_startOrder = ++c.startCounter;
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        // The deal and the clearing are animations of 30 ms steps; a coarse
        // timer's 5 % slack would stretch them visibly.
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &StepTimer::fire);
    }
    // Single-shot mode and the scaled interval are set again on every start.
    m_timer->setSingleShot(m_singleShot);
    m_timer->setInterval(Timing::interval(m_nominalMs));
    m_timer->start();
}

void StepTimer::stop()
{
    if (m_timer)
        m_timer->stop();
    m_manualActive = false;
}

bool StepTimer::isActive() const
{
    return m_manualActive || (m_timer && m_timer->isActive());
}

void StepTimer::setNominalInterval(int milliseconds)
{
    m_nominalMs = milliseconds;
    if (m_timer)
        m_timer->setInterval(Timing::interval(milliseconds));
}

void StepTimer::fire()
{
    if (m_manualActive) {
        // A single-shot timer goes inactive before timeout is emitted, so its slot can start it
        // again. A repeating timer moves its due time on by at least 1 ms.
        if (m_singleShot) {
            m_manualActive = false;
                } else {
            m_due += qMax(1, m_nominalMs);
            }
    }
    Q_EMIT timeout();
}

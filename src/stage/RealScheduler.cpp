/*
 * Gives each Timer a repeating QTimer of its own, created at the first arm() and kept for reuse
 * after disarm().
 */
#include "stage/RealScheduler.h"

#include "stage/Timer.h"

#include <QCoreApplication>

RealScheduler::RealScheduler()
{
    m_clock.start();
}

void RealScheduler::arm(Timer& timer)
{
    auto& qtimer = m_timers[&timer];
    if (!qtimer) {
        qtimer = std::make_unique<QTimer>();
        qtimer->setTimerType(Qt::PreciseTimer);
        // The timer is captured by reference, so it must still exist whenever a tick arrives.
        QObject::connect(qtimer.get(), &QTimer::timeout, [&timer] { timer.deliverTick(); });
    }
    // start() restarts the count; Qt never queues more than one late tick.
    qtimer->start(timer.interval_ms());
}

void RealScheduler::disarm(Timer& timer)
{
    // A timer that was never armed has no entry, and disarming it does nothing.
    if (auto it = m_timers.find(&timer); it != m_timers.end())
        it->second->stop();
}

void RealScheduler::doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QDateTime RealScheduler::now() const
{
    return QDateTime::currentDateTime();
}

int64_t RealScheduler::elapsed_ms() const
{
    return m_clock.elapsed();
}

void RealScheduler::quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

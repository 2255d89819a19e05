#include "runtime/time/RealScheduler.h"

#include "runtime/time/Timer.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

RealScheduler::RealScheduler()
{
    m_clock.start();
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wake, &QTimer::timeout, [this] {
        deliverDueTicks();
        wakeForFirstTick();
    });
}

void RealScheduler::arm(Timer& timer)
{
    m_ticks.start(timer, moment_ms(), elapsed_ms());
    wakeForFirstTick();
}

int64_t RealScheduler::untilTick_ms(const Timer& timer) const
{
    return m_ticks.due_ms(timer) - moment_ms();
}

int64_t RealScheduler::moment_ms() const
{
    return m_moment_ms.value_or(elapsed_ms());
}

void RealScheduler::disarm(Timer& timer)
{
    m_ticks.stop(timer);
    wakeForFirstTick();
}

void RealScheduler::doEvents()
{
    // Pending input and drawing first, then the ticks due by then, as on the virtual
    // clock; the wake-up must not slip ticks in between.
    m_wake.stop();
    // Input delivered here has a moment of its own.
    const std::optional<int64_t> moment_ms = std::exchange(m_moment_ms, std::nullopt);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_moment_ms = moment_ms;
    deliverDueTicks();
    wakeForFirstTick();
}

QDateTime RealScheduler::now() const
{
    return QDateTime::currentDateTime();
}

int64_t RealScheduler::elapsed_ms() const
{
    return m_clock.elapsed();
}

void RealScheduler::asOf(int64_t moment_ms, const std::function<void()>& handlers)
{
    const std::optional<int64_t> outer_ms = std::exchange(m_moment_ms, moment_ms);
    handlers();
    m_moment_ms = outer_ms;
}

void RealScheduler::quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

void RealScheduler::deliverDueTicks()
{
    // One moment for the whole pass: a tick whose handler takes long does not let the
    // ticks due after the pass began overtake the rest of the loop's events.
    const int64_t now_ms = elapsed_ms();
    while (const TickQueue::Tick tick = m_ticks.takeDue(now_ms))
        asOf(tick.due_ms, [&] { tick.timer->deliverTick(); });
}

void RealScheduler::wakeForFirstTick()
{
    const std::optional<int64_t> due_ms = m_ticks.firstDue_ms();
    if (!due_ms) {
        m_wake.stop();
        return;
    }
    if (m_wake.isActive() && m_wakeDue_ms == *due_ms)
        return;
    m_wakeDue_ms = *due_ms;
    // The steady clock reads whole milliseconds passed, so the wake-up never comes early.
    m_wake.start(int(std::clamp<int64_t>(*due_ms - elapsed_ms(), 0, INT32_MAX)));
}

void RealScheduler::later(QObject& context, std::function<void()> work)
{
    QTimer::singleShot(0, &context, std::move(work));
}

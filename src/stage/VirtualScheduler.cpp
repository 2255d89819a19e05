/*
 * Runs timers and posted input on a simulated clock, which moves only while events are delivered
 * or time is advanced. Both doEvents() and advanceTo() repeat deliverNext(), which runs the
 * earliest due event, until nothing is due or quit() was called.
 */
#include "stage/VirtualScheduler.h"

#include "stage/Timer.h"

VirtualScheduler::VirtualScheduler(QDateTime start) : m_start(std::move(start))
{
}

void VirtualScheduler::arm(Timer& timer)
{
    m_timers[&timer] = Due { m_now_ms + timer.interval_ms(), m_order++ };
}

void VirtualScheduler::disarm(Timer& timer)
{
    m_timers.erase(&timer);
}

void VirtualScheduler::doEvents()
{
    while (!m_quit && deliverNext(m_now_ms)) {
    }
}

QDateTime VirtualScheduler::now() const
{
    return m_start.addMSecs(m_now_ms);
}

void VirtualScheduler::quit(int exitCode)
{
    m_quit = true;
    m_exitCode = exitCode;
}

void VirtualScheduler::advance(int64_t ms)
{
    advanceTo(m_now_ms + ms);
}

void VirtualScheduler::advanceTo(int64_t time_ms)
{
    // With a timer armed at 0 for 50 ms, advancing to 120 ticks at 50 and 100 and leaves the clock
    // at 120.
    while (!m_quit && deliverNext(time_ms)) {
    }
    if (time_ms > m_now_ms)
        m_now_ms = time_ms;
}

void VirtualScheduler::post(int64_t time_ms, std::function<void()> input)
{
    m_input.emplace(time_ms, std::move(input));
}

bool VirtualScheduler::deliverNext(int64_t until_ms)
{
    Timer* timer = nullptr;
    // One past the limit, so a timer due exactly at until_ms still counts.
    Due due { until_ms + 1, 0 };
    for (auto& [candidate, candidateDue] : m_timers) {
        if (candidateDue.time_ms < due.time_ms
            || (candidateDue.time_ms == due.time_ms && timer && candidateDue.order < due.order)) {
            timer = candidate;
            due = candidateDue;
        }
    }
    // Input goes ahead of a timer due at the same time.
    if (!m_input.empty() && m_input.begin()->first <= until_ms && m_input.begin()->first <= due.time_ms) {
        auto input = std::move(m_input.begin()->second);
        m_now_ms = std::max(m_now_ms, m_input.begin()->first);
        m_input.erase(m_input.begin());
        input();
        return true;
    }
    if (!timer)
        return false;
    m_now_ms = std::max(m_now_ms, due.time_ms);
    // The next tick is counted from this one, as a periodic timer does.
    m_timers[timer] = Due { due.time_ms + timer->interval_ms(), m_order++ };
    // Delivered after rescheduling, as the handler may disarm or rearm this timer and its change
    // must stand.
    timer->deliverTick();
    return true;
}

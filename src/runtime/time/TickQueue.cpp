/*
 * Keeps one count per running timer and finds the next tick by scanning them all for the earliest
 * due time, then the lowest start number.
 */
#include "runtime/time/TickQueue.h"

#include "runtime/time/Timer.h"

bool TickQueue::passed(int64_t due_ms, int64_t now_ms)
{
    // At millisecond resolution a tick due now has passed too.
    return due_ms <= now_ms;
}

void TickQueue::start(Timer& timer, int64_t moment_ms, int64_t now_ms)
{
    // With interval 100 and moment 1000, a now of 1099 gives a tick due at 1100; a now of 1100
    // gives 1200.
    const int64_t from_ms = passed(moment_ms + timer.interval_ms(), now_ms) ? now_ms : moment_ms;
    m_counts[&timer] = Count { from_ms + timer.interval_ms(), m_starts++ };
}

void TickQueue::stop(Timer& timer)
{
    m_counts.erase(&timer);
}

std::map<Timer*, TickQueue::Count>::iterator TickQueue::first()
{
    auto best = m_counts.end();
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it) {
        if (best == m_counts.end() || it->second.due_ms < best->second.due_ms
            || (it->second.due_ms == best->second.due_ms && it->second.started < best->second.started))
            best = it;
    }
    return best;
}

std::optional<int64_t> TickQueue::firstDue_ms() const
{
    std::optional<int64_t> due;
    for (const auto& [timer, count] : m_counts)
        if (!due || count.due_ms < *due)
            due = count.due_ms;
    return due;
}

int64_t TickQueue::due_ms(const Timer& timer) const
{
    // The timer must have a count here: at() throws for one that was never started or has been
    // stopped.
    return m_counts.at(const_cast<Timer*>(&timer)).due_ms;
}

TickQueue::Tick TickQueue::takeDue(int64_t now_ms)
{
    const auto it = first();
    if (it == m_counts.end() || it->second.due_ms > now_ms)
        return { nullptr, 0 };
    Timer* timer = it->first;
    Count& count = it->second;
    const Tick tick { timer, count.due_ms };
    // Due at 1000 with interval 100 and taken at 1050, the next tick is 1100 and the start number
    // stays. Taken at 1100, it becomes 1200 with a new number.
    count.due_ms += timer->interval_ms();
    if (passed(count.due_ms, now_ms))
        start(*timer, now_ms, now_ms);
    return tick;
}

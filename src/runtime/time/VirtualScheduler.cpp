/*
 * Virtual time moves only by delivery: deliverNext picks the earliest input or tick within a
 * limit, sets the clock to its time and runs it. doEvents drains up to the present, advanceTo up
 * to a given end. After quit, neither delivers more.
 */
#include "runtime/time/VirtualScheduler.h"

#include "runtime/time/Timer.h"

#include <QPointer>

VirtualScheduler::VirtualScheduler(QDateTime start) : m_start(std::move(start))
{
}

void VirtualScheduler::arm(Timer& timer)
{
    m_ticks.start(timer, m_now_ms, m_now_ms);
}

void VirtualScheduler::disarm(Timer& timer)
{
    m_ticks.stop(timer);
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
    while (!m_quit && deliverNext(time_ms)) {
    }
    // Still jumps to the end after quit, but never back if a handler advanced further.
    if (time_ms > m_now_ms)
        m_now_ms = time_ms;
}

void VirtualScheduler::post(int64_t time_ms, std::function<void()> input)
{
    m_input.emplace(time_ms, std::move(input));
}

void VirtualScheduler::later(QObject& context, std::function<void()> work)
{
    post(m_now_ms, [context = QPointer<QObject>(&context), work = std::move(work)] {
        if (context)
            work();
    });
}

bool VirtualScheduler::deliverNext(int64_t until_ms)
{
    const std::optional<int64_t> tickDue_ms = m_ticks.firstDue_ms();
    // Input wins ties: posted for 500, it runs before a tick due at 500.
    if (!m_input.empty() && m_input.begin()->first <= until_ms
        && (!tickDue_ms || m_input.begin()->first <= *tickDue_ms)) {
        // Moved out and erased before the call, so a nested doEvents cannot deliver it twice.
        auto input = std::move(m_input.begin()->second);
        m_now_ms = std::max(m_now_ms, m_input.begin()->first);
        m_input.erase(m_input.begin());
        input();
        return true;
    }
    if (!tickDue_ms || *tickDue_ms > until_ms)
        return false;
    m_now_ms = std::max(m_now_ms, *tickDue_ms);
    m_ticks.takeDue(m_now_ms).timer->deliverTick();
    return true;
}

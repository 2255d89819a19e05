/*
 * Turns a timer's settings into a count at the scheduler, and a due tick into one dispatched
 * event.
 */
#include "runtime/time/Timer.h"

#include "runtime/time/EventDispatch.h"
#include "runtime/time/Scheduler.h"

Timer::Timer(EventDispatch& run, const char* name, std::function<void()> onTick, int interval_ms, bool enabled)
    : m_run(run), m_name(name), m_onTick(std::move(onTick)), m_interval_ms(interval_ms), m_enabled(enabled)
{
    rearm();
}

Timer::~Timer()
{
    // The tick queue keys its counts by the timer's address, so the count must go before the timer
    // does.
    m_run.scheduler().disarm(*this);
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    rearm();
}

void Timer::setInterval(int interval_ms)
{
    m_interval_ms = interval_ms;
    rearm();
}

void Timer::rearm()
{
    m_tick = 0;
    if (running())
        m_run.scheduler().arm(*this);
    else
        m_run.scheduler().disarm(*this);
}

void Timer::deliverTick()
{
    // A handler that processes pending events may find its own tick due again.
    if (m_inTick || !running())
        return;
    // A tick that comes due until this is cleared is dropped, neither numbered nor made up for
    // later.
    m_inTick = true;
    ++m_tick;
    m_run.dispatch(m_name, m_tick, m_onTick);
    m_inTick = false;
}

/*
 * Keeps the scheduler in step with the timer's enabled state and interval, and hands due ticks to
 * the handler through the program. Every change goes through rearm(), which also restarts the tick
 * count.
 */
#include "stage/Timer.h"

#include "stage/Program.h"
#include "stage/Scheduler.h"

Timer::Timer(Program& program, const char* name, std::function<void()> onTick, int interval_ms, bool enabled)
    : m_program(program), m_name(name), m_onTick(std::move(onTick)), m_interval_ms(interval_ms), m_enabled(enabled)
{
    rearm();
}

Timer::~Timer()
{
    // The scheduler holds this timer by address, so it must forget it before the object goes.
    m_program.scheduler().disarm(*this);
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
        m_program.scheduler().arm(*this);
    else
        m_program.scheduler().disarm(*this);
}

void Timer::deliverTick()
{
    // A handler that processes pending events may find its own tick due again.
    if (m_inTick || !running())
        return;
    m_inTick = true;
    ++m_tick;
    m_program.dispatch(m_name, m_tick, m_onTick);
    m_inTick = false;
}

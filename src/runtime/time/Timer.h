#pragma once

#include <functional>

class EventDispatch;

// A timer of a form: while enabled it raises its tick every interval. Enabling it or
// setting the interval starts the count of the next interval from that moment. A tick
// never re-enters its own handler, and a tick that comes due while the program is busy
// is delivered once, late.
//
// The name is the timer's own (`MEGATimer`), which the trace of handler entries shows.
// A control's internal timer (the media layers' frames) raises no handler of the show
// and has none (nullptr).
class Timer {
public:
    Timer(EventDispatch& run, const char* name, std::function<void()> onTick, int interval_ms, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const char* name() const { return m_name; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval_ms() const { return m_interval_ms; }
    void setInterval(int interval_ms);

    // The number of the tick being (or last) delivered since the count started: 1 for the
    // first tick; 0 before it and while the timer is stopped. A handler that processes
    // pending events sees it change when its timer was stopped or restarted meanwhile.
    int tick() const { return m_tick; }

    // Runs when the scheduler finds the timer due.
    void deliverTick();
    // An interval of 0 never ticks.
    bool running() const { return m_enabled && m_interval_ms > 0; }

private:
    void rearm();

    EventDispatch& m_run;
    const char* m_name;
    std::function<void()> m_onTick;
    int m_interval_ms { 0 };
    bool m_enabled { false };
    int m_tick { 0 };
    bool m_inTick { false };
};

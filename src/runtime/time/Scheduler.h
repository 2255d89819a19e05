#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

class QObject;
class Timer;

// The one source of time for the show: timer ticks, the time of day and pending-event
// processing. The real scheduler runs on Qt's event loop; the virtual one is a manual
// clock for tests and the headless renderer. Handlers run unchanged on both.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // The timer's count starts now, at the moment of the event being handled (see
    // asOf); its first tick comes one interval later, and never before one interval
    // from now when that moment is so far back that the tick would have passed.
    virtual void arm(Timer& timer) = 0;
    virtual void disarm(Timer& timer) = 0;
    // Milliseconds from the moment of the event being handled to the running timer's
    // next tick: a timer started now with that interval ticks with it.
    virtual int64_t untilTick_ms(const Timer& timer) const = 0;

    // Delivers everything that is queued (input, due ticks, drawing) before returning.
    virtual void doEvents() = 0;

    // Local date and time now.
    virtual QDateTime now() const = 0;
    // Milliseconds since the scheduler started; never goes back.
    virtual int64_t elapsed_ms() const = 0;
    // The moment of the event being handled (a tick's due time, an input's arrival), on
    // the clock of elapsed_ms; now between events. A late machine runs handlers after it.
    virtual int64_t moment_ms() const = 0;

    // Runs the handlers of one input event as of the moment it came: the timers they
    // start count from that moment, however long the handlers before them took, as a
    // tick's handlers count from the tick's due time. So a slow handler (the first
    // opening of the earth video) does not shift the show's timeline.
    virtual void asOf(int64_t moment_ms, const std::function<void()>& handlers) = 0;

    // Runs the work once the events queued by now are handled, unless the context is gone
    // by then: for what would slow the event being handled.
    virtual void later(QObject& context, std::function<void()> work) = 0;

    // Ends the event loop once the running handler returns.
    virtual void quit(int exitCode) = 0;
};

#pragma once

#include <cstdint>
#include <map>
#include <optional>

class Timer;

// The due ticks of the running timers and the one rule for their order, shared by the
// real and the virtual clock so that both deliver the same ticks in the same order.
//
// A timer's count runs from the moment it was started: its first tick is due one interval
// later, and each next tick one interval after the due time of the tick before, as a
// periodic timer counts. A tick delivered so late that its next one has passed as well
// (late by a whole interval or more) is delivered once; the count then runs from the
// moment of that delivery, and the timer takes its place in the start order anew. The
// same holds for a count started in a handler that runs late: when its first tick, one
// interval after the handler's event, has passed already, the count runs from now.
//
// Ticks due at the same millisecond go in start order: the timer started first comes
// first, however many ticks either has had since. That is the order a clock finer than a
// millisecond gives: of two counts with equal intervals, the one started earlier ends
// earlier.
class TickQueue {
public:
    // The count starts (again) at moment_ms, the moment of the event being handled, or
    // at now_ms if its first tick would have passed by then.
    void start(Timer& timer, int64_t moment_ms, int64_t now_ms);
    void stop(Timer& timer);

    // When the first tick is due, if a timer runs.
    std::optional<int64_t> firstDue_ms() const;
    // When the timer's next tick is due; the timer runs.
    int64_t due_ms(const Timer& timer) const;
    struct Tick {
        // nullptr: no tick.
        Timer* timer;
        int64_t due_ms;
        explicit operator bool() const { return timer != nullptr; }
    };
    // Takes the first tick due at or before now_ms and counts the timer's next tick; no
    // tick when none is due. The caller delivers it.
    Tick takeDue(int64_t now_ms);

private:
    struct Count {
        int64_t due_ms;
        // The place in the start order.
        uint64_t started;
    };
    std::map<Timer*, Count>::iterator first();
    // Whether a tick due then has passed by now: a count whose next tick has passed runs
    // from now, so one timer never ticks twice without an interval between.
    static bool passed(int64_t due_ms, int64_t now_ms);

    std::map<Timer*, Count> m_counts;
    uint64_t m_starts { 0 };
};

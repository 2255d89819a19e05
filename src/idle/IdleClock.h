#pragma once

#include "runtime/time/EventDispatch.h"

class Scheduler;

// What the idle starter's timers and its sources' run on: the run's scheduler, so that the
// virtual clock drives them as it drives the show's. They are no handlers of the show:
// their ticks run as they come, in no trace.
class IdleClock final : public EventDispatch {
public:
    explicit IdleClock(Scheduler& scheduler) : m_scheduler(scheduler) { }

    Scheduler& scheduler() override { return m_scheduler; }
    void dispatch(const char*, int, const std::function<void()>& handler) override { handler(); }

private:
    Scheduler& m_scheduler;
};

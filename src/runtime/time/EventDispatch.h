#pragma once

#include <functional>

class Scheduler;

// What a timer needs of the run it belongs to: the clock that counts its intervals, and
// the dispatch that runs its handler as one event. The run (Program) sits in the layer
// above time and implements it.
class EventDispatch {
public:
    virtual Scheduler& scheduler() = 0;
    // Runs the handler from the top as one event; the trace names it by the timer's name
    // and tick number (nullptr: not traced).
    virtual void dispatch(const char* name, int number, const std::function<void()>& handler) = 0;

protected:
    ~EventDispatch() = default;
};

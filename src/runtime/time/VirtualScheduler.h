#pragma once

#include "runtime/time/Scheduler.h"
#include "runtime/time/TickQueue.h"

#include <functional>
#include <map>

// A manual clock. advance() delivers due ticks and queued input in time order, one at a
// time, so tests and the headless renderer run whole shows in milliseconds with the same
// handler code and the same tick order as the real loop.
class VirtualScheduler : public Scheduler {
public:
    // The time of day at virtual time 0.
    explicit VirtualScheduler(QDateTime start);

    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;
    int64_t untilTick_ms(const Timer& timer) const override { return m_ticks.due_ms(timer) - m_now_ms; }
    void doEvents() override;
    QDateTime now() const override;
    int64_t elapsed_ms() const override { return m_now_ms; }
    int64_t moment_ms() const override { return m_now_ms; }
    // Handlers take no virtual time: the moment is always now.
    void asOf(int64_t, const std::function<void()>& handlers) override { handlers(); }
    // At the next delivery, before the ticks due then.
    void later(QObject& context, std::function<void()> work) override;
    void quit(int exitCode) override;

    // Runs virtual time forward, delivering everything due up to and including the end.
    void advance(int64_t ms);
    void advanceTo(int64_t time_ms);
    // Input delivered at the given virtual time (before timer ticks due at that time).
    void post(int64_t time_ms, std::function<void()> input);

    bool quitRequested() const { return m_quit; }
    int exitCode() const { return m_exitCode; }

private:
    // Delivers the earliest event due at or before the time; false when there is none.
    bool deliverNext(int64_t until_ms);

    QDateTime m_start;
    int64_t m_now_ms { 0 };
    TickQueue m_ticks;
    std::multimap<int64_t, std::function<void()>> m_input;
    bool m_quit { false };
    int m_exitCode { 0 };
};

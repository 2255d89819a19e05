#pragma once

#include "runtime/time/Scheduler.h"
#include "runtime/time/TickQueue.h"

#include <QElapsedTimer>
#include <QTimer>
#include <optional>

// Time on Qt's event loop. The ticks come from the same queue as on the virtual clock, in
// the same order: one precise single-shot QTimer wakes the loop when the first tick is
// due on the steady clock. A timer started by a handler counts from the moment of the
// handler's event (a tick's due time, an input's arrival), as on the virtual clock,
// where handlers take no time; so a late or slow handler shifts no count, unless it is
// so late that the count's first tick has passed: that count runs from now. The time of
// day is the system clock's; pending events are Qt's, followed by the ticks due by then.
class RealScheduler : public Scheduler {
public:
    RealScheduler();

    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;
    int64_t untilTick_ms(const Timer& timer) const override;
    void doEvents() override;
    QDateTime now() const override;
    int64_t elapsed_ms() const override;
    // The handled event's moment, else now.
    int64_t moment_ms() const override;
    void asOf(int64_t moment_ms, const std::function<void()>& handlers) override;
    void later(QObject& context, std::function<void()> work) override;
    void quit(int exitCode) override;

private:
    // Delivers every tick due now, in the queue's order.
    void deliverDueTicks();
    // Wakes the loop when the queue's first tick is due.
    void wakeForFirstTick();

    QElapsedTimer m_clock;
    TickQueue m_ticks;
    QTimer m_wake;
    // The due time m_wake is set for, while it runs.
    int64_t m_wakeDue_ms { 0 };
    // The moment of the event whose handlers run; none between events.
    std::optional<int64_t> m_moment_ms;
};

#pragma once

#include "stage/Scheduler.h"
#include "stage/TickQueue.h"

#include <QElapsedTimer>
#include <QTimer>

// Time on Qt's event loop. The ticks come from the same queue as on the virtual clock, in
// the same order: one precise single-shot QTimer wakes the loop when the first tick is
// due on the steady clock. The time of day is the system clock's; pending events are
// Qt's, followed by the ticks due by then.
class RealScheduler : public Scheduler {
public:
    RealScheduler();

    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;
    void doEvents() override;
    QDateTime now() const override;
    int64_t elapsed_ms() const override;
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
};

#pragma once

#include "stage/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <memory>

// Time on Qt's event loop: a precise QTimer per running timer, the system clock for the
// time of day, and QCoreApplication::processEvents for pending events.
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
    std::map<Timer*, std::unique_ptr<QTimer>> m_timers;
    QElapsedTimer m_clock;
};

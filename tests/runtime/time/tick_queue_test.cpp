// The tick order both clocks share: equal due times go in start order, a restart takes a
// new place, a late tick is delivered once.
#include "support/ShowHarness.h"

#include "runtime/time/TickQueue.h"
#include "runtime/time/Timer.h"

#include <gtest/gtest.h>

namespace {

// One step of a case: start or stop a timer, or deliver everything due at a moment.
struct Step {
    enum Kind { Start, Stop, Deliver } kind;
    char timer;
    int64_t time_ms;
};

Step start(char timer, int64_t at_ms) { return { Step::Start, timer, at_ms }; }
Step stop(char timer) { return { Step::Stop, timer, 0 }; }
Step deliver(int64_t now_ms) { return { Step::Deliver, 0, now_ms }; }

struct QueueCase {
    const char* name;
    // The intervals of timers A, B, ...
    std::vector<int> intervals_ms;
    std::vector<Step> steps;
    // Each tick as TIMER@MOMENT_OF_DELIVERY.
    const char* delivered;
};

class TickOrder : public ::testing::TestWithParam<QueueCase> {};

TEST_P(TickOrder, DeliversInTheSharedOrder)
{
    const QueueCase& c = GetParam();
    ShowHarness run;
    std::vector<std::unique_ptr<Timer>> timers;
    // Disabled: the queue under test counts them, not the harness's clock.
    for (int interval_ms : c.intervals_ms)
        timers.push_back(std::make_unique<Timer>(run.program, nullptr, [] {}, interval_ms, false));
    const auto letter = [&](const Timer* timer) {
        for (size_t i = 0; i < timers.size(); ++i)
            if (timers[i].get() == timer)
                return QChar('A' + int(i));
        return QChar('?');
    };
    TickQueue queue;
    QStringList delivered;
    for (const Step& step : c.steps) {
        Timer& timer = *timers[std::max(0, step.timer - 'A')];
        if (step.kind == Step::Start)
            queue.start(timer, step.time_ms, step.time_ms);
        else if (step.kind == Step::Stop)
            queue.stop(timer);
        else
            while (const TickQueue::Tick tick = queue.takeDue(step.time_ms))
                delivered << QStringLiteral("%1@%2").arg(letter(tick.timer)).arg(step.time_ms);
    }
    EXPECT_EQ(delivered.join(' '), QString::fromLatin1(c.delivered));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickOrder,
    ::testing::Values(
        // A 4 s and a 60 s timer started together meet at 60 s: the one started first
        // comes first, however many ticks it has had.
        QueueCase { "EqualDueTimesGoInStartOrder", { 100, 300 }, { start('A', 0), start('B', 0), deliver(100), deliver(200), deliver(300) },
                    "A@100 A@200 A@300 B@300" },
        QueueCase { "StartOrderNotTickCountNorInterval", { 100, 300 }, { start('B', 0), start('A', 0), deliver(100), deliver(200), deliver(300) },
                    "A@100 A@200 B@300 A@300" },
        QueueCase { "ARestartTakesANewPlace", { 100, 100 }, { start('A', 0), start('B', 0), start('A', 0), deliver(100) },
                    "B@100 A@100" },
        QueueCase { "StoppedTimerNeverTicks", { 100, 100 }, { start('A', 0), start('B', 0), stop('A'), deliver(100), deliver(200) },
                    "B@100 B@200" },
        // Late by less than an interval: the count goes on from the missed due time.
        QueueCase { "LateTickKeepsTheCount", { 100 }, { start('A', 0), deliver(150), deliver(199), deliver(200) },
                    "A@150 A@200" },
        // Late by a whole interval or more: one tick, and the count runs from then.
        QueueCase { "LateTickIsDeliveredOnce", { 100 }, { start('A', 0), deliver(350), deliver(449), deliver(450) },
                    "A@350 A@450" },
        QueueCase { "LateByExactlyAnIntervalCountsFromThen", { 100 }, { start('A', 0), deliver(200), deliver(299), deliver(300) },
                    "A@200 A@300" },
        // Two late timers start their counts again in the order they are delivered.
        QueueCase { "LateTicksTakeNewPlacesInDeliveryOrder", { 100, 100, 250 },
                    { start('C', 0), start('A', 0), start('B', 0), deliver(250), deliver(350) },
                    "A@250 B@250 C@250 A@350 B@350" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

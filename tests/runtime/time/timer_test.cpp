// Timers under the virtual clock: when the count restarts, the order of due events, and
// that a tick never re-enters its own handler.
#include "support/ShowHarness.h"

#include "runtime/time/Timer.h"

#include <gtest/gtest.h>

namespace {

// One change made to a running 100 ms timer at 60 ms, and the moments at which the timer should
// then tick.
struct Restart {
    const char* name;
    std::function<void(Timer&)> at60ms;
    // Every tick expected up to and including 260 ms; an empty list means the change stopped the
    // timer for good.
    std::vector<int64_t> ticks_ms;
};

class TimerRestart : public ::testing::TestWithParam<Restart> {};

TEST_P(TimerRestart, CountsTheNextIntervalFromTheChange)
{
    ShowHarness run;
    std::vector<int64_t> ticks_ms;
    Timer timer(run.program, "timer", [&] { ticks_ms.push_back(run.scheduler.elapsed_ms()); }, 100, true);
    // At 60 ms the first interval is still running, so a restarted count shows as a tick at 60 +
    // 100 = 160 instead of 100.
    run.scheduler.post(60, [&] { GetParam().at60ms(timer); });
    run.scheduler.advanceTo(260);
    EXPECT_EQ(ticks_ms, GetParam().ticks_ms);
}

// Setting a property to the value it already has still restarts the count. With 50 ms the ticks
// run from the change: 60 + 50 = 110, then 160, 210 and 260.
INSTANTIATE_TEST_SUITE_P(
    Changes, TimerRestart,
    ::testing::Values(Restart { "Untouched", [](Timer&) {}, { 100, 200 } },
                      Restart { "EnabledTrueAgain", [](Timer& t) { t.setEnabled(true); }, { 160, 260 } },
                      Restart { "SameInterval", [](Timer& t) { t.setInterval(100); }, { 160, 260 } },
                      Restart { "ShorterInterval", [](Timer& t) { t.setInterval(50); }, { 110, 160, 210, 260 } },
                      Restart { "EnabledFalse", [](Timer& t) { t.setEnabled(false); }, {} },
                      Restart { "IntervalZero", [](Timer& t) { t.setInterval(0); }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timer, IntervalSetInsideItsOwnTickCountsFromThatTick)
{
    ShowHarness run;
    std::vector<int64_t> ticks_ms;
    // The handler is written before its timer exists, so it reaches the timer through this
    // pointer, which must be set before the clock first moves.
    Timer* self = nullptr;
    Timer timer(run.program, "timer", [&] {
        ticks_ms.push_back(run.scheduler.elapsed_ms());
        // Only the first tick changes the interval; setting it again restarts the count, so the
        // later ticks at 130, 160 and 190 must come from the one change.
        if (ticks_ms.size() == 1)
            self->setInterval(30);
    }, 100, true);
    self = &timer;
    run.scheduler.advanceTo(200);
    EXPECT_EQ(ticks_ms, (std::vector<int64_t> { 100, 130, 160, 190 }));
}

// A handler that processes pending events while 250 ms pass: the other timer ticks inside
// it, its own ticks due meanwhile neither re-enter it nor pile up behind it.
TEST(Timer, TickNeverReentersAndBusyTicksDoNotQueue)
{
    ShowHarness run;
    QStringList events;
    int depth = 0;
    int deepest = 0;
    Timer slow(run.program, "slow", [&] {
        deepest = std::max(deepest, ++depth);
        events << QStringLiteral("slow@%1").arg(run.scheduler.elapsed_ms());
        // True only in slow's first tick, which therefore lasts from 100 to 350 ms. Its due times
        // 200 and 300 pass unseen, and the next tick comes at 400, still on the original count.
        if (events.size() == 1)
            run.scheduler.advance(250);
        --depth;
    }, 100, true);
    Timer other(run.program, "other", [&] { events << QStringLiteral("other@%1").arg(run.scheduler.elapsed_ms()); }, 120, true);
    run.scheduler.advanceTo(500);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(events, (QStringList { "slow@100", "other@120", "other@240", "other@360", "slow@400", "other@480",
                                              "slow@500" }));
}

TEST(Timer, DueEventsComeInTimeOrderInputFirstThenTimersInArmingOrder)
{
    ShowHarness run;
    QStringList events;
    Timer first(run.program, "first", [&] { events << QStringLiteral("first@%1").arg(run.scheduler.elapsed_ms()); }, 50, true);
    Timer second(run.program, "second", [&] { events << QStringLiteral("second@%1").arg(run.scheduler.elapsed_ms()); }, 50, true);
    // Posted out of time order and after both timers were armed, so neither posting order nor
    // arming order can explain the expected result.
    run.scheduler.post(50, [&] { events << "input@50"; });
    run.scheduler.post(20, [&] { events << "input@20"; });
    run.scheduler.advanceTo(50);
    EXPECT_EQ(events, (QStringList { "input@20", "input@50", "first@50", "second@50" }));
}

TEST(Timer, DoEventsInsideAHandlerDeliversQueuedInputBeforeTheHandlerGoesOn)
{
    ShowHarness run;
    QStringList events;
    Timer* self = nullptr;
    Timer timer(run.program, "timer", [&] {
        run.scheduler.post(run.scheduler.elapsed_ms(), [&] { events << "input"; });
        // Due one millisecond ahead: doEvents delivers what is due now without moving the clock,
        // so this one has to wait.
        run.scheduler.post(run.scheduler.elapsed_ms() + 1, [&] { events << "later input"; });
        events << "before DoEvents";
        run.scheduler.doEvents();
        events << "after DoEvents";
        // Without this a second tick at 200 ms would add its own entries after the later input.
        self->setEnabled(false);
    }, 100, true);
    self = &timer;
    run.scheduler.advanceTo(100);
    EXPECT_EQ(events, (QStringList { "before DoEvents", "input", "after DoEvents" }));
    run.scheduler.advanceTo(200);
    EXPECT_EQ(events.back(), "later input");
}

} // namespace

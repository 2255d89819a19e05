// Both clocks deliver from the same queue: the same timers give the same handler order on
// the virtual clock and on Qt's event loop in real time, also when handlers process
// pending events and start or stop timers there.
#include "fakes/FakePlatform.h"
#include "runtime/program/Program.h"
#include "runtime/time/RealScheduler.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Trace.h"
#include "runtime/time/VirtualScheduler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

namespace {

enum class Clock { Virtual, Real };

// A program on the fake platform under one of the clocks, with named timers whose
// handlers record "NAME<tick>" on entry and run a step of the case after that. The first
// tick after a watched restart also records whether a whole interval had passed since.
struct ClockRun {
    explicit ClockRun(Clock clock)
    {
        if (clock == Clock::Virtual)
            scheduler = std::make_unique<VirtualScheduler>(QDateTime(QDate(2026, 1, 14), QTime(12, 0)));
        else
            scheduler = std::make_unique<RealScheduler>();
        program = std::make_unique<Program>(platform, *scheduler);
    }

    Timer& timer(const char* name, int interval_ms, std::function<void(ClockRun&, Timer&)> body = {})
    {
        auto& slot = timers[name];
        slot = std::make_unique<Timer>(*program, name, [this, name, body] {
            Timer& self = *timers[name];
            events << QStringLiteral("%1%2").arg(name).arg(self.tick());
            times_ms.push_back(scheduler->elapsed_ms());
            if (const auto restart = restartedAt_ms.find(&self); restart != restartedAt_ms.end()) {
                const bool whole = scheduler->elapsed_ms() - restart->second >= self.interval_ms();
                events << QStringLiteral("%1%2 %3").arg(name).arg(self.tick()).arg(whole ? "a whole interval after its restart" : "too soon after its restart");
                times_ms.push_back(scheduler->elapsed_ms());
                restartedAt_ms.erase(restart);
            }
            if (body)
                body(*this, self);
        }, interval_ms, true);
        return *slot;
    }

    // Timers A and B of 100 ms, started together on a fresh millisecond; A's first tick
    // keeps the loop busy for busy_ms, so the ticks due meanwhile come late.
    void busyFirstTickBeforeAnother(int busy_ms)
    {
        startOnAFreshMillisecond();
        timer("A", 100, [busy_ms](ClockRun&, Timer& self) {
            if (self.tick() == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(busy_ms));
        });
        timer("B", 100);
    }

    // Gives the timer a new interval, which restarts its count, and watches its next tick.
    void restartWatched(Timer& timer, int interval_ms)
    {
        // Read before the restart, whose count may begin a millisecond later.
        restartedAt_ms[&timer] = scheduler->elapsed_ms();
        timer.setInterval(interval_ms);
    }

    // On the real clock the timers of a case start within one millisecond, as on the
    // virtual clock: the set-up begins just after the steady clock's millisecond turns.
    void startOnAFreshMillisecond()
    {
        const int64_t now_ms = scheduler->elapsed_ms();
        while (scheduler->elapsed_ms() == now_ms) {
        }
    }

    // After the handler's own pending events: records "NAME<tick> back" with the tick its
    // timer shows then.
    void doEventsAndRecord(Timer& self)
    {
        scheduler->doEvents();
        record(QStringLiteral("%1%2 back").arg(self.name()).arg(self.tick()));
    }

    // Records an event of the case's own, at the clock's time.
    void record(const QString& event)
    {
        events << event;
        times_ms.push_back(scheduler->elapsed_ms());
    }

    // Runs until `count` events are recorded; on the real clock for at most 10 s.
    void runUntil(int count)
    {
        if (auto* virtualClock = dynamic_cast<VirtualScheduler*>(scheduler.get())) {
            while (events.size() < count && virtualClock->elapsed_ms() < 10000)
                virtualClock->advance(1);
            return;
        }
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer bound;
        bound.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (events.size() >= count || bound.elapsed() > 10000)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
    }

    FakePlatform platform;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<Program> program;
    std::map<std::string, std::unique_ptr<Timer>> timers;
    // The context of the work a case asks for later.
    QObject context;
    // When each watched timer was restarted, on the scheduler's clock.
    std::map<const Timer*, int64_t> restartedAt_ms;
    QStringList events;
    std::vector<int64_t> times_ms;
};

struct OrderCase {
    const char* name;
    std::function<void(ClockRun&)> setUp;
    QStringList events;
    // The moment of each event on the virtual clock.
    std::vector<int64_t> times_ms;
};

class SameOrderOnBothClocks : public ::testing::TestWithParam<std::tuple<OrderCase, Clock>> {};

TEST_P(SameOrderOnBothClocks, HandlersRunInTheSharedOrder)
{
    const auto& [c, clock] = GetParam();
    ClockRun run(clock);
    if (clock == Clock::Real)
        run.startOnAFreshMillisecond();
    c.setUp(run);
    run.runUntil(int(c.events.size()));
    run.events = run.events.mid(0, c.events.size());
    EXPECT_EQ(run.events, c.events);
    if (clock == Clock::Virtual) {
        run.times_ms.resize(c.times_ms.size());
        EXPECT_EQ(run.times_ms, c.times_ms);
    }
}

const OrderCase OrderCases[] = {
    // The earth segment's shape: a 100 ms timer that processes pending events and a
    // 300 ms timer started after it meet every 300 ms, the first one first.
    { "EqualDueTimesGoToTheTimerStartedFirst",
      [](ClockRun& run) {
          run.timer("A", 100, [](ClockRun& r, Timer& self) { r.doEventsAndRecord(self); });
          run.timer("E", 300);
      },
      { "A1", "A1 back", "A2", "A2 back", "A3", "E1", "A3 back", "A4", "A4 back" },
      { 100, 100, 200, 200, 300, 300, 300, 400, 400 } },
    // E's tick, delivered inside A's pending events, restarts A: A's handler sees its
    // count restarted, A's next tick comes one interval after the restart, and A takes a
    // place after E in the start order (E's second tick comes first and restarts A again).
    { "TimerRestartedInsideAnotherTicksPendingEvents",
      [](ClockRun& run) {
          run.timer("A", 100, [](ClockRun& r, Timer& self) { r.doEventsAndRecord(self); });
          run.timer("E", 300, [](ClockRun& r, Timer&) {
              r.timers["A"]->setEnabled(false);
              r.timers["A"]->setEnabled(true);
          });
          run.timer("B", 150);
      },
      { "A1", "A1 back", "B1", "A2", "A2 back", "A3", "E1", "B2", "A0 back", "A1", "A1 back", "B3", "A2", "A2 back",
        "E2", "B4" },
      { 100, 100, 150, 200, 200, 300, 300, 300, 300, 400, 400, 450, 500, 500, 600, 600 } },
    // B, delivered inside A's pending events, stops C, which falls due with both: C's tick
    // never comes. A stopped in its own pending events sees its tick reset.
    { "TimerStoppedInsideAnotherTicksPendingEvents",
      [](ClockRun& run) {
          run.timer("A", 100, [](ClockRun& r, Timer& self) { r.doEventsAndRecord(self); });
          run.timer("B", 100, [](ClockRun& r, Timer& self) {
              r.timers["C"]->setEnabled(false);
              if (self.tick() == 2)
                  r.timers["A"]->setEnabled(false);
          });
          run.timer("C", 100);
          run.timer("D", 300);
      },
      { "A1", "B1", "A1 back", "A2", "B2", "A0 back", "B3", "D1", "B4" },
      { 100, 100, 100, 200, 200, 200, 300, 300, 400 } },
    // Work asked for later runs once the handler that asked is done, before the next tick;
    // work whose context is gone by then never runs.
    { "LaterWorkRunsOnceTheHandlerIsDone",
      [](ClockRun& run) {
          run.timer("A", 100, [](ClockRun& r, Timer& self) {
              if (self.tick() != 1)
                  return;
              auto gone = std::make_unique<QObject>();
              r.scheduler->later(*gone, [&r] { r.record("the gone context's work"); });
              r.scheduler->later(r.context, [&r] { r.record("later"); });
              gone.reset();
              r.record("A1 done");
          });
          run.timer("B", 150);
      },
      { "A1", "A1 done", "later", "B1", "A2" },
      { 100, 100, 100, 150, 200 } },
    // Only the real clock runs late: A's handler is busy for 250 ms, so B's tick due with
    // it comes 250 ms late there, and B's count restarted in it would have its first tick
    // 100 ms back. That tick comes one interval after the restart, not at once.
    { "TimerRestartedInALateHandler",
      [](ClockRun& run) {
          run.timer("A", 500, [](ClockRun&, Timer& self) {
              if (self.tick() == 1)
                  std::this_thread::sleep_for(std::chrono::milliseconds(250));
          });
          run.timer("B", 250, [](ClockRun& r, Timer& self) {
              if (self.tick() == 2)
                  r.restartWatched(self, 150);
          });
      },
      { "B1", "A1", "B2", "B1", "B1 a whole interval after its restart" },
      { 250, 500, 500, 650, 650 } },
};

INSTANTIATE_TEST_SUITE_P(Cases, SameOrderOnBothClocks,
                         ::testing::Combine(::testing::ValuesIn(OrderCases), ::testing::Values(Clock::Virtual, Clock::Real)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == Clock::Virtual ? "_Virtual" : "_Real");
                         });

// Only the real clock can fall behind: a handler busy for 250 ms makes the ticks due
// meanwhile late. Each timer gets one tick for them, and counts on from that moment.
TEST(RealClock, LateTicksAreDeliveredOnceAndCountOnFromThen)
{
    ClockRun run(Clock::Real);
    run.busyFirstTickBeforeAnother(250);
    run.runUntil(6);
    ASSERT_EQ(run.events, (QStringList { "A1", "B1", "A2", "B2", "A3", "B3" }));
    // B1 waited for A1; A2 and B2 come together right after it, not twice each and not
    // a new interval later (the bound leaves room for a busy machine).
    EXPECT_GE(run.times_ms[1] - run.times_ms[0], 250);
    EXPECT_LT(run.times_ms[2] - run.times_ms[1], 90);
    // The count runs from the pass that delivers the late ticks: the next ticks one interval
    // later. That pass begins after B1 is recorded and may be a millisecond before A2 is.
    EXPECT_GE(run.times_ms[4] - run.times_ms[1], 100);
}

// The trace tells a late machine from a wrong timeline: an entry that ran after its
// tick was due says its due time beside the time it ran; one on time says one time.
TEST(RealClock, TheTraceSaysWhenALateTickWasDue)
{
    QTemporaryDir traceDir;
    QString error;
    const auto trace = Trace::open(QFile::encodeName(traceDir.filePath("trace")), false, &error);
    ASSERT_TRUE(trace) << qPrintable(error);
    ClockRun run(Clock::Real);
    run.program->setTrace(trace.get());
    run.busyFirstTickBeforeAnother(150);
    run.runUntil(2);

    QFile file(traceDir.filePath("trace"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    const QStringList a1 = lines[0].split(' ');
    const QStringList b1 = lines[1].split(' ');
    ASSERT_EQ(b1.mid(1, 2), (QStringList { "B", "1" }));
    ASSERT_EQ(b1.size(), 4) << "B1 waited for A1's 150 ms: " << qPrintable(lines[1]);
    const int64_t b1Ran_ms = b1[0].toLongLong();
    const int64_t b1Due_ms = b1[3].toLongLong();
    EXPECT_GE(b1Ran_ms - b1Due_ms, 150);
    // Both counts began together: B1 was due when A1 was (A1 itself may run a little late).
    const int64_t a1Due_ms = (a1.size() == 4 ? a1[3] : a1[0]).toLongLong();
    EXPECT_LE(std::abs(b1Due_ms - a1Due_ms), 1) << qPrintable(lines.join(" | "));
}

// A slow handler (the first opening of the earth video) shifts no count: a timer that a
// later handler of the same event starts counts from the event's moment.
TEST(RealClock, ATimerStartedLateInAnEventCountsFromItsMoment)
{
    ClockRun run(Clock::Real);
    const int64_t moment_ms = run.scheduler->elapsed_ms();
    run.scheduler->asOf(moment_ms, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        run.timer("A", 200);
    });
    run.runUntil(2);
    ASSERT_EQ(run.events, (QStringList { "A1", "A2" }));
    EXPECT_GE(run.times_ms[0] - moment_ms, 200);
    EXPECT_LT(run.times_ms[0] - moment_ms, 300) << "counted from the end of the slow handler";
    EXPECT_GE(run.times_ms[1] - moment_ms, 400);
}

} // namespace

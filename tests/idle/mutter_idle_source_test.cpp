// GNOME's idle source against a stand-in for mutter's idle monitor on a private bus: each
// idle period gives one idled(), each input after it one resumed(), and the end of mutter
// or of the bus one sessionEnded().
#include "idle/FakeIdleMonitor.h"
#include "idle/MutterIdleSource.h"
#include "runtime/time/VirtualScheduler.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the source reported, in order: "idled", "resumed", "ended: <why>", joined by " | ".
class Reports : public QObject {
public:
    explicit Reports(IdleSource& source)
    {
        connect(&source, &IdleSource::idled, this, [this] { add("idled"); });
        connect(&source, &IdleSource::resumed, this, [this] { add("resumed"); });
        connect(&source, &IdleSource::sessionEnded, this, [this](const QString& why) { add("ended: " + why); });
    }

    // Waits (at most WAIT_MS) until COUNT reports are there, then lets a moment pass for
    // any report that should not come; returns them all.
    std::string await(qsizetype count, int wait_ms = 5000)
    {
        for (int i = 0; i < wait_ms / 10 && m_seen.size() < count; ++i)
            QTest::qWait(10);
        QTest::qWait(200);
        return m_seen.join(" | ").toStdString();
    }

private:
    void add(const QString& report) { m_seen << report; }
    QStringList m_seen;
};

struct MutterIdleSourceTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start"; }

    // The watch the source added last.
    FakeIdleMonitor::Watch newest() const { return monitor->watches().last(); }

    PrivateBus bus;
    std::unique_ptr<FakeIdleMonitor> monitor { std::make_unique<FakeIdleMonitor>(bus.connect()) };
    // The source's own waits; the bus and the monitor's answers keep the real clock.
    VirtualScheduler clock { QDateTime(QDate(2024, 1, 1), QTime(12, 0)) };
    MutterIdleSource source { clock, bus.connect() };
    Reports reports { source };
    QString error;
};

TEST_F(MutterIdleSourceTest, EachIdlePeriodIdlesOnceAndTheNextInputResumes)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    ASSERT_EQ(monitor->watches().size(), 1);
    const uint idleWatch = newest().id;
    EXPECT_EQ(newest().interval_ms, 3000u) << "the idle watch waits the delay";

    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(1), "idled");
    const FakeIdleMonitor::Watch firstActive = newest();
    EXPECT_EQ(firstActive.interval_ms, 0u) << "after idled() a user-active watch waits for input";

    monitor->fire(firstActive.id);
    EXPECT_EQ(reports.await(2), "idled | resumed");
    monitor->fire(firstActive.id);
    EXPECT_EQ(reports.await(2), "idled | resumed") << "a user-active watch fires once; another firing is none of ours";

    // mutter fires the same idle watch after each new idle period.
    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(3), "idled | resumed | idled");
    EXPECT_NE(newest().id, firstActive.id) << "a new user-active watch for the new idle period";
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor->watches().size() == 2; }, 2000))
        << "the user-active watch that fired is removed: mutter holds the idle watch and the new one";
    EXPECT_EQ(monitor->removed(), QList<uint> { firstActive.id });
}

TEST_F(MutterIdleSourceTest, InputBeforeTheUserActiveWatchWasThereResumesAtTheNextIdlePeriod)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    const uint idleWatch = newest().id;
    monitor->fire(idleWatch);
    ASSERT_EQ(reports.await(1), "idled");
    // The user-active watch missed the input; the idle watch fires again after it.
    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(3), "idled | resumed | idled");
}

TEST_F(MutterIdleSourceTest, SessionIdleLongerAlreadyIdlesAtOnce)
{
    monitor->setIdleAlready();
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    EXPECT_EQ(reports.await(1), "idled");
}

TEST_F(MutterIdleSourceTest, WatchFiredByAnotherProgramIsIgnored)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    FakeIdleMonitor::fire(newest().id, bus.connect());
    EXPECT_EQ(reports.await(0), "");
}

TEST_F(MutterIdleSourceTest, WithoutMutterWatchFailsWithOneLine)
{
    monitor->leave();
    EXPECT_FALSE(source.watch(3000, &error));
    EXPECT_EQ(error, "not on the session bus");
}

TEST_F(MutterIdleSourceTest, AnIdleWatchOfIdZeroIsARefusalThatSaysSo)
{
    monitor->setIdleIdZero();
    EXPECT_FALSE(source.watch(3000, &error));
    EXPECT_EQ(error, "AddIdleWatch answered watch id 0, which names no watch");
}

TEST_F(MutterIdleSourceTest, TheWatchesGoWithTheSource)
{
    auto own = std::make_unique<MutterIdleSource>(clock, bus.connect());
    ASSERT_TRUE(own->watch(3000, &error)) << qPrintable(error);
    const uint idleWatch = newest().id;
    own.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor->removed().contains(idleWatch); }, 2000));
}

struct SlowMonitor {
    const char* name;
    FakeIdleMonitor::FirstActiveAnswer firstAnswer;
};

void PrintTo(const SlowMonitor& row, std::ostream* out)
{
    *out << row.name;
}

struct MutterIdleSourceSlowMonitor : MutterIdleSourceTest, ::testing::WithParamInterface<SlowMonitor> {};

// One slow, failed or missing answer to the user-active watch: the idle period and its
// show go on, the watch is asked for again, and the next input still resumes.
TEST_P(MutterIdleSourceSlowMonitor, TheUserActiveWatchIsWaitedForOrAskedAgain)
{
    monitor->setFirstActiveAnswer(GetParam().firstAnswer);
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    monitor->fire(newest().id);
    ASSERT_EQ(reports.await(1), "idled") << "idled() does not wait for the user-active watch";
    // Input, again and again, until the source holds a user-active watch that sees it; a
    // retry's wait passes on the source's clock between two inputs.
    const int limit_ms = MutterIdleSource::ActiveWatchTimeout_ms + 3 * MutterIdleSource::ActiveWatchRetry_ms;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        monitor->fire(newest().id);
        QTest::qWait(100);
        clock.advance(MutterIdleSource::ActiveWatchRetry_ms);
        return reports.await(2, 0) != "idled";
    }, limit_ms)) << "no input seen";
    EXPECT_EQ(reports.await(2), "idled | resumed") << "never a session's end";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MutterIdleSourceSlowMonitor,
    ::testing::Values(SlowMonitor { "After3s", FakeIdleMonitor::FirstActiveAnswer::After3s },
                      SlowMonitor { "AnError", FakeIdleMonitor::FirstActiveAnswer::AnError },
                      SlowMonitor { "Never", FakeIdleMonitor::FirstActiveAnswer::Never },
                      SlowMonitor { "IdZero", FakeIdleMonitor::FirstActiveAnswer::IdZero }),
    [](const auto& info) { return std::string(info.param.name); });

struct MutterIdleSourceRefusal : MutterIdleSourceTest, ::testing::WithParamInterface<SlowMonitor> {};

// A refused user-active watch is asked for again a retry's wait later on the source's
// clock, not before; the watch then taken sees the next input.
TEST_P(MutterIdleSourceRefusal, IsAskedAgainAfterTheRetrysWait)
{
    monitor->setFirstActiveAnswer(GetParam().firstAnswer);
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    monitor->fire(newest().id);
    ASSERT_EQ(reports.await(1), "idled");
    ASSERT_EQ(monitor->activeAsks(), 1);
    // The refusal comes at once; the retry waits for the clock.
    clock.advance(MutterIdleSource::ActiveWatchRetry_ms - 1);
    QTest::qWait(200);
    EXPECT_EQ(monitor->activeAsks(), 1) << "asked again before the retry's wait";
    clock.advance(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor->activeAsks() == 2; }, 2000)) << "never asked again";
    QTest::qWait(200);
    monitor->fire(newest().id);
    EXPECT_EQ(reports.await(2), "idled | resumed");
    EXPECT_EQ(monitor->activeAsks(), 2) << "asked again after the watch was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MutterIdleSourceRefusal,
    ::testing::Values(SlowMonitor { "AnError", FakeIdleMonitor::FirstActiveAnswer::AnError },
                      SlowMonitor { "IdZero", FakeIdleMonitor::FirstActiveAnswer::IdZero }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MutterIdleSourceTest, AUserActiveWatchAnsweredAfterItsIdlePeriodIsRemoved)
{
    monitor->setFirstActiveAnswer(FakeIdleMonitor::FirstActiveAnswer::After3s);
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    const uint idleWatch = newest().id;
    monitor->fire(idleWatch);
    ASSERT_EQ(reports.await(1), "idled");
    const uint late = newest().id;
    // Input the late watch could not see, then a new idle period.
    monitor->fire(idleWatch);
    ASSERT_EQ(reports.await(3), "idled | resumed | idled");
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor->removed().contains(late); }, 5000))
        << "the late answer's watch is no longer needed";
    monitor->fire(newest().id);
    EXPECT_EQ(reports.await(4), "idled | resumed | idled | resumed");
}

TEST_F(MutterIdleSourceTest, WithoutABusWatchFailsWithOneLine)
{
    MutterIdleSource unconnected(clock, QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no bus"));
    EXPECT_FALSE(unconnected.watch(3000, &error));
    EXPECT_EQ(error, "no session bus (DBUS_SESSION_BUS_ADDRESS unset or unreachable)");
    QDBusConnection::disconnectFromBus("no bus");
}

TEST_F(MutterIdleSourceTest, MutterGoneEndsTheSessionOnce)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    monitor->leave();
    const std::string ended = "ended: mutter's idle monitor left the session bus";
    EXPECT_EQ(reports.await(1), ended);
    bus.close();
    monitor->fire(1);
    EXPECT_EQ(reports.await(1), ended) << "nothing after the end";
}

TEST_F(MutterIdleSourceTest, TheBusClosingEndsTheSessionOnce)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    bus.close();
    EXPECT_EQ(reports.await(1), "ended: the session bus closed");
}

} // namespace


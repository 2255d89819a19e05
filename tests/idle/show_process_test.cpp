// The show as a child process: running from its start until it ends by itself, and a stop
// that ends it within the grace the starter has to close, also when it ignores SIGTERM.
#include "idle/ShowProcess.h"
#include "platform/CloseSignals.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// A shell that runs the command in its place, the signals it ignores kept.
ShowProcess shell(const char* command)
{
    return ShowProcess("/bin/sh", { "-c", command });
}

TEST(ShowProcess, RunsFromItsStartUntilItEndsByItself)
{
    ShowProcess show = shell("exec sleep 0.3");
    EXPECT_FALSE(show.running());
    show.start();
    EXPECT_TRUE(show.running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !show.running(); }, 5000)) << "the show still runs after 5 s";
    // It starts again once it has ended.
    show.start();
    EXPECT_TRUE(show.running());
    show.stop();
    EXPECT_FALSE(show.running());
}

TEST(ShowProcess, AProgramThatCannotStartIsNotRunning)
{
    ShowProcess show("/nonexistent/chronivex", { "/S" });
    show.start();
    EXPECT_FALSE(show.running());
}

struct Stop {
    const char* name;
    const char* command;
};

void PrintTo(const Stop& row, std::ostream* out)
{
    *out << row.name;
}

class ShowProcessStop : public ::testing::TestWithParam<Stop> {};

TEST_P(ShowProcessStop, EndsTheShowWithinTheStartersGrace)
{
    ShowProcess show = shell(GetParam().command);
    show.start();
    ASSERT_TRUE(show.running());
    // The shell has set up its traps by then.
    QTest::qWait(200);
    QElapsedTimer took;
    took.start();
    show.stop();
    EXPECT_FALSE(show.running());
    EXPECT_LT(took.elapsed(), CloseSignals::Grace.count()) << "the starter's own watchdog would end it first";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, ShowProcessStop,
    ::testing::Values(Stop { "ClosesOnSigterm", "exec sleep 30" },
                      // A show whose user interface hangs: only SIGKILL ends it.
                      Stop { "IgnoresSigterm", "trap '' TERM; exec sleep 30" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

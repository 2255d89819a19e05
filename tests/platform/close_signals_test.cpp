// Close requests by signal, in a child process each: the program's own close when its
// user interface thread answers, the watchdog's end by the same signal when it does not.
#include "platform/CloseSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the child's user interface thread does after the handlers are in place.
enum class Child {
    Blocked, // never comes back to its event loop
    Closes, // answers the pipe and ends by itself, with the signal's number as its status
    ClosesAsAHack, // answers the pipe, then ends by the signal that asked
    StartsAnewAsAHack, // answers the pipe, would start another program, then ends as a hack
};

[[noreturn]] void runChild(Child what, int ready)
{
    const int closeRequests = CloseSignals::install();
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(ready, &byte, 1);
    if (what == Child::Blocked) {
        for (;;)
            ::pause();
    }
    pollfd wake { closeRequests, POLLIN, 0 };
    while (::poll(&wake, 1, -1) <= 0) {
    }
    if (what == Child::StartsAnewAsAHack) {
        // A window that changed its size asks for a start anew after the request came.
        char truePath[] = "/bin/true";
        char* const argv[] = { truePath, nullptr };
        CloseSignals::startAnew(truePath, argv);
    }
    if (what == Child::ClosesAsAHack || what == Child::StartsAnewAsAHack)
        CloseSignals::endByReceivedSignal();
    ::_exit(CloseSignals::received());
}

struct Ended {
    int status;
    Clock::duration took;
};

// Starts the child, sends the signal once its handlers are in place (0: none) and waits
// at most 5 s for its end.
Ended closeChild(Child what, int signal)
{
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0)
        runChild(what, ready[1]);
    pollfd installed { ready[0], POLLIN, 0 };
    EXPECT_EQ(::poll(&installed, 1, 5000), 1) << "the child did not install its handlers";
    ::close(ready[0]);
    ::close(ready[1]);
    const auto start = Clock::now();
    if (signal != 0)
        ::kill(child, signal);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() - start > 5s) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the child still ran 5 s after the signal";
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    return { status, Clock::now() - start };
}

TEST(CloseSignals, ABlockedProgramEndsByTheSignalWithinTwoSeconds)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        const Ended ended = closeChild(Child::Blocked, signal);
        ASSERT_TRUE(WIFSIGNALED(ended.status)) << strsignal(signal);
        EXPECT_EQ(WTERMSIG(ended.status), signal);
        // The program's own close has its grace period; the process is gone within 2 s.
        EXPECT_GE(ended.took, CloseSignals::Grace) << strsignal(signal);
        EXPECT_LT(ended.took, 2s) << strsignal(signal);
    }
}

TEST(CloseSignals, AProgramThatAnswersClosesByItself)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        const Ended ended = closeChild(Child::Closes, signal);
        ASSERT_TRUE(WIFEXITED(ended.status)) << strsignal(signal);
        EXPECT_EQ(WEXITSTATUS(ended.status), signal) << "the signal it recorded";
        EXPECT_LT(ended.took, CloseSignals::Grace);
    }
}

TEST(CloseSignals, AHackEndsByTheSignalAfterItsOwnClose)
{
    const Ended ended = closeChild(Child::ClosesAsAHack, SIGTERM);
    ASSERT_TRUE(WIFSIGNALED(ended.status));
    EXPECT_EQ(WTERMSIG(ended.status), SIGTERM);
    EXPECT_LT(ended.took, CloseSignals::Grace);
}

TEST(CloseSignals, NoStartAnewAfterACloseRequest)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        const Ended ended = closeChild(Child::StartsAnewAsAHack, signal);
        ASSERT_TRUE(WIFSIGNALED(ended.status)) << "the request was lost: status " << ended.status;
        EXPECT_EQ(WTERMSIG(ended.status), signal);
        EXPECT_LT(ended.took, CloseSignals::Grace);
    }
}

} // namespace

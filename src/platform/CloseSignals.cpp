#include "platform/CloseSignals.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Where the watcher reads the requests; -1 before start() or when there is none.
int g_requests = -1;
// The UI thread's wake-up; open once it listens.
int g_pipe[2] = { -1, -1 };
std::atomic<int> g_received { 0 };
// Held by the watcher from a request's arrival to its record, and by a start anew from
// its look at the record to the exec: a request is either seen before the exec or left
// pending for the new program, never taken by a watcher the exec then ends.
std::mutex g_lock;

sigset_t closeRequests()
{
    sigset_t requests;
    sigemptyset(&requests);
    sigaddset(&requests, SIGTERM);
    sigaddset(&requests, SIGINT);
    return requests;
}

[[noreturn]] void endBy(int signal)
{
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(signal, &defaultAction, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void watch()
{
    for (;;) {
        pollfd request { g_requests, POLLIN, 0 };
        if (::poll(&request, 1, -1) <= 0)
            continue;
        std::lock_guard lock(g_lock);
        signalfd_siginfo info {};
        if (::read(g_requests, &info, sizeof info) != sizeof info)
            continue;
        g_received = int(info.ssi_signo);
        if (g_pipe[1] < 0)
            endBy(g_received);
        const char byte = 1;
        [[maybe_unused]] auto written = ::write(g_pipe[1], &byte, 1);
        break;
    }
    std::this_thread::sleep_for(CloseSignals::Grace);
    endBy(g_received);
}

} // namespace

namespace CloseSignals {

void start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    const sigset_t requests = closeRequests();
    // NOTE: the mask and a pending signal outlive exec: a request that came while the
    // program before this one was replaced by it ends this one now, by its default action.
    pthread_sigmask(SIG_UNBLOCK, &requests, nullptr);
    pthread_sigmask(SIG_BLOCK, &requests, nullptr);
    g_requests = ::signalfd(-1, &requests, SFD_CLOEXEC);
    if (g_requests < 0) {
        // No watcher: the default actions end the process.
        pthread_sigmask(SIG_UNBLOCK, &requests, nullptr);
        return;
    }
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool watched = true;
    try {
        std::thread(watch).detach();
    } catch (const std::system_error&) {
        // A process limit: the signals keep their default actions, which end the process;
        // a mode with a window refuses to start where it cannot start Qt's threads.
        watched = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!watched) {
        ::close(g_requests);
        g_requests = -1;
        pthread_sigmask(SIG_UNBLOCK, &requests, nullptr);
    }
}

int install()
{
    start();
    std::lock_guard lock(g_lock);
    if (g_pipe[0] >= 0 || g_requests < 0)
        return g_pipe[0];
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return g_pipe[0] = g_pipe[1] = -1;
    // A request the process was started to ignore reaches the watcher too: the program
    // closes on it.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &defaultAction, nullptr);
    sigaction(SIGINT, &defaultAction, nullptr);
    return g_pipe[0];
}

int received()
{
    return g_received;
}

void endByReceivedSignal()
{
    if (g_received == 0)
        return;
    std::fflush(nullptr);
    endBy(g_received);
}

void startAnew(const char* path, char* const argv[])
{
    std::lock_guard lock(g_lock);
    if (g_received != 0)
        return;
    ::execv(path, argv);
}

} // namespace CloseSignals

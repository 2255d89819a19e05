#include "platform/CloseSignals.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace {

int g_pipe[2] = { -1, -1 };
volatile sig_atomic_t g_received = 0;
// Posted by the handler, where sem_post() may be called as write() may.
sem_t g_watchdogWake;

void onCloseSignal(int signal)
{
    if (g_received == 0)
        g_received = signal;
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(g_pipe[1], &byte, 1);
    sem_post(&g_watchdogWake);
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
    while (sem_wait(&g_watchdogWake) != 0) {
    }
    std::this_thread::sleep_for(CloseSignals::Grace);
    endBy(g_received);
}

} // namespace

namespace CloseSignals {

int install()
{
    if (g_pipe[0] >= 0)
        return g_pipe[0];
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0 || sem_init(&g_watchdogWake, 0, 0) != 0)
        return -1;
    // The watchdog's thread is created with every signal blocked: they are for the
    // program's own threads.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    std::thread(watch).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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

} // namespace CloseSignals

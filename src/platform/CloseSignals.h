#pragma once

#include <chrono>

// Close requests from outside the program: SIGTERM and SIGINT. Every thread keeps them
// blocked; one watcher thread takes them. Once the UI thread listens, the watcher wakes
// it through a pipe, where the program closes as asked, and a process still there a grace
// period later (its UI thread waiting on an X server that stopped answering, say) ends by
// that signal's default action. Before the UI thread listens, a request ends the process
// at once by that default action, as if there were no handling at all.
namespace CloseSignals {

// How long a close request waits for the program's own close before the watcher ends
// the process: a close request ends it within 2 s.
constexpr std::chrono::milliseconds Grace { 1500 };

// Starts the watcher, once; called first in main, before any other thread exists, so that
// each thread inherits the blocked signals. A request left pending by the start anew that
// ran this program ends it here.
void start();
// The UI thread listens from now on (starts the watcher first if need be). Returns the
// pipe end it watches, -1 when there is none.
int install();
// The signal that asked to close; 0 while none did.
int received();
// Ends the process by the signal that asked to close, as if it had no handler; returns
// when none did.
void endByReceivedSignal();
// Replaces the process with the program at path, unless a close request came first
// (then returns: the close goes on). A request that comes while the process is being
// replaced stays pending and ends the new program at its start(). Returns as well when
// the program cannot be started.
void startAnew(const char* path, char* const argv[]);

} // namespace CloseSignals

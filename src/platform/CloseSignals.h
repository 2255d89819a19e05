#pragma once

#include <chrono>

// Close requests from outside the program: SIGTERM and SIGINT. The handler wakes the UI
// thread through a pipe, where the program closes as asked, and starts a watchdog: a
// process still there a grace period later (its UI thread waiting on an X server that
// stopped answering, say) ends by that signal's default action.
namespace CloseSignals {

// How long a close request waits for the program's own close before the watchdog ends
// the process: a close request ends it within 2 s.
constexpr std::chrono::milliseconds Grace { 1500 };

// Installs the handlers and the watchdog, once. Returns the pipe end the UI thread
// watches, -1 when there is none.
int install();
// The signal that asked to close; 0 while none did.
int received();
// Ends the process by the signal that asked to close, as if it had no handler; returns
// when none did.
void endByReceivedSignal();

} // namespace CloseSignals

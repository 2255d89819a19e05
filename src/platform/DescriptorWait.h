#pragma once

#include <chrono>

// Waiting on a descriptor with a limit, for the peers asked before Qt starts (the session
// bus, the Wayland compositor), which may take a connection and never answer.
namespace DescriptorWait {

// poll()'s count for the descriptor and events: 1 once ready, 0 when the deadline came
// first, -1 on an error; an interruption by a signal waits on for what is left.
int until(int descriptor, short events, std::chrono::steady_clock::time_point deadline);

} // namespace DescriptorWait

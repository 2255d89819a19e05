#pragma once

#include <QString>

// Whether the process may start threads, asked before Qt starts: Qt's X11 platform reads
// the display's events on a thread of its own, and where it cannot start one (the user's
// processes at their limit, ulimit -u) the window never answers a key.
namespace ThreadRoom {

// Why the process cannot run this many threads beside its own at once; empty when it can.
QString refusal(int threads);

} // namespace ThreadRoom

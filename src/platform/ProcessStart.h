#pragma once

// Settings of the process made first in main, before any file is opened and before Qt
// starts; and the start anew, which replaces the process with the program again.
namespace ProcessStart {

void prepare();
// True when the program that ran in this process before started it anew.
bool startedAnew();
// Replaces the process with the program run with argv, unless a close request came first
// (CloseSignals::startAnew); returns when it does not.
void startAnew(char* const argv[]);

} // namespace ProcessStart

#pragma once

// The program as its own idle starter (--idle SECONDS): it watches the session's idle time
// and starts the show as a process of its own after SECONDS without input, once per idle
// period, until the session ends or a close request comes. It starts no display platform
// and creates no form: the watcher costs next to nothing.
namespace IdleRun {

// Runs the starter; its exit status: 0 after a close request or the session's end, 1
// when the session offers no idle source. fill: its shows fill the screen (/S --fill).
int exec(int& argc, char** argv, int delay_s, bool fill);

} // namespace IdleRun

#pragma once

// The show the idle starter runs: a process of its own, one at a time.
class ShowLauncher {
public:
    virtual ~ShowLauncher() = default;

    // Starts the show. One that cannot start says why on stderr and is not running.
    virtual void start() = 0;
    // True from start() until the show has ended, however it ended.
    virtual bool running() const = 0;
    // Ends the running show: asks it to close, and kills it when it has not within a
    // bound. Returns once it has ended.
    virtual void stop() = 0;
};

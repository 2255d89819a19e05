#pragma once

#include <QString>

// One show per Wayland session, where no window of another client can be looked up: the
// show holds a lock on a file in XDG_RUNTIME_DIR named for the compositor's socket. The
// lock goes with the open file, so a show that crashed or was killed leaves none behind,
// and a lock file of another user (a show started with sudo) is locked through a read-only
// descriptor.
class SessionLock {
public:
    SessionLock() = default;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    ~SessionLock();

    // The lock file for the Wayland display in the runtime folder: one for every name of
    // the same socket. Both are read as the system's bytes (LocalPath).
    static QString path(const QString& runtimeDir, const QString& waylandDisplay);

    // Takes the lock for the display for as long as this object lives. False when another
    // show holds it; false with *error saying why when there is no runtime folder or the
    // file cannot be opened or locked.
    bool take(const QString& runtimeDir, const QString& waylandDisplay, QString* error);

private:
    int m_fd { -1 };
};

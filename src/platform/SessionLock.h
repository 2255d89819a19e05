#pragma once

#include <QString>

// One holder per session: the show on a Wayland session, where no window of another
// client can be looked up, and on an X display, where two shows started at one instant
// both find no window of the other; and the idle starter on either. The holder keeps a
// lock on a file in XDG_RUNTIME_DIR named for the session (the compositor's socket, the X
// display). The lock goes with the open file, so a holder that crashed or was killed
// leaves none behind, and a lock file of another user (a show started with sudo) is
// locked through a read-only descriptor.
class SessionLock {
public:
    SessionLock() = default;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    ~SessionLock();

    // Who holds a lock: each has a lock of its own per session.
    static constexpr const char* Show = "chronivex";
    static constexpr const char* IdleStarter = "chronivex-idle";

    // The lock file for the Wayland display in the runtime folder: one for every name of
    // the same socket; empty without a runtime folder. Both are read as the system's bytes
    // (LocalPath).
    static QString path(const QString& runtimeDir, const QString& waylandDisplay, const QString& holder = Show);
    // The lock file for the X display: one for every name of the same display and any of
    // its screens (":0", "unix:0", ":0.1"); empty without a runtime folder, as above.
    static QString x11Path(const QString& runtimeDir, const QString& x11Display, const QString& holder = Show);

    // Takes the lock for the Wayland display for as long as this object lives; as
    // takePath().
    bool take(const QString& runtimeDir, const QString& waylandDisplay, QString* error);
    // Takes the lock of that file for as long as this object lives. False when another
    // holds it; false with *error saying why when there is no runtime folder (path empty)
    // or the file cannot be opened or locked.
    bool takePath(const QString& path, QString* error);
    // Whether another holds the lock of that file; takes it when nobody does. A lock that
    // cannot be kept (no runtime folder, a file that cannot be opened) is held by nobody.
    bool heldByAnother(const QString& path);

private:
    int m_fd { -1 };
};

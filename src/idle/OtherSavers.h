#pragma once

#include "platform/SessionLock.h"
#include "platform/X11Display.h"

#include <QDBusConnection>
#include <QString>

// Whether the session already has a screen saver, which the idle starter then stands aside
// for: xscreensaver on the X display, a desktop's saver on the session bus (MATE's, Xfce's,
// Cinnamon's, gnome-screensaver, light-locker), or another idle starter of the program in
// the same session (one per X display or Wayland session, by a lock like the show's).
class OtherSavers {
public:
    // The session's X display when it is an X11 session, else empty; the starters' lock
    // file, empty when there is no runtime folder to keep it in.
    OtherSavers(QDBusConnection bus, const QString& x11Display, QString lockPath);

    // The saver that has the session, as "xscreensaver runs"; empty when none has.
    QString why();

private:
    bool xscreensaverRuns() const;
    // The program that owns the bus name, as the kernel names it; empty when none does.
    QString owner(const QString& name) const;

    QDBusConnection m_bus;
    X11Display::Connection m_x11 { nullptr, nullptr };
    QString m_lockPath;
    SessionLock m_lock;
};

#pragma once

#include <QDBusConnection>

// Whether gnome-session holds the desktop awake: a video player, a presentation or the
// user asked it to inhibit idle. GNOME on Xorg asks it too, so it counts whatever the
// idle source. No gnome-session, or one that does not answer at once: not held awake.
class GnomeSessionInhibit {
public:
    explicit GnomeSessionInhibit(QDBusConnection bus = QDBusConnection::sessionBus());

    bool inhibited() const;

private:
    QDBusConnection m_bus;
};

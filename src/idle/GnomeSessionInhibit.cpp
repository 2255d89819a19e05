#include "idle/GnomeSessionInhibit.h"

#include "idle/BusQuestion.h"

namespace {

// gnome-session's flag for "do not treat the session as idle".
constexpr uint inhibitIdle = 8;

}

GnomeSessionInhibit::GnomeSessionInhibit(QDBusConnection bus)
    : m_bus(bus)
{
}

bool GnomeSessionInhibit::inhibited() const
{
    // Asked while the session is idle, every few seconds; a hung gnome-session must not
    // hold the idle starter up.
    return BusQuestion::firstValue(BusQuestion::ask(m_bus, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                                                    "org.gnome.SessionManager", "IsInhibited", { inhibitIdle }))
        .toBool();
}

#include "idle/GnomeSessionInhibit.h"

#include "idle/BusQuestion.h"

namespace {

// gnome-session's flag for "do not treat the session as idle".
constexpr uint inhibitIdle = 8;
// A busy gnome-session answers within a second; the starter waits no longer than this.
constexpr int answerTimeout_ms = 1500;

}

GnomeSessionInhibit::GnomeSessionInhibit(QDBusConnection bus)
    : m_bus(bus)
{
}

bool GnomeSessionInhibit::inhibited() const
{
    // Asked while the session is idle, every few seconds; a hung gnome-session holds the
    // idle starter up for the limit at most.
    return BusQuestion::firstValue(BusQuestion::ask(m_bus, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                                                    "org.gnome.SessionManager", "IsInhibited", { inhibitIdle },
                                                    answerTimeout_ms))
        .toBool();
}

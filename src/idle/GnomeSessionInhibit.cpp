#include "idle/GnomeSessionInhibit.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace {

// gnome-session's flag for "do not treat the session as idle".
constexpr uint inhibitIdle = 8;
// Asked while the session is idle, every few seconds; a hung gnome-session must not
// hold the idle starter up.
constexpr int sessionCallTimeout_ms = 500;

}

GnomeSessionInhibit::GnomeSessionInhibit(QDBusConnection bus)
    : m_bus(bus)
{
}

bool GnomeSessionInhibit::inhibited() const
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.SessionManager", "/org/gnome/SessionManager",
                                                       "org.gnome.SessionManager", "IsInhibited");
    call << inhibitIdle;
    // Asking must not start a gnome-session where the desktop runs none.
    call.setAutoStartService(false);
    const QDBusReply<bool> reply = m_bus.call(call, QDBus::Block, sessionCallTimeout_ms);
    return reply.isValid() && reply.value();
}

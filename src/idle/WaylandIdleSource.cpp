#include "idle/WaylandIdleSource.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "platform/WaylandDisplay.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <limits>
#include <wayland-client.h>

namespace {

// What differs between the two protocols: the global's interface and its requests.
struct ProtocolCalls {
    const wl_interface* manager;
    // The object that says idle once the seat has had no input for delay_ms.
    wl_proxy* (*notification)(wl_proxy* manager, wl_seat* seat, uint32_t delay_ms);
    void (*destroyNotification)(wl_proxy* notification);
    void (*destroyManager)(wl_proxy* manager);
};

const ProtocolCalls& calls(WaylandIdleSource::Protocol protocol)
{
    static const ProtocolCalls extIdleNotifier {
        &ext_idle_notifier_v1_interface,
        [](wl_proxy* manager, wl_seat* seat, uint32_t delay_ms) {
            return reinterpret_cast<wl_proxy*>(ext_idle_notifier_v1_get_idle_notification(
                reinterpret_cast<ext_idle_notifier_v1*>(manager), delay_ms, seat));
        },
        [](wl_proxy* notification) {
            ext_idle_notification_v1_destroy(reinterpret_cast<ext_idle_notification_v1*>(notification));
        },
        [](wl_proxy* manager) { ext_idle_notifier_v1_destroy(reinterpret_cast<ext_idle_notifier_v1*>(manager)); },
    };
    static const ProtocolCalls kdeKwinIdle {
        &org_kde_kwin_idle_interface,
        [](wl_proxy* manager, wl_seat* seat, uint32_t delay_ms) {
            return reinterpret_cast<wl_proxy*>(
                org_kde_kwin_idle_get_idle_timeout(reinterpret_cast<org_kde_kwin_idle*>(manager), seat, delay_ms));
        },
        [](wl_proxy* notification) {
            org_kde_kwin_idle_timeout_release(reinterpret_cast<org_kde_kwin_idle_timeout*>(notification));
        },
        // The global has no request of its own to end it.
        [](wl_proxy* manager) { wl_proxy_destroy(manager); },
    };
    return protocol == WaylandIdleSource::Protocol::ExtIdleNotifier ? extIdleNotifier : kdeKwinIdle;
}

// Both protocols' objects send the same two events, without arguments: idle first, then
// resumed. One listener of that shape serves both.
struct IdleListener {
    void (*idled)(void* source, wl_proxy* notification);
    void (*resumed)(void* source, wl_proxy* notification);
};

const IdleListener idleListener {
    [](void* source, wl_proxy*) { emit static_cast<IdleSource*>(source)->idled(); },
    [](void* source, wl_proxy*) { emit static_cast<IdleSource*>(source)->resumed(); },
};

struct Globals {
    const wl_interface* manager;
    wl_proxy* boundManager { nullptr };
    wl_seat* seat { nullptr };
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, globals->manager->name) == 0 && !globals->boundManager)
        globals->boundManager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, globals->manager, 1));
    // The first seat: a desktop session has one.
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener { global, globalRemove };

// The connection's end in words: the display closed it, or refused what it was sent.
QString connectionEnd(wl_display* display)
{
    const QString closed = QStringLiteral("the Wayland display \"%1\" has closed").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    const int code = wl_display_get_error(display);
    if (code == EPIPE || code == ECONNRESET)
        return closed;
    if (code != EPROTO)
        return QStringLiteral("%1 (%2)").arg(closed, QString::fromLocal8Bit(std::strerror(code)));
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t error = wl_display_get_protocol_error(display, &interface, &id);
    return QStringLiteral("%1 (protocol error %2 on %3)").arg(closed).arg(error).arg(interface ? interface->name : "an unknown object");
}

} // namespace

WaylandIdleSource::WaylandIdleSource(Protocol protocol, QObject* parent)
    : IdleSource(parent)
    , m_protocol(protocol)
{
}

WaylandIdleSource::~WaylandIdleSource()
{
    closeConnection();
}

QString WaylandIdleSource::name() const
{
    return QString::fromLatin1(calls(m_protocol).manager->name);
}

bool WaylandIdleSource::watch(int64_t delay_ms, QString* error)
{
    if (delay_ms < 0 || delay_ms > std::numeric_limits<uint32_t>::max()) {
        *error = QStringLiteral("takes no idle delay of %1 ms").arg(delay_ms);
        return false;
    }
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        *error = QStringLiteral("cannot reach the Wayland display \"%1\"").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
        return false;
    }
    // The globals are read once: the registry goes once they are bound, so that a global
    // added later (an output plugged in) reaches no listener.
    Globals globals { calls(m_protocol).manager };
    wl_registry* registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    const WaylandDisplay::Reach reach = WaylandDisplay::roundTrip(m_display, AnswerTimeout);
    wl_registry_destroy(registry);
    m_manager = globals.boundManager;
    m_seat = globals.seat;
    if (reach != WaylandDisplay::Reach::Answers || !m_manager || !m_seat) {
        *error = reach == WaylandDisplay::Reach::NoAnswer
            ? QStringLiteral("the compositor of the Wayland display \"%1\" does not answer (waited %2 s)")
                  .arg(qEnvironmentVariable("WAYLAND_DISPLAY"))
                  .arg(AnswerTimeout.count())
            : reach == WaylandDisplay::Reach::NoConnection ? connectionEnd(m_display)
            : !m_manager                                   ? QStringLiteral("not offered by the Wayland compositor")
                                                           : QStringLiteral("the Wayland compositor offers no seat");
        closeConnection();
        return false;
    }

    m_notification = calls(m_protocol).notification(m_manager, m_seat, static_cast<uint32_t>(delay_ms));
    wl_proxy_add_listener(m_notification, reinterpret_cast<void (**)(void)>(const_cast<IdleListener*>(&idleListener)),
                          static_cast<IdleSource*>(this));
    // The compositor answers on the connection; nothing is read until it has written. A
    // connection lost meanwhile shows there too.
    m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WaylandIdleSource::readEvents);
    wl_display_flush(m_display);
    return true;
}

void WaylandIdleSource::readEvents()
{
    // Reads what has come without waiting for more (the notifier says something has, or
    // that the connection closed) and calls the listeners; a hang-up or a protocol error
    // fails the read or the dispatch.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0)
            return endSession(connectionEnd(m_display));
    }
    wl_display_flush(m_display);
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        endSession(connectionEnd(m_display));
}

void WaylandIdleSource::endSession(const QString& why)
{
    closeConnection();
    emit sessionEnded(why);
}

void WaylandIdleSource::closeConnection()
{
    if (!m_display)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    const ProtocolCalls& protocol = calls(m_protocol);
    if (m_notification)
        protocol.destroyNotification(m_notification);
    if (m_manager)
        protocol.destroyManager(m_manager);
    if (m_seat)
        wl_seat_destroy(m_seat);
    m_notification = m_manager = nullptr;
    m_seat = nullptr;
    wl_display_disconnect(m_display);
    m_display = nullptr;
}

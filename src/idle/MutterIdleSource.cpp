#include "idle/MutterIdleSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
// The compositor answers at once; a compositor that does not is no session to watch.
constexpr int monitorCallTimeout_ms = 5000;

}

MutterIdleSource::MutterIdleSource(QDBusConnection bus, QObject* parent)
    : IdleSource(parent)
    , m_bus(bus)
    , m_owner(service, bus, QDBusServiceWatcher::WatchForUnregistration)
{
    // Qt reports the names it watched as gone when the bus itself goes.
    connect(&m_owner, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        end(m_bus.isConnected() ? "mutter's idle monitor left the session bus" : "the session bus closed");
    });
}

QString MutterIdleSource::name() const
{
    return service;
}

bool MutterIdleSource::watch(int64_t delay_ms, QString* error)
{
    if (!m_bus.isConnected()) {
        *error = "no session bus (DBUS_SESSION_BUS_ADDRESS unset or unreachable)";
        return false;
    }
    if (!m_bus.interface()->isServiceRegistered(service)) {
        *error = "not on the session bus";
        return false;
    }
    // Subscribed before the watch is added: mutter fires at once when the session has
    // already been idle that long.
    m_bus.connect(service, path, interface, "WatchFired", this, SLOT(watchFired(uint)));
    m_idleWatch = addWatch("AddIdleWatch", { QVariant::fromValue(quint64(delay_ms)) }, error);
    return m_idleWatch != 0;
}

void MutterIdleSource::watchFired(uint id)
{
    if (m_ended)
        return;
    if (id == m_idleWatch) {
        // A second firing needs input in between, which the user-active watch, added
        // after the first, came too late to see. It fires at the next input and is then
        // no longer ours.
        if (m_activeWatch != 0)
            emit resumed();
        QString error;
        m_activeWatch = addWatch("AddUserActiveWatch", {}, &error);
        if (m_activeWatch == 0) {
            end(error);
            return;
        }
        emit idled();
    } else if (id == m_activeWatch && id != 0) {
        m_activeWatch = 0;
        emit resumed();
    }
}

uint MutterIdleSource::addWatch(const QString& method, const QVariantList& arguments, QString* error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    const QDBusReply<uint> reply = m_bus.call(call, QDBus::Block, monitorCallTimeout_ms);
    if (!reply.isValid()) {
        *error = QString("%1 failed: %2").arg(method, reply.error().message());
        return 0;
    }
    return reply.value();
}

void MutterIdleSource::end(const QString& why)
{
    if (m_ended)
        return;
    m_ended = true;
    emit sessionEnded(why);
}

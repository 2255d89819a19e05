#include "idle/MutterIdleSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <cstdio>

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
// The compositor answers at once; a compositor that does not is no session to watch.
constexpr int monitorCallTimeout_ms = 5000;

QDBusMessage monitorCall(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return call;
}

// Why an answer names no watch; empty when it names one. mutter numbers its watches from 1.
QString refusal(const QString& method, const QDBusError& error, uint id)
{
    if (error.isValid())
        return QStringLiteral("%1 failed: %2").arg(method, error.message());
    if (id == 0)
        return QStringLiteral("%1 answered watch id 0, which names no watch").arg(method);
    return {};
}

} // namespace

MutterIdleSource::MutterIdleSource(Scheduler& scheduler, QDBusConnection bus, QObject* parent)
    : IdleSource(parent)
    , m_bus(bus)
    , m_owner(service, bus, QDBusServiceWatcher::WatchForUnregistration)
    , m_clock(scheduler)
    , m_askAgain(m_clock, nullptr, [this] {
        // Once per refusal: the next ask's answer says whether it is needed again.
        m_askAgain.setEnabled(false);
        askForInput();
    }, ActiveWatchRetry_ms, false)
{
    // Qt reports the names it watched as gone when the bus itself goes.
    connect(&m_owner, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        end(m_bus.isConnected() ? "mutter's idle monitor left the session bus" : "the session bus closed");
    });
}

MutterIdleSource::~MutterIdleSource()
{
    removeWatch(m_idleWatch);
    removeWatch(m_activeWatch);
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
    const QDBusReply<uint> reply = m_bus.call(monitorCall("AddIdleWatch", { QVariant::fromValue(quint64(delay_ms)) }),
                                              QDBus::Block, monitorCallTimeout_ms);
    *error = refusal("AddIdleWatch", reply.error(), reply.isValid() ? reply.value() : 0);
    if (!error->isEmpty())
        return false;
    m_idleWatch = reply.value();
    return true;
}

void MutterIdleSource::watchFired(uint id)
{
    if (m_ended || id == 0)
        return;
    if (id == m_idleWatch) {
        // A second firing needs input in between, which the user-active watch, added
        // after the first, came too late to see (or was never had). It fires at the next
        // input and is then no longer needed.
        if (m_awaitingInput)
            emit resumed();
        removeWatch(m_activeWatch);
        m_activeWatch = 0;
        m_awaitingInput = true;
        m_refusalSaid = false;
        m_askAgain.setEnabled(false);
        m_activeAsked = nullptr;
        emit idled();
        askForInput();
    } else if (id == m_activeWatch) {
        removeWatch(m_activeWatch);
        m_activeWatch = 0;
        m_awaitingInput = false;
        emit resumed();
    }
}

void MutterIdleSource::askForInput()
{
    if (m_ended || !m_awaitingInput || m_activeWatch != 0 || m_activeAsked)
        return;
    // A slow monitor holds up neither the starter nor its show: the answer comes on the
    // event loop, and an answer asked for earlier that comes later is let go.
    m_activeAsked = new QDBusPendingCallWatcher(m_bus.asyncCall(monitorCall("AddUserActiveWatch"), ActiveWatchTimeout_ms), this);
    connect(m_activeAsked, &QDBusPendingCallWatcher::finished, this, &MutterIdleSource::activeWatchAnswered);
}

void MutterIdleSource::activeWatchAnswered(QDBusPendingCallWatcher* answer)
{
    answer->deleteLater();
    const QDBusPendingReply<uint> reply = *answer;
    const uint id = reply.isValid() ? reply.value() : 0;
    if (answer != m_activeAsked || m_ended || !m_awaitingInput) {
        removeWatch(id);
        return;
    }
    m_activeAsked = nullptr;
    const QString why = refusal("AddUserActiveWatch", reply.error(), id);
    if (why.isEmpty()) {
        m_activeWatch = id;
        return;
    }
    // Without it, input shows only once the idle watch fires again; meanwhile the show
    // that runs ends on input by itself.
    if (!m_refusalSaid)
        std::fprintf(stderr, "chronivex: mutter's idle monitor took no user-active watch (%s); asked again every %d s\n",
                     qPrintable(why), ActiveWatchRetry_ms / 1000);
    m_refusalSaid = true;
    m_askAgain.setEnabled(true);
}

void MutterIdleSource::removeWatch(uint id)
{
    if (id != 0 && m_bus.isConnected())
        m_bus.call(monitorCall("RemoveWatch", { id }), QDBus::NoBlock);
}

void MutterIdleSource::end(const QString& why)
{
    if (m_ended)
        return;
    m_ended = true;
    m_askAgain.setEnabled(false);
    emit sessionEnded(why);
}

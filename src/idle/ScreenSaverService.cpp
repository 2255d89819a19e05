#include "idle/ScreenSaverService.h"

#include "idle/BusQuestion.h"

#include <algorithm>

namespace {

// The bus's RequestName flag and its answer when the name is ours.
constexpr uint DoNotQueue = 4;
constexpr uint PrimaryOwner = 1;

const char* const Paths[] = { "/org/freedesktop/ScreenSaver", "/ScreenSaver" };

} // namespace

ScreenSaverService::ScreenSaverService(QDBusConnection bus, std::function<bool()> active)
    : m_bus(std::move(bus))
    , m_active(std::move(active))
    , m_name(Name, m_bus, QDBusServiceWatcher::WatchForUnregistration)
{
    m_callers.setConnection(m_bus);
    m_callers.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    if (!m_bus.isConnected())
        return;
    for (const char* path : Paths)
        m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
    connect(&m_callers, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& caller) {
        dropInhibits(caller);
        m_callers.removeWatchedService(caller);
    });
    connect(&m_name, &QDBusServiceWatcher::serviceUnregistered, this, [this] { own(); });
    own();
}

void ScreenSaverService::own()
{
    if (m_owned)
        return;
    m_owned = BusQuestion::firstValue(BusQuestion::ask(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                       "org.freedesktop.DBus", "RequestName", { QString(Name), DoNotQueue }))
                  .toUInt()
        == PrimaryOwner;
}

uint ScreenSaverService::Inhibit(const QString&, const QString&)
{
    const QString caller = message().service();
    // Cookies are never 0, which players keep for "no inhibit".
    do
        ++m_lastCookie;
    while (m_lastCookie == 0 || m_inhibits.count(m_lastCookie) != 0);
    m_inhibits[m_lastCookie] = caller;
    m_callers.addWatchedService(caller);
    // A caller that was gone before the watch began is not seen leaving.
    if (!BusQuestion::owned(m_bus, caller))
        dropInhibits(caller);
    return m_lastCookie;
}

void ScreenSaverService::dropInhibits(const QString& caller)
{
    std::erase_if(m_inhibits, [&](const auto& inhibit) { return inhibit.second == caller; });
}

void ScreenSaverService::UnInhibit(uint cookie)
{
    // Only the caller that holds an inhibit lets it go.
    const auto inhibit = m_inhibits.find(cookie);
    if (inhibit != m_inhibits.end() && inhibit->second == message().service())
        m_inhibits.erase(inhibit);
}

bool ScreenSaverService::GetActive()
{
    return m_active && m_active();
}

bool ScreenSaverService::SetActive(bool)
{
    return false;
}

uint ScreenSaverService::GetActiveTime()
{
    notSupported();
    return 0;
}

uint ScreenSaverService::GetSessionIdleTime()
{
    notSupported();
    return 0;
}

void ScreenSaverService::Lock()
{
    notSupported();
}

void ScreenSaverService::SimulateUserActivity()
{
    // Input ends a show by itself; the idle time is the session's, which no call resets.
}

void ScreenSaverService::notSupported()
{
    sendErrorReply(QDBusError::NotSupported,
                   QStringLiteral("the Chronivex idle starter does not %1").arg(message().member()));
}

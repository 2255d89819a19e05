/*
 * Finds the session's object path once, in the constructor, and subscribes to the lock and sleep
 * signals, which both come out as lockedNow(). locked() and idleInhibited() ask logind afresh at
 * each call; the first needs the stored path, the second only the manager.
 */
#include "idle/LogindSession.h"

#include "idle/BusQuestion.h"

#include <QDBusObjectPath>
#include <unistd.h>

namespace {

const char* const Service = "org.freedesktop.login1";
const char* const ManagerPath = "/org/freedesktop/login1";
const char* const Manager = "org.freedesktop.login1.Manager";
const char* const Session = "org.freedesktop.login1.Session";

} // namespace

LogindSession::LogindSession(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    const QDBusMessage reply = id.isEmpty()
        ? BusQuestion::ask(m_bus, Service, ManagerPath, Manager, "GetSessionByPID", { uint(::getpid()) })
        : BusQuestion::ask(m_bus, Service, ManagerPath, Manager, "GetSession", { id });
    m_session = BusQuestion::firstValue(reply).value<QDBusObjectPath>().path();
    // Any sender: naming logind's service would make Qt wait for its owner unbounded.
    if (!m_session.isEmpty())
        m_bus.connect(QString(), m_session, Session, "Lock", this, SLOT(lock()));
    // Subscribed even when no session was found, since sleep is announced by the manager.
    m_bus.connect(QString(), ManagerPath, Manager, "PrepareForSleep", this, SLOT(prepareForSleep(bool)));
}

bool LogindSession::locked() const
{
    return !m_session.isEmpty() && BusQuestion::property(m_bus, Service, m_session, Session, "LockedHint").toBool();
}

bool LogindSession::idleInhibited() const
{
    if (!m_bus.isConnected())
        return false;
    // The kinds of lock held, "idle:sleep:handle-lid-switch".
    const QString held = BusQuestion::property(m_bus, Service, ManagerPath, Manager, "BlockInhibited").toString();
    // Split so that the whole word must match: "sleep:idle" holds the session awake,
    // "sleep:handle-lid-switch" does not.
    return held.split(':').contains("idle");
}

void LogindSession::lock()
{
    emit lockedNow();
}

void LogindSession::prepareForSleep(bool sleeping)
{
    // logind sends true before the sleep and false after the wake; the wake is not passed on.
    if (sleeping)
        emit lockedNow();
}

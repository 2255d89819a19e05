#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

// A question to a service of the session's or the system's bus, as the idle starter asks
// them while the session is idle: never starts a service that does not run, and never
// waits longer than Timeout_ms for one that hangs.
namespace BusQuestion {

constexpr int Timeout_ms = 500;

// The reply to METHOD; an error message when the service is missing, fails or has not
// answered within timeout_ms.
QDBusMessage ask(QDBusConnection bus, const QString& service, const QString& path, const QString& interface,
                 const QString& method, const QVariantList& arguments = {}, int timeout_ms = Timeout_ms);

// The property's value; invalid when it cannot be read.
QVariant property(QDBusConnection bus, const QString& service, const QString& path, const QString& interface,
                  const QString& name);

// The first value of a reply; invalid for an error.
QVariant firstValue(const QDBusMessage& reply);

// Whether a connection owns the name on the bus.
bool owned(QDBusConnection bus, const QString& name);

} // namespace BusQuestion

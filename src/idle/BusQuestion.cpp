/*
 * Sends blocking D-Bus calls and reduces their replies to single values. Both property() and
 * owned() go through ask() and firstValue(), so an error, a timeout or an empty reply ends as an
 * invalid QVariant, which owned() turns into false.
 */
#include "idle/BusQuestion.h"

#include <QDBusVariant>

namespace BusQuestion {

QDBusMessage ask(QDBusConnection bus, const QString& service, const QString& path, const QString& interface,
                 const QString& method, const QVariantList& arguments, int timeout_ms)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, timeout_ms);
}

QVariant property(QDBusConnection bus, const QString& service, const QString& path, const QString& interface,
                  const QString& name)
{
    const QVariant value = firstValue(
        ask(bus, service, path, "org.freedesktop.DBus.Properties", "Get", { interface, name }));
    // Get returns the property wrapped in a D-Bus variant, so one more layer comes off here; an
    // invalid value fails canConvert and stays invalid.
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : QVariant();
}

QVariant firstValue(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first();
}

bool owned(QDBusConnection bus, const QString& name)
{
    return firstValue(ask(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", { name }))
        .toBool();
}

} // namespace BusQuestion

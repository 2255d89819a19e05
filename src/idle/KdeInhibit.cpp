/*
 * Asks two power management services in turn over the bus and reports an inhibit as soon as either
 * confirms one; an answer that cannot be read counts as none.
 */
#include "idle/KdeInhibit.h"

#include "idle/BusQuestion.h"

#include <QDBusArgument>

KdeInhibit::KdeInhibit(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

bool KdeInhibit::inhibited() const
{
    if (!m_bus.isConnected())
        return false;
    if (BusQuestion::firstValue(BusQuestion::ask(m_bus, "org.freedesktop.PowerManagement.Inhibit",
                                                 "/org/freedesktop/PowerManagement/Inhibit",
                                                 "org.freedesktop.PowerManagement.Inhibit", "HasInhibit"))
            .toBool())
        return true;
    // A list of (application, reason), one for each inhibit that holds.
    const QVariant list = BusQuestion::firstValue(BusQuestion::ask(
        m_bus, "org.kde.Solid.PowerManagement.PolicyAgent", "/org/kde/Solid/PowerManagement/PolicyAgent",
        "org.kde.Solid.PowerManagement.PolicyAgent", "ListInhibitions"));
    // A failed call or an unexpected reply type ends here, before the value is read as an array.
    if (!list.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument inhibitions = list.value<QDBusArgument>();
    if (inhibitions.currentType() != QDBusArgument::ArrayType)
        return false;
    inhibitions.beginArray();
    // Being at the end right after entering the array means an empty list, so no entry needs
    // decoding.
    const bool any = !inhibitions.atEnd();
    inhibitions.endArray();
    return any;
}

#include "worldclock/HomeClock.h"

#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "worldclock/CityTable.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {

QString timeOfDay(const QString& hours, const QDateTime& minuteSource)
{
    return hours + u':' + Conversions::Format(minuteSource, u"nn");
}

// The table's way: whole-hour offsets only, so a host that keeps daylight-saving time
// shows every city an hour late.
QString timeFromOffset(int16_t utcOffset_h, const QDateTime& now, int32_t hostBias_min)
{
    double hour = now.time().hour() + utcOffset_h + hostBias_min / 60.0;
    if (hour > 23)
        hour -= 24;
    if (hour < 0)
        hour += 24;
    // A host a fraction of an hour off a whole-hour zone shows the hour that has begun.
    return timeOfDay(Conversions::Format(std::floor(hour), u"00"), now);
}

} // namespace

HomeClockText homeClock(const CityEntry& city, const QDateTime& now, int32_t hostBias_min)
{
    const QByteArray zoneId = cityTimeZoneId(city.name);
    // NOTE: an empty id would give the host's default zone, not an invalid one.
    const QTimeZone zone = zoneId.isEmpty() ? QTimeZone() : QTimeZone(zoneId);
    return homeClock(city, zone, now, hostBias_min);
}

HomeClockText homeClock(const CityEntry& city, const QTimeZone& zone, const QDateTime& now, int32_t hostBias_min)
{
    if (!zone.isValid())
        return { city.name, timeFromOffset(city.utcOffset_h, now, hostBias_min) };
    const QDateTime local = now.toTimeZone(zone);
    return { city.name, timeOfDay(Conversions::Format(local, u"hh"), local) };
}

#pragma once

#include <QString>
#include <cstdint>

class QDateTime;
class QTimeZone;
struct CityEntry;

// The two captions of the home clock: the city's name and its time of day as "hh:nn".
struct HomeClockText {
    QString city;
    QString time;
};

// The city's real local time at the instant now, from its zone in the time-zone
// database. When the database lacks the zone, the time comes from the table's
// standard-time offset: now's hour plus the offset plus the host's standard-time bias
// (UTC = local + bias), kept within a day, with now's own minute.
HomeClockText homeClock(const CityEntry& city, const QDateTime& now, int32_t hostBias_min);

// The same with the zone given; an invalid zone takes the table's offset.
HomeClockText homeClock(const CityEntry& city, const QTimeZone& zone, const QDateTime& now, int32_t hostBias_min);

/*
 * Holds the world clock's cities with their standard offsets and time zones. FillCityTable()
 * copies names and offsets into the globals, while the zone stays here and is looked up by name
 * through cityTimeZoneId().
 */
#include "worldclock/CityTable.h"

#include "runtime/program/Module1.h"

#include <iterator>

namespace {

struct City {
    const char* name;
    // Whole hours only: an offset such as 5:30 cannot be entered.
    int16_t utcOffset_h;
    // The zone that gives the city's real local time, daylight saving included; the
    // standard-time offset above stands in when the host's database lacks it.
    const char* zoneId;
};

constexpr City Cities[] = {
    { "Frankfurt", 1, "Europe/Berlin" },
    { "Abu Dhabi", 4, "Asia/Dubai" },
    { "Athen", 2, "Europe/Athens" },
    { "Buenos Aires", -3, "America/Argentina/Buenos_Aires" },
    { "Chicago", -6, "America/Chicago" },
    { "Helsinki", 2, "Europe/Helsinki" },
    { "Hongkong", 8, "Asia/Hong_Kong" },
    { "Jakarta", 7, "Asia/Jakarta" },
    { "London", 0, "Europe/London" },
    { "Los Angeles", -8, "America/Los_Angeles" },
    { "Madrid", 1, "Europe/Madrid" },
    { "Mexiko City", -6, "America/Mexico_City" },
    { "Moskau", 3, "Europe/Moscow" },
    { "New York", -5, "America/New_York" },
    { "Paris", 1, "Europe/Paris" },
    { "Peking", 8, "Asia/Shanghai" },
    { "Rio de Janeiro", -3, "America/Sao_Paulo" },
    { "San Francisco", -8, "America/Los_Angeles" },
    { "Singapur", 8, "Asia/Singapore" },
    { "Sydney", 10, "Australia/Sydney" },
    { "Tokio", 9, "Asia/Tokyo" },
};

// FillCityTable() writes one entry per city, so both sizes must change together.
static_assert(std::size(Cities) == Module1::CityCount);

} // namespace

void FillCityTable(Module1& globals)
{
    // Selects the first row, Frankfurt; reordering the table changes the initial city.
    globals.CityIndex = 0;
    for (size_t i = 0; i < std::size(Cities); ++i)
        globals.CityTable[i] = { QString::fromLatin1(Cities[i].name), Cities[i].utcOffset_h };
}

QByteArray cityTimeZoneId(const QString& name)
{
    // The name must match exactly, case included: "Peking" gives "Asia/Shanghai", while "peking"
    // gives an empty array.
    for (const City& city : Cities) {
        if (name == QLatin1String(city.name))
            return city.zoneId;
    }
    return {};
}

/*
 * Compares the world clock's city and time text with worked local times. The fixture fills a new
 * Module1 through FillCityTable before each of its tests, and the tests take cities from that
 * table by name. One set of cases lets homeClock find the city's zone, a second passes an empty
 * zone so that the fixed offset and the host's bias decide, and a made-up city takes that same
 * fallback. The last tests check the table itself, its zone ids and its order.
 */
#include "runtime/program/Module1.h"
#include "worldclock/CityTable.h"
#include "worldclock/HomeClock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <stdexcept>
#include <string>

namespace {

// A winter day, when Europe and North America keep standard time and Sydney its
// daylight-saving time; and a summer day, the other way round.
const QDate Winter { 2024, 1, 15 };
const QDate Summer { 2024, 7, 15 };

QDateTime at(QDate date, int hour, int minute, const char* hostZone)
{
    return QDateTime(date, QTime(hour, minute), QTimeZone(hostZone));
}

// hostBias_min is what must be added to the host's local time to reach UTC: -60 for Berlin in
// winter, 300 for New York. 20:15 in New York is thus 01:15 UTC on the next day, and Moskau at +3
// shows 04:15.
struct ClockCase {
    const char* city;
    QDateTime now;
    int32_t hostBias_min;
    const char* expected;
};

class HomeClockTest : public ::testing::Test {
protected:
    void SetUp() override { FillCityTable(globals); }

    // Returns a reference into globals, good as long as the fixture lives. An unknown name throws,
    // so a misspelt case fails the test instead of comparing against some other city.
    const CityEntry& city(const char* name) const
    {
        for (const CityEntry& entry : globals.CityTable) {
            if (entry.name == QLatin1String(name))
                return entry;
        }
        throw std::invalid_argument(name);
    }

    Module1 globals;
};

TEST_F(HomeClockTest, ShowsEachCitysRealLocalTime)
{
    // Several cases cross midnight: 00:30 in Berlin in winter is 23:30 UTC of the day before,
    // which makes 15:30 in Los Angeles.
    const ClockCase cases[] = {
        // Standard time everywhere: the table's offsets hold.
        { "Frankfurt", at(Winter, 23, 10, "Europe/Berlin"), -60, "23:10" },
        { "Los Angeles", at(Winter, 0, 30, "Europe/Berlin"), -60, "15:30" },
        { "London", at(Winter, 12, 0, "Europe/London"), 0, "12:00" },
        { "Tokio", at(Winter, 12, 0, "Europe/London"), 0, "21:00" },
        { "New York", at(Winter, 12, 0, "Europe/London"), 0, "07:00" },
        { "Moskau", at(Winter, 20, 15, "America/New_York"), 300, "04:15" },
        // Sydney keeps daylight-saving time in January: an hour past the table's offset.
        { "Sydney", at(Winter, 23, 30, "Europe/Berlin"), -60, "09:30" },
        // Summer: every zone with daylight saving is an hour ahead of its standard time.
        { "Frankfurt", at(Summer, 14, 5, "Europe/Berlin"), -60, "14:05" },
        { "London", at(Summer, 14, 5, "Europe/Berlin"), -60, "13:05" },
        { "New York", at(Summer, 14, 5, "Europe/Berlin"), -60, "08:05" },
        { "Sydney", at(Summer, 14, 5, "Europe/Berlin"), -60, "22:05" },
        { "Sydney", at(Summer, 23, 30, "Europe/Berlin"), -60, "07:30" },
        { "Tokio", at(Summer, 14, 5, "Europe/Berlin"), -60, "21:05" },
        // Hours and minutes below 10, and midnight.
        { "Tokio", at(Winter, 0, 5, "UTC"), 0, "09:05" },
        { "London", at(Winter, 0, 0, "UTC"), 0, "00:00" },
        { "Frankfurt", at(Winter, 23, 0, "UTC"), 0, "00:00" },
        { "New York", at(Winter, 5, 0, "Europe/London"), 0, "00:00" },
        // The host's own bias does not enter a city with a zone.
        { "Frankfurt", at(Winter, 12, 0, "Europe/Berlin"), 300, "12:00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " at " + c.now.toString(Qt::ISODate).toStdString());
        const HomeClockText text = homeClock(city(c.city), c.now, c.hostBias_min);
        EXPECT_EQ(text.city, QLatin1String(c.city));
        EXPECT_EQ(text.time, QLatin1String(c.expected));
    }
}

TEST_F(HomeClockTest, WithoutAZoneTheTableOffsetAndHostBiasGiveTheTime)
{
    // The time is the host's hour plus bias plus offset: 23:30 less 60 minutes plus 10 hours gives
    // 08:30 for Sydney, an hour short of the daylight-saving time above. For the half-hour host,
    // 14:10 less 330 minutes plus one hour would be 09:40, and the text keeps hour 09 but takes
    // minute 10.
    const ClockCase cases[] = {
        { "Frankfurt", at(Winter, 23, 10, "Europe/Berlin"), -60, "23:10" },
        { "Los Angeles", at(Winter, 0, 30, "Europe/Berlin"), -60, "15:30" },
        { "Sydney", at(Winter, 23, 30, "Europe/Berlin"), -60, "08:30" },
        { "Tokio", at(Winter, 12, 0, "UTC"), 0, "21:00" },
        { "New York", at(Winter, 12, 0, "UTC"), 0, "07:00" },
        { "Moskau", at(Winter, 20, 15, "America/New_York"), 300, "04:15" },
        { "London", at(Winter, 0, 7, "UTC"), 0, "00:07" },
        { "Frankfurt", at(Winter, 9, 5, "UTC"), -60, "09:05" },
        // The host's daylight-saving hour is not taken out.
        { "London", at(Summer, 14, 5, "Europe/Berlin"), -60, "13:05" },
        { "Tokio", at(Summer, 14, 5, "Europe/Berlin"), -60, "22:05" },
        // A half-hour host shows the hour begun, with the host's minute.
        { "Frankfurt", at(Winter, 14, 10, "Asia/Kolkata"), -330, "09:10" },
        { "London", at(Winter, 0, 10, "Asia/Kolkata"), -330, "18:10" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " at " + c.now.toString(Qt::ISODate).toStdString());
        // The default-constructed QTimeZone is invalid, which shuts out the zone even for cities
        // that have one.
        const HomeClockText text = homeClock(city(c.city), QTimeZone(), c.now, c.hostBias_min);
        EXPECT_EQ(text.city, QLatin1String(c.city));
        EXPECT_EQ(text.time, QLatin1String(c.expected));
    }
}

TEST_F(HomeClockTest, ACityUnknownToTheZoneTableUsesItsOffset)
{
    EXPECT_TRUE(cityTimeZoneId("Atlantis").isEmpty());
    const HomeClockText text = homeClock(CityEntry { "Atlantis", 2 }, at(Summer, 14, 5, "Europe/Berlin"), -60);
    EXPECT_EQ(text.city, "Atlantis");
    EXPECT_EQ(text.time, "15:05");
}

TEST_F(HomeClockTest, EveryCityHasAZoneTheDatabaseKnows)
{
    // A name without a zone id would quietly fall back to its fixed offset and lose daylight
    // saving.
    for (const CityEntry& entry : globals.CityTable) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(QTimeZone::isTimeZoneIdAvailable(cityTimeZoneId(entry.name)));
    }
}

TEST(FillCityTable, WritesTheTwentyOneCitiesInOrder)
{
    Module1 globals;
    // Starts away from 0 so that the check below proves the reset.
    globals.CityIndex = 7;
    FillCityTable(globals);
    EXPECT_EQ(globals.CityIndex, 0);
    const CityEntry expected[] = {
        { "Frankfurt", 1 }, { "Abu Dhabi", 4 }, { "Athen", 2 }, { "Buenos Aires", -3 }, { "Chicago", -6 },
        { "Helsinki", 2 }, { "Hongkong", 8 }, { "Jakarta", 7 }, { "London", 0 }, { "Los Angeles", -8 },
        { "Madrid", 1 }, { "Mexiko City", -6 }, { "Moskau", 3 }, { "New York", -5 }, { "Paris", 1 },
        { "Peking", 8 }, { "Rio de Janeiro", -3 }, { "San Francisco", -8 }, { "Singapur", 8 }, { "Sydney", 10 },
        { "Tokio", 9 },
    };
    // Must stop the test on a mismatch, since the loop indexes both arrays by the table's size.
    ASSERT_EQ(std::size(expected), globals.CityTable.size());
    for (size_t i = 0; i < globals.CityTable.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(globals.CityTable[i].name, expected[i].name);
        EXPECT_EQ(globals.CityTable[i].utcOffset_h, expected[i].utcOffset_h);
    }
}

} // namespace

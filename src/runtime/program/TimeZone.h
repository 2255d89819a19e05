#pragma once

#include <cstdint>

// The host's time zone.
class TimeZone {
public:
    virtual ~TimeZone() = default;

    // The standard-time offset, UTC = local + bias.
    virtual int32_t timeZoneBias_min() const = 0;
};

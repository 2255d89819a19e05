#pragma once

#include "runtime/program/TimeZone.h"

// A time zone a test sets; its queries are counted.
class FakeTimeZone : public TimeZone {
public:
    int32_t bias_min { -60 };
    mutable int timeZoneQueries { 0 };

    int32_t timeZoneBias_min() const override
    {
        ++timeZoneQueries;
        return bias_min;
    }
};

#pragma once

#include "runtime/program/TimeZone.h"

// The system's time zone, as Qt reads it.
class LinuxTimeZone : public TimeZone {
public:
    int32_t timeZoneBias_min() const override;
};

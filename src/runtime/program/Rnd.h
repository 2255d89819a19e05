#pragma once

#include <cstdint>

// The runtime's pseudo-random numbers. Nothing seeds it from the clock, so every start
// of the program gives the same sequence.
class Rnd {
public:
    // A uniform number in [0, 1).
    float next();

private:
    uint32_t m_state { 0x50000 };
};

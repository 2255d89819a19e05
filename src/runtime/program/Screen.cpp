#include "runtime/program/Screen.h"

#include <cmath>
#include <limits>

int Screen::pixels(float twips) const
{
    // Geometry stays drawable even for positions a program could never reach on a real
    // screen; those are clamped instead of raising an overflow.
    const double px = std::nearbyint(double(twips) / m_twipsPerPixel);
    constexpr double limit = 1 << 24;
    if (!(px > -limit))
        return int(-limit);
    if (!(px < limit))
        return int(limit);
    return int(px);
}

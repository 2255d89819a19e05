#include "runtime/program/Rnd.h"

float Rnd::next()
{
    m_state = (m_state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // The state has 24 bits, so the quotient is exact in a float and stays below 1.
    return static_cast<float>(m_state) / 16777216.0f;
}

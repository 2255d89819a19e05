/*
 * Advances a 64-bit state by a fixed step and scrambles a copy of it; each of the other draws
 * consumes exactly one such step.
 */
#include "Rng.h"

Rng::Rng(std::uint64_t seed) : state_(seed) {}

// splitmix64: tiny, well mixed and fully specified.
std::uint64_t Rng::next()
{
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::unit()
{
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double low, double high)
{
    return low + (high - low) * unit();
}

int Rng::below(int count)
{
    return int(next() % std::uint64_t(count));
}

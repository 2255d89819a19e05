#pragma once
#include <cstdint>

// Seeded random numbers that give the same sequence on every machine and
// library version (the standard distributions do not promise that), so the
// generated pictures are byte-identical on every run.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [low, high).
    double range(double low, double high);
    // Uniform integer in [0, count).
    int below(int count);

private:
    std::uint64_t state_ = 0;
};

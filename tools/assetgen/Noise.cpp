/*
 * Hashes grid points to fixed pseudo-random values, blends the eight corners around a sample
 * point, and stacks that blend at doubling frequency. No state but the seed is kept, so a point
 * gives the same value in whatever order it is sampled.
 */
#include "Noise.h"

#include <cmath>
#include <cstdint>

Noise::Noise(unsigned seed) : seed_(seed) {}

double Noise::lattice(int x, int y, int z) const
{
    std::uint32_t h = seed_ * 0x27d4eb2du;
    h ^= std::uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xc2b2ae35u;
    h = (h << 11) | (h >> 21);
    h ^= std::uint32_t(z) * 0x165667b1u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return double(h) / 4294967295.0;
}

namespace {
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }
double mix(double a, double b, double t) { return a + (b - a) * t; }
}

double Noise::at(double x, double y, double z) const
{
    // floor, not a plain cast: -0.3 belongs to cell -1 with fraction 0.7, while truncation would
    // give cell 0 and a negative fraction.
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const double tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    double plane[2];
    for (int dz = 0; dz < 2; ++dz) {
        const double a = mix(lattice(ix, iy, iz + dz), lattice(ix + 1, iy, iz + dz), tx);
        const double b = mix(lattice(ix, iy + 1, iz + dz), lattice(ix + 1, iy + 1, iz + dz), tx);
        plane[dz] = mix(a, b, ty);
    }
    return mix(plane[0], plane[1], tz);
}

double Noise::fractal(double x, double y, double z, int octaves) const
{
    double sum = 0.0, weight = 1.0, total = 0.0, scale = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * at(x * scale + i * 17.3, y * scale, z * scale);
        total += weight;
        weight *= 0.5;
        scale *= 2.0;
    }
    // Dividing by the summed weights keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    // At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

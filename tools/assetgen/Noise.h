#pragma once

// Smooth 3-D value noise. Sampling it on a sphere gives cloud and terrain
// patterns that wrap around the globe without a seam, so the earth video loops.
class Noise {
public:
    explicit Noise(unsigned seed);

    // Value in [0, 1], continuous in x, y, z.
    double at(double x, double y, double z) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; in [0, 1].
    double fractal(double x, double y, double z, int octaves) const;

private:
    double lattice(int x, int y, int z) const;
    unsigned seed_ = 0;
};

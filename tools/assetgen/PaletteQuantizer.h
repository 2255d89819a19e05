#pragma once
#include <QImage>
#include <QRgb>
#include <vector>

// Reduces a picture to at most 256 colours for GIF: median cut over the
// colour histogram, refined by a few k-means passes. Colours that cover a
// large area (black surroundings, flat grounds) are kept exactly.
// Works only on sorted data and integer counts, so the result is the same on
// every run.
class PaletteQuantizer {
public:
    struct Result {
        std::vector<QRgb> palette;            // at most 256 entries
        std::vector<unsigned char> indices;   // one per pixel, row by row
    };

    static Result quantize(const QImage& image, int max_colours = 256);
};

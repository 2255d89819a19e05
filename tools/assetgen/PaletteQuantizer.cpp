/*
 * Counts the picture's distinct colours, picks a palette, and maps each pixel to its closest
 * palette entry. A picture with few enough colours skips the reduction. Otherwise dominant colours
 * are set aside first, the remaining entries are split into boxes by measure(), and the box means
 * seed the k-means passes. Boxes are index ranges into one shared entry list, so a split reorders
 * entries inside its own range and leaves the other boxes valid.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

struct Entry {
    QRgb colour;
    std::int64_t count;
};

struct Box {
    std::size_t begin, end;   // range in the entry list
    double error;             // weighted squared spread; the box with most is split next
    int channel;              // channel with the widest spread
};

int channel_of(QRgb c, int channel)
{
    return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// Computes the spread from running sums in one pass. The range must hold at least one entry, as
// the total count is a divisor.
Box measure(const std::vector<Entry>& entries, std::size_t begin, std::size_t end)
{
    std::array<double, 3> sum{}, sum_sq{};
    double n = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double w = double(entries[i].count);
        for (int c = 0; c < 3; ++c) {
            const double v = channel_of(entries[i].colour, c);
            sum[c] += w * v;
            sum_sq[c] += w * v * v;
        }
        n += w;
    }
    Box box{begin, end, 0.0, 0};
    double widest = -1.0;
    for (int c = 0; c < 3; ++c) {
        // Green counts most for the eye, blue least.
        static constexpr double kWeight[3] = {1.0, 1.2, 0.8};
        // Sum of squares minus squared sum over count: two pixels with values 0 and 10 give 100 -
        // 100 / 2 = 50, the same as 25 + 25 around their mean 5.
        const double spread = (sum_sq[c] - sum[c] * sum[c] / n) * kWeight[c];
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.channel = c;
        }
    }
    if (end - begin < 2)
        box.error = 0.0;
    return box;
}

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int nearest(const std::vector<QRgb>& palette, QRgb colour)
{
    // Starts from entry 0, so the palette must not be empty. Ties keep the lower index, and an
    // exact match ends the search.
    int best = 0, best_distance = distance(palette[0], colour);
    for (int i = 1; i < int(palette.size()) && best_distance > 0; ++i) {
        const int d = distance(palette[i], colour);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

PaletteQuantizer::Result PaletteQuantizer::quantize(const QImage& source, int max_colours)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();

    std::unordered_map<QRgb, std::int64_t> histogram;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        entries.push_back({colour, count});
    // The hash map's iteration order is unspecified, and this sort removes it from the result.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });

    std::vector<QRgb> palette;
    if (int(entries.size()) <= max_colours) {
        for (const Entry& e : entries)
            palette.push_back(e.colour);
    } else {
        // Large flat areas keep their exact colour.
        const std::int64_t area = std::int64_t(w) * h;
        std::vector<Entry> rest;
        for (const Entry& e : entries) {
            // Two percent of the area qualifies: for 295 x 150 = 44250 pixels, 885 or more. At
            // most an eighth of the palette, 32 of 256, is reserved, which also leaves rest
            // non-empty.
            if (e.count * 50 >= area && int(palette.size()) < max_colours / 8)
                palette.push_back(e.colour);
            else
                rest.push_back(e);
        }
        std::vector<Box> boxes{measure(rest, 0, rest.size())};
        while (int(boxes.size() + palette.size()) < max_colours) {
            auto worst = std::max_element(boxes.begin(), boxes.end(),
                                          [](const Box& a, const Box& b) { return a.error < b.error; });
            if (worst->error <= 0.0)
                break;
            // Copied because *worst is overwritten with the lower half before box.end is needed
            // for the upper one.
            const Box box = *worst;
            const int ch = box.channel;
            // Comparing the full colour on equal channel values makes the order total, so the cut
            // does not depend on the sort implementation.
            std::sort(rest.begin() + box.begin, rest.begin() + box.end, [ch](const Entry& a, const Entry& b) {
                const int va = channel_of(a.colour, ch), vb = channel_of(b.colour, ch);
                return va != vb ? va < vb : a.colour < b.colour;
            });
            std::int64_t total = 0, half = 0;
            for (std::size_t i = box.begin; i < box.end; ++i)
                total += rest[i].count;
            // The cut falls at the weighted median: counts 5, 1, 1, 1 total 8, and 5 * 2 >= 8 cuts
            // after the first. It stays between begin + 1 and end - 1, so neither half is empty.
            std::size_t cut = box.begin + 1;
            for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
                half += rest[i].count;
                cut = i + 1;
                if (half * 2 >= total)
                    break;
            }
            *worst = measure(rest, box.begin, cut);
            boxes.push_back(measure(rest, cut, box.end));
        }
        const std::size_t fixed = palette.size();
        for (const Box& box : boxes) {
            std::array<double, 3> sum{};
            double n = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                const double wgt = double(rest[i].count);
                for (int c = 0; c < 3; ++c)
                    sum[c] += wgt * channel_of(rest[i].colour, c);
                n += wgt;
            }
            palette.push_back(qRgb(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)));
        }
        // k-means passes move each free entry to the mean of the colours it serves.
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<std::array<double, 4>> acc(palette.size(), {0, 0, 0, 0});
            for (const Entry& e : rest) {
                // Fixed entries compete here too and draw their nearby colours away from the free
                // ones.
                auto& a = acc[nearest(palette, e.colour)];
                a[0] += double(e.count) * qRed(e.colour);
                a[1] += double(e.count) * qGreen(e.colour);
                a[2] += double(e.count) * qBlue(e.colour);
                a[3] += double(e.count);
            }
            // Starts past the fixed entries so they stay exact; a free entry that attracted
            // nothing keeps its colour instead of dividing by zero.
            for (std::size_t i = fixed; i < palette.size(); ++i)
                if (acc[i][3] > 0)
                    palette[i] = qRgb(int(acc[i][0] / acc[i][3] + 0.5), int(acc[i][1] / acc[i][3] + 0.5),
                                      int(acc[i][2] / acc[i][3] + 0.5));
        }
    }

    // One palette search per distinct colour rather than per pixel. An index must fit in a byte,
    // so max_colours may not exceed 256.
    std::unordered_map<QRgb, unsigned char> lookup;
    for (const Entry& e : entries)
        lookup[e.colour] = static_cast<unsigned char>(nearest(palette, e.colour));
    Result result{palette, {}};
    result.indices.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            result.indices[std::size_t(y) * w + x] = lookup[line[x] | 0xff000000u];
    }
    return result;
}

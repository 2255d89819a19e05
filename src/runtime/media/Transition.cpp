#include "runtime/media/Transition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t OpaqueBlack = 0xff000000u;
// Weights are fixed point: 0 shows only 'from', FullWeight only 'to'.
constexpr int FullWeight = 256;

// Soft edges, as a fraction of the distance each sweep travels.
constexpr float IrisSoftness = 0.1f;
constexpr float BlindsSoftness = 0.3f;
constexpr float WipeSoftness = 0.15f;
constexpr float DissolveSoftness = 0.25f;
constexpr int BlindCount = 12;
constexpr int DissolveTile_px = 4;

// Both pixels are premultiplied and opaque, so mixing channel by channel is exact;
// two channels are mixed at once in the 16-bit lanes of one word.
inline uint32_t mix(uint32_t from, uint32_t to, int weight)
{
    const uint32_t fromWeight = FullWeight - weight;
    const uint32_t toWeight = weight;
    const uint32_t redBlue = (((from & 0xff00ff) * fromWeight + (to & 0xff00ff) * toWeight) >> 8) & 0xff00ff;
    const uint32_t alphaGreen = ((from >> 8 & 0xff00ff) * fromWeight + (to >> 8 & 0xff00ff) * toWeight) & 0xff00ff00;
    return redBlue | alphaGreen;
}

inline int weightOf(float fraction)
{
    return static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * FullWeight + 0.5f);
}

// A picture centred in the box and cut at its edges. Pixels are taken over black, so the
// result is opaque in either target format.
class Placement {
public:
    Placement(const QImage& picture, QSize box)
        : m_picture(picture)
        , m_width(picture.width())
        , m_height(picture.height())
        , m_left((box.width() - m_width) / 2)
        , m_top((box.height() - m_height) / 2)
    {
    }

    // The picture's line at box line y, or nullptr where the picture does not reach.
    const uint32_t* line(int y) const
    {
        const int row = y - m_top;
        if (row < 0 || row >= m_height)
            return nullptr;
        return reinterpret_cast<const uint32_t*>(m_picture.constScanLine(row));
    }

    uint32_t pixel(const uint32_t* line, int x) const
    {
        const int column = x - m_left;
        if (!line || column < 0 || column >= m_width)
            return OpaqueBlack;
        return line[column] | OpaqueBlack;
    }

private:
    const QImage& m_picture;
    // Kept here: QImage's accessors are calls, too slow for every pixel.
    int m_width;
    int m_height;
    int m_left;
    int m_top;
};

// A soft edge that travels over positions 0 to 1: a position turns from 'from' to 'to' as
// the edge passes it. The edge starts just before 0 and ends just after 1, so progress 0
// and 1 show exactly one picture.
class Sweep {
public:
    Sweep(float progress, float softness)
        : m_front(progress * (1.0f + softness))
        , m_inverseSoftness(1.0f / softness)
        , m_passedSquared(m_front > softness ? (m_front - softness) * (m_front - softness) : -1.0f)
        , m_aheadSquared(m_front * m_front)
    {
    }

    int weight(float position) const { return weightOf((m_front - position) * m_inverseSoftness); }

    // The weight at the square root of 'positionSquared'; the root is taken only inside the
    // soft edge, as it is the slow part of a distance.
    int weightSquared(float positionSquared) const
    {
        if (positionSquared <= m_passedSquared)
            return FullWeight;
        if (positionSquared >= m_aheadSquared)
            return 0;
        return weight(std::sqrt(positionSquared));
    }

private:
    float m_front;
    float m_inverseSoftness;
    float m_passedSquared;
    float m_aheadSquared;
};

// A fixed scramble of a tile position, so the dissolve is the same on every run.
inline uint32_t tileHash(uint32_t column, uint32_t row)
{
    uint32_t h = column * 0x9e3779b1u ^ row * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Most pixels of a sweep have weight 0 or FullWeight: they take one picture's pixel and skip
// the mixing.
template <typename WeightAt>
void compose(const QImage& from, const QImage& to, QImage& target, WeightAt weightAt)
{
    const Placement fromPlaced(from, target.size());
    const Placement toPlaced(to, target.size());
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        const uint32_t* fromLine = fromPlaced.line(y);
        const uint32_t* toLine = toPlaced.line(y);
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int weight = weightAt(x, y);
            if (weight == 0)
                out[x] = fromPlaced.pixel(fromLine, x);
            else if (weight == FullWeight)
                out[x] = toPlaced.pixel(toLine, x);
            else
                out[x] = mix(fromPlaced.pixel(fromLine, x), toPlaced.pixel(toLine, x), weight);
        }
    }
}

// An iris opening from the centre of the box.
void iris(const QImage& from, const QImage& to, float progress, QImage& target)
{
    const Sweep sweep(progress, IrisSoftness);
    const float centreX = target.width() / 2.0f;
    const float centreY = target.height() / 2.0f;
    const float inverseReachSquared = 1.0f / std::max(centreX * centreX + centreY * centreY, 1.0f);
    compose(from, to, target, [&](int x, int y) {
        const float dx = x + 0.5f - centreX;
        const float dy = y + 0.5f - centreY;
        return sweep.weightSquared((dx * dx + dy * dy) * inverseReachSquared);
    });
}

// Horizontal blinds: each slat fills from its top down.
void blinds(const QImage& from, const QImage& to, float progress, QImage& target)
{
    const Sweep sweep(progress, BlindsSoftness);
    const int slat_px = std::max(1, (target.height() + BlindCount - 1) / BlindCount);
    const float inverseSlat = 1.0f / slat_px;
    compose(from, to, target, [&](int, int y) { return sweep.weight((y % slat_px + 0.5f) * inverseSlat); });
}

// A wipe from the top-left corner to the bottom-right one.
void diagonalWipe(const QImage& from, const QImage& to, float progress, QImage& target)
{
    const Sweep sweep(progress, WipeSoftness);
    const float inverseLength = 1.0f / std::max(target.width() + target.height() - 2, 1);
    compose(from, to, target, [&](int x, int y) { return sweep.weight((x + y) * inverseLength); });
}

// Small tiles change over one by one in a scattered order.
void dissolve(const QImage& from, const QImage& to, float progress, QImage& target)
{
    const Sweep sweep(progress, DissolveSoftness);
    constexpr float inverseHashRange = 1.0f / 4294967296.0f;
    compose(from, to, target, [&](int x, int y) {
        return sweep.weight(tileHash(x / DissolveTile_px, y / DissolveTile_px) * inverseHashRange);
    });
}

void crossfade(const QImage& from, const QImage& to, float progress, QImage& target)
{
    const int weight = weightOf(progress);
    compose(from, to, target, [weight](int, int) { return weight; });
}

// The picture in a format whose pixels can be mixed as they are; a shared copy when it is.
QImage mixable(const QImage& picture)
{
    const QImage::Format format = picture.format();
    if (picture.isNull() || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage Transition::covering(const QImage& picture, QSize box)
{
    const QImage pixels = mixable(picture);
    if (pixels.isNull() || box.isEmpty())
        return pixels;
    const double scale = std::max(double(box.width()) / pixels.width(), double(box.height()) / pixels.height());
    if (scale <= 1.0)
        return pixels;
    // Rounded, but never a pixel short of the box: the side that decides the scale meets
    // the box exactly, the other overhangs evenly.
    const QSize scaled(std::max(box.width(), static_cast<int>(std::lround(pixels.width() * scale))),
        std::max(box.height(), static_cast<int>(std::lround(pixels.height() * scale))));
    return mixable(pixels.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void Transition::render(int effectNumber, const QImage& from, const QImage& to, double progress, QImage& target)
{
    if (target.isNull())
        return;
    // Any other format would be written past its lines' ends.
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied)
        target = target.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage fromPixels = covering(from, target.size());
    const QImage toPixels = covering(to, target.size());
    // NOTE: written so that NaN counts as 0.
    const float clamped = progress >= 1.0 ? 1.0f : progress > 0.0 ? static_cast<float>(progress) : 0.0f;
    switch (effectNumber) {
    case 24:
        iris(fromPixels, toPixels, clamped, target);
        break;
    case 64:
        blinds(fromPixels, toPixels, clamped, target);
        break;
    case 39:
        diagonalWipe(fromPixels, toPixels, clamped, target);
        break;
    case 68:
        dissolve(fromPixels, toPixels, clamped, target);
        break;
    default:
        crossfade(fromPixels, toPixels, clamped, target);
        break;
    }
}

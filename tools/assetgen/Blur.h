#pragma once
#include <QImage>

// Soft glow for neon tubes, lit windows and stars: three box blurs in a row
// come close to a Gaussian and stay exact integer arithmetic.
class Blur {
public:
    // Returns a blurred copy (premultiplied ARGB) of `image`.
    static QImage gaussianLike(const QImage& image, int radius_px);
};

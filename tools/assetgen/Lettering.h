#pragma once
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <vector>

// The "CHRONIVEX" lettering of the logo frames (295 x 150): one outline
// shared by the gathering stars, the neon tubes and the logo picture, so the
// last star frame turns into the neon logo in the same place.
class Lettering {
public:
    static constexpr int kFrameWidth = 295;
    static constexpr int kFrameHeight = 150;
    // Width of the band around the outline that counts as "on the lettering".
    static constexpr double kMaskWidth_px = 7.0;

    // Glyph outlines placed in the logo frame.
    static QPainterPath outline();
    // Frame-sized 8-bit mask: 255 on the band around the outline, 0 elsewhere.
    static QImage mask();
    // `count` points spread evenly along the outline, in a fixed order.
    static std::vector<QPointF> pointsAlong(int count);
};

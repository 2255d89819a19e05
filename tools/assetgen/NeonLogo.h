#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <cstdint>

// Glowing neon tubes bent along an outline: a wide soft glow, a tighter
// bright glow and a nearly white core.
class NeonLogo {
public:
    // Draws `outline` as neon over `image`. `brightness` scales the whole
    // sign; with `flicker_seed` non-zero some letters burn weaker, as a
    // flickering tube does.
    static void paint(QImage& image, const QPainterPath& outline, QColor tube, double brightness,
                      std::uint64_t flicker_seed = 0, double tube_width_px = 2.0);

    // The logo frame "CHRONIVEX" (LOGOSaum1/2) over `ground`.
    static QImage logoFrame(const QImage& ground, bool dimmed);
};

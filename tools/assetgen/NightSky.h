#pragma once
#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>

// A night sky: a vertical colour gradient, a faint milky-way haze and seeded
// stars, most faint, a few bright with a halo and light spikes.
class NightSky {
public:
    struct Look {
        QColor top{3, 3, 22};
        QColor middle{16, 14, 58};
        QColor bottom{52, 26, 86};
        double middle_at = 0.55;         // where `middle` sits, as a share of the height
        double stars_per_kilopixel = 2.2;
        double milky_way = 1.0;          // strength of the haze band, 0 for none
    };

    // Gradient and haze only, without stars.
    static QImage paintGround(QSize size, const Look& look);
    // Adds the stars for `seed` on top of `image`.
    static void paintStars(QImage& image, const Look& look, std::uint64_t seed);
    static QImage paint(QSize size, const Look& look, std::uint64_t seed);

    // Draws one star with halo; used for the gathering stars of the logo too.
    static void paintStar(QImage& image, double x, double y, double brightness, QColor tint);
};

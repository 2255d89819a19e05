#include "StarFrames.h"

#include "Lettering.h"
#include "NightSky.h"
#include "Rng.h"

#include <QColor>
#include <cmath>

StarFrames::StarFrames(const QImage& ground) : ground_(ground)
{
    Rng rng(5150);
    for (const QPointF& target : Lettering::pointsAlong(kStarCount)) {
        Star s;
        s.start = QPointF(rng.range(4, Lettering::kFrameWidth - 4), rng.range(4, Lettering::kFrameHeight - 10));
        s.target = target;
        s.swirl = rng.range(-40, 40);
        s.brightness = rng.range(0.45, 0.8);
        s.phase = rng.range(0, 6.283);
        stars_.push_back(s);
    }
}

QImage StarFrames::frame(int index) const
{
    const double t = double(index) / (kFrameCount - 1);
    // Slow start, steady arrival: the lettering becomes readable in the last third.
    const double travel = t * t * (3.0 - 2.0 * t);
    QImage image = ground_.copy();
    for (const Star& s : stars_) {
        const QPointF line = s.target - s.start;
        const double len = std::max(1.0, std::hypot(line.x(), line.y()));
        const QPointF side(-line.y() / len, line.x() / len);
        const QPointF at = s.start + line * travel + side * (s.swirl * std::sin(M_PI * travel));
        const double twinkle = 0.15 * std::sin(s.phase + index * 1.7) * (1.0 - t);
        const double brightness = std::min(1.0, s.brightness + 0.25 * travel + twinkle);
        NightSky::paintStar(image, at.x(), at.y(), brightness * 0.8, QColor(225, 235, 255));
    }
    return image;
}

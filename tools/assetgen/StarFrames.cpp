#include "StarFrames.h"

#include "Lettering.h"
#include "NightSky.h"
#include "Rng.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {
// Share of its waiting time that one star spends on its way. The stars
// arrive one group per frame, so more of them sit on the lettering in every
// frame, and none has moved in the first frame.
constexpr double kFlight = 0.3;
}  // namespace

StarFrames::StarFrames(const QImage& ground) : ground_(ground)
{
    Rng rng(5150);
    int order = 0;
    for (const QPointF& target : Lettering::pointsAlong(kStarCount)) {
        Star s;
        s.start = QPointF(rng.range(4, Lettering::kFrameWidth - 4), rng.range(4, Lettering::kFrameHeight - 10));
        s.target = target;
        s.swirl = rng.range(-40, 40);
        // Neighbouring points arrive in different frames, so the letters fill in evenly.
        s.arrives_at = double((order++ * 7) % (kFrameCount - 1) + 1) / (kFrameCount - 1);
        s.brightness = rng.range(0.45, 0.8);
        stars_.push_back(s);
    }
}

QImage StarFrames::frame(int index) const
{
    const double t = double(index) / (kFrameCount - 1);
    QImage image = ground_.copy();
    for (const Star& s : stars_) {
        const double u = std::clamp((t - s.arrives_at * (1.0 - kFlight)) / (s.arrives_at * kFlight), 0.0, 1.0);
        const double travel = u * u * (3.0 - 2.0 * u);
        const QPointF line = s.target - s.start;
        const double len = std::max(1.0, std::hypot(line.x(), line.y()));
        const QPointF side(-line.y() / len, line.x() / len);
        const QPointF at = s.start + line * travel + side * (s.swirl * std::sin(M_PI * travel));
        // Stars fade a little on their way; once in place they burn brighter
        // frame by frame, so the lettering glows up towards the neon logo.
        const double settled = std::max(0.0, t - s.arrives_at);
        const double brightness = (s.brightness + 0.25 * travel + 0.5 * settled) * (1.0 - 0.35 * std::sin(M_PI * travel));
        NightSky::paintStar(image, at.x(), at.y(), std::min(1.0, brightness * 0.75), QColor(225, 235, 255));
    }
    return image;
}

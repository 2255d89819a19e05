/*
 * Paints a night sky in two layers: a vertical colour gradient with a cloudy diagonal band, then
 * stars added on top as light. Both layers measure their distance from the band with
 * bandDistance(), so the stars gather where the glow lies. The seed steers only the stars; the
 * haze uses a fixed one.
 */
#include "NightSky.h"

#include "Noise.h"
#include "Rng.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

QColor blend(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Distance of a point (in units of the image diagonal) from the milky-way
// band, a diagonal from the upper left towards the lower right.
double bandDistance(double u, double v)
{
    const double nx = 0.42, ny = 0.91;   // unit normal of the band line
    // The band passes through (0.1, 0.05) and falls about 0.46 for one unit across. The sine bends
    // it by up to 0.02 diagonals to either side.
    return std::abs((u - 0.1) * nx - (v - 0.05) * ny + 0.02 * std::sin(u * 7.0));
}

}  // namespace

QImage NightSky::paintGround(QSize size, const Look& look)
{
    QImage image(size, QImage::Format_RGB32);
    const Noise haze(7);
    const double diag = std::hypot(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        const double t = double(y) / std::max(1, size.height() - 1);
        // With middle_at at 0.5, a row a quarter of the way down is half top and half middle
        // colour. Keep middle_at below 1, because the lower part divides by what remains.
        const QColor base = t < look.middle_at ? blend(look.top, look.middle, t / look.middle_at)
                                               : blend(look.middle, look.bottom, (t - look.middle_at) / (1.0 - look.middle_at));
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double r = base.redF(), g = base.greenF(), b = base.blueF();
            if (look.milky_way > 0) {
                const double d = bandDistance(x / diag, y / diag);
                const double cloud = haze.fractal(x / 60.0, y / 60.0, 0.5, 4);
                // The glow drops to about a third at 0.077 diagonals from the band, some 50 px in
                // a 457 by 470 picture. The clamp tears gaps into it where the noise is below
                // about 0.28.
                const double glow = look.milky_way * std::exp(-d * d / 0.006) * std::clamp(cloud * 1.6 - 0.45, 0.0, 1.0);
                r += glow * 0.055;
                g += glow * 0.050;
                b += glow * 0.080;
            }
            line[x] = qRgb(int(std::min(1.0, r) * 255 + 0.5), int(std::min(1.0, g) * 255 + 0.5), int(std::min(1.0, b) * 255 + 0.5));
        }
    }
    return image;
}

void NightSky::paintStar(QImage& image, double x, double y, double brightness, QColor tint)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // Brightness sets size as well as strength: the radius runs from 0.9 px at 0 to 4.1 px at 1.
    const double halo = 0.9 + 3.2 * brightness;
    QRadialGradient g(QPointF(x, y), halo);
    QColor core = tint;
    core.setAlphaF(float(std::min(1.0, 0.35 + brightness)));
    QColor mid = tint;
    mid.setAlphaF(float(0.35 * brightness));
    QColor out = tint;
    out.setAlphaF(0.0f);
    g.setColorAt(0.0, core);
    g.setColorAt(0.25, mid);
    g.setColorAt(1.0, out);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), halo, halo);
    if (brightness > 0.8) {
        // Light spikes of the brightest stars.
        const double len = 3.0 + 6.0 * (brightness - 0.8) / 0.2;
        for (int axis = 0; axis < 2; ++axis) {
            QLinearGradient s(axis ? QPointF(x, y - len) : QPointF(x - len, y), axis ? QPointF(x, y + len) : QPointF(x + len, y));
            QColor spike = tint;
            spike.setAlphaF(0.0f);
            s.setColorAt(0.0, spike);
            spike.setAlphaF(0.55f);
            s.setColorAt(0.5, spike);
            spike.setAlphaF(0.0f);
            s.setColorAt(1.0, spike);
            p.setBrush(s);
            if (axis)
                p.drawRect(QRectF(x - 0.5, y - len, 1.0, 2 * len));
            else
                p.drawRect(QRectF(x - len, y - 0.5, 2 * len, 1.0));
        }
    }
}

void NightSky::paintStars(QImage& image, const Look& look, std::uint64_t seed)
{
    // The stars depend on the order and number of draws. One more or one fewer draw in the loop
    // shifts the stars that follow, so even a small change here gives a different sky.
    Rng rng(seed);
    const double w = image.width(), h = image.height(), diag = std::hypot(w, h);
    // Number of candidates, not of stars: 457 by 470 at 3 per thousand pixels gives 644, and some
    // are dropped below.
    const int count = int(w * h * look.stars_per_kilopixel / 1000.0);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h);
        const double pick = rng.unit(), warmth = rng.unit();
        // Stars crowd into the milky way and thin out towards the horizon haze.
        const double d = bandDistance(x / diag, y / diag);
        const double in_band = look.milky_way * std::exp(-d * d / 0.004);
        // Far from the band 65 percent of the candidates pass the first test and half of those are
        // dropped, about a third in all. On the band with milky_way at 1 none are. The second draw
        // happens only if the first test holds.
        if (pick > 0.35 + 0.65 * in_band && rng.unit() < 0.5)
            continue;
        // The fourth power makes faint stars common: a draw of 0.5 gives 0.06, and only draws
        // above about 0.95 reach the 0.8 that brings spikes.
        double brightness = std::pow(rng.unit(), 4.0);
        // Dims the lower 40 percent of the picture, down to 0.4 at the bottom edge; at 80 percent
        // of the height the factor is 0.7.
        brightness *= 1.0 - 0.6 * std::clamp((y / h - 0.6) / 0.4, 0.0, 1.0);
        const QColor tint = warmth < 0.2 ? QColor(255, 214, 170) : warmth < 0.45 ? QColor(180, 205, 255) : QColor(235, 240, 255);
        paintStar(image, x, y, brightness, tint);
    }
}

QImage NightSky::paint(QSize size, const Look& look, std::uint64_t seed)
{
    QImage image = paintGround(size, look);
    paintStars(image, look, seed);
    return image;
}

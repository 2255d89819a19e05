/*
 * Ray-casts a sphere onto a picture, pixel by pixel. renderOver() maps sample points to positions
 * on the unit sphere, has shade() colour those that hit it, and blends their average with the
 * ground and a thin haze outside. render() is the same on a black ground. Light is fixed in view
 * space while land and clouds are looked up in earth space, so turning the globe moves the ground
 * through day and night.
 */
#include "Globe.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTilt_rad = 0.38;        // axis leaning towards the viewer
constexpr int kSupersample = 3;           // per axis, for smooth edges

// Moves the colour towards (r, g, b) by the share t, which callers keep within 0 to 1.
void mix(double rgb[3], double r, double g, double b, double t)
{
    rgb[0] += (r - rgb[0]) * t;
    rgb[1] += (g - rgb[1]) * t;
    rgb[2] += (b - rgb[2]) * t;
}

}  // namespace

Globe::Globe() = default;

// Expects (nx, ny, nz) to be a unit vector facing the viewer. The result may exceed 255 through
// the glint; renderOver() clamps after averaging.
void Globe::shade(double nx, double ny, double nz, double rotation_deg, double rgb[3]) const
{
    // View space (x right, y up, z to the viewer) to earth space.
    const double c = std::cos(kTilt_rad), s = std::sin(kTilt_rad);
    // Tilts the view about the x axis. The centre of the disc (0, 0, 1) gets ey = sin(0.38) =
    // 0.37, which is about 22 degrees north.
    const double ex = nx, ey = ny * c + nz * s, ez = -ny * s + nz * c;
    const double lat = std::asin(std::clamp(ey, -1.0, 1.0)) * 180.0 / M_PI;
    double lon = std::atan2(ex, ez) * 180.0 / M_PI + rotation_deg;
    // Wraps the longitude into -180 to just under 180: 190 becomes 730, leaves 10 after the
    // remainder and ends as -170.
    lon = std::fmod(lon + 540.0, 360.0) - 180.0;
    // Surface point in earth-fixed coordinates, for noise that turns with the ground.
    const double lr = lon * M_PI / 180.0, pr = lat * M_PI / 180.0;
    const double px = std::cos(pr) * std::sin(lr), py = std::sin(pr), pz = std::cos(pr) * std::cos(lr);

    const double ragged = (terrain_.fractal(px * 6, py * 6, pz * 6, 4) - 0.5) * 3.0;
    // The noise shifts the lookup position to roughen the coast, and the steep ramp sharpens it: a
    // map value of 0.42 is still sea, 0.5 is half land and 0.58 is full land.
    const double land = std::clamp((continents_.landAt(lon + ragged, lat + ragged * 0.6) - 0.5) * 6.0 + 0.5, 0.0, 1.0);
    const double alat = std::abs(lat);

    // Ocean: deep blue, lighter near the coast.
    rgb[0] = 6; rgb[1] = 28; rgb[2] = 88;
    const double shelf = std::clamp(continents_.landAt(lon, lat) * 3.0, 0.0, 1.0);
    mix(rgb, 22, 82, 140, shelf * 0.6);

    if (land > 0) {
        const double relief = terrain_.fractal(px * 14, py * 14, pz * 14, 4);
        // Desert peaks at 24 degrees on both hemispheres and, with average relief, fades out at 10
        // and 38. The mixes build on each other, so the snow further down covers whatever lies
        // below it.
        const double dry = std::clamp(1.0 - std::abs(alat - 24.0) / 14.0 + (relief - 0.5) * 1.2, 0.0, 1.0);
        double g[3] = {44, 96, 40};
        mix(g, 34, 78, 30, std::clamp((relief - 0.5) * 2.0, 0.0, 1.0));
        mix(g, 196, 164, 104, dry);
        mix(g, 120, 112, 90, std::clamp((alat - 55.0) / 10.0, 0.0, 1.0));
        mix(g, 236, 240, 248, std::clamp((alat - 66.0) / 6.0, 0.0, 1.0));
        if (lat < -60 || (lon > -75 && lon < -15 && lat > 60))   // Antarctica, Greenland ice
            mix(g, 236, 240, 248, 0.95);
        mix(rgb, g[0], g[1], g[2], land);
    }

    // Light from the upper left, a little in front.
    const double lx = -0.55, ly = 0.45, lz = 0.70;
    const double diffuse = nx * lx + ny * ly + nz * lz;
    // Daylight is full from a diffuse value of about 0.34 and gone at about -0.11, so twilight
    // reaches a little past the geometric edge.
    const double day = std::clamp(diffuse * 2.2 + 0.25, 0.0, 1.0);

    const double cloud = clouds_.fractal(px * 3.2 + 5, py * 3.2, pz * 3.2, 5);
    const double cover = std::clamp((cloud - 0.5) * 3.2, 0.0, 0.9);
    // Clouds go on before the lighting so that they darken on the night side too.
    mix(rgb, 245, 248, 255, cover);

    const double lit = 0.06 + 0.94 * day * (0.55 + 0.45 * std::max(0.0, diffuse));
    for (int i = 0; i < 3; ++i)
        rgb[i] *= lit;
    // Sun glint on open water.
    const double hx = lx, hy = ly, hz = lz + 1.0, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double spec = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40.0) * (1.0 - land) * (1.0 - cover);
    for (int i = 0; i < 3; ++i)
        rgb[i] += 150 * spec;
    // Atmosphere at the rim.
    const double rim = std::pow(1.0 - nz, 3.0);
    mix(rgb, 90, 150, 255, rim * (0.25 + 0.6 * day));
}

// The diameter must be above zero, as positions are divided by the radius. The disc may hang over
// the edge, since the loops are clipped to the picture. The caller's ground stays unchanged.
QImage Globe::renderOver(const QImage& ground, QPointF centre, double diameter_px, double rotation_deg) const
{
    QImage image = ground.convertToFormat(QImage::Format_RGB32);
    const double radius = diameter_px / 2.0;
    const double halo = radius * 1.06;
    const int x0 = std::max(0, int(centre.x() - halo) - 1), x1 = std::min(image.width(), int(centre.x() + halo) + 2);
    const int y0 = std::max(0, int(centre.y() - halo) - 1), y1 = std::min(image.height(), int(centre.y() + halo) + 2);
    for (int y = y0; y < y1; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            double sum[3] = {0, 0, 0};
            double cover = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const double nx = (x + (sx + 0.5) / kSupersample - centre.x()) / radius;
                    // Picture rows count downwards while the sphere's y points up, hence the
                    // minus.
                    const double ny = -(y + (sy + 0.5) / kSupersample - centre.y()) / radius;
                    const double rr = nx * nx + ny * ny;
                    if (rr > 1.0)
                        continue;
                    double rgb[3];
                    shade(nx, ny, std::sqrt(1.0 - rr), rotation_deg, rgb);
                    for (int i = 0; i < 3; ++i)
                        sum[i] += rgb[i];
                    cover += 1;
                }
            const double n = kSupersample * kSupersample;
            const QRgb under = line[x];
            // Thin blue haze just outside the disc.
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) / radius;
            // The haze falls from 0.5 at the edge to 0 at 1.06 radii, the same limit the loop
            // bounds use; at 1.03 it is 0.25, and squaring it below leaves 0.06.
            const double glow = d > 1.0 ? std::max(0.0, 1.0 - (d - 1.0) / 0.06) * 0.5 : 0.0;
            double out[3] = {double(qRed(under)), double(qGreen(under)), double(qBlue(under))};
            const double haze_rgb[3] = {60, 110, 230};
            for (int i = 0; i < 3; ++i) {
                // Missed samples add nothing to the sum, so dividing by all 9 already weights the
                // globe: with 6 hits it contributes two thirds and the ground one third.
                out[i] = out[i] * (1.0 - cover / n) + sum[i] / n;
                out[i] += haze_rgb[i] * glow * glow * (1.0 - cover / n);
            }
            line[x] = qRgb(std::clamp(int(out[0] + 0.5), 0, 255), std::clamp(int(out[1] + 0.5), 0, 255),
                           std::clamp(int(out[2] + 0.5), 0, 255));
        }
    }
    return image;
}

QImage Globe::render(QSize size, double diameter_px, double rotation_deg) const
{
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    return renderOver(black, QPointF(size.width() / 2.0, size.height() / 2.0), diameter_px, rotation_deg);
}

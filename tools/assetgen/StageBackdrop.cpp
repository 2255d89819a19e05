/*
 * Paints two 800 x 604 pictures once, in the constructor, and afterwards only cuts pieces out of
 * them: a plain starry sky, and a copy of it with light dome, distant city and water on top. The
 * city lights go into a separate black picture because they are used twice: added over the scene,
 * and blurred as the source of the reflections. Water comes last, since it overwrites every row
 * from the horizon down, including any glow that spilled there.
 */
#include "StageBackdrop.h"

#include "Blur.h"
#include "NightSky.h"
#include "Noise.h"
#include "Rng.h"

#include <QPainter>
#include <cmath>

namespace {

NightSky::Look stageLook()
{
    NightSky::Look look;
    look.top = QColor(2, 3, 20);
    look.middle = QColor(18, 15, 60);
    look.bottom = QColor(58, 28, 92);
    look.middle_at = 0.6;
    look.stars_per_kilopixel = 2.4;
    return look;
}

// Glow of the city lights on the low sky, warm close to the horizon.
void paintLightDome(QImage& scene)
{
    QPainter p(&scene);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // The gradient starts at black, which adds nothing in Plus mode, so the glow has no visible
    // upper edge at row 353.
    QLinearGradient dome(0, StageBackdrop::kHorizonY - 130, 0, StageBackdrop::kHorizonY);
    dome.setColorAt(0.0, QColor(0, 0, 0));
    dome.setColorAt(0.6, QColor(30, 12, 26));
    dome.setColorAt(1.0, QColor(70, 34, 38));
    p.fillRect(QRect(0, StageBackdrop::kHorizonY - 130, StageBackdrop::kWidth, 130), dome);
}

// Low blocks along the horizon, a few dim windows, red lights on the masts.
void paintDistantCity(QImage& scene, QImage& lights)
{
    // One generator feeds both layers, blocks and windows alike, so an added or removed draw
    // shifts everything after it.
    Rng rng(481);
    QPainter p(&scene);
    QPainter l(&lights);
    p.setPen(Qt::NoPen);
    const int base = StageBackdrop::kHorizonY;
    for (int layer = 0; layer < 2; ++layer) {
        const QColor body = layer == 0 ? QColor(22, 14, 44) : QColor(10, 8, 28);
        int x = -int(rng.range(0, 20));
        while (x < StageBackdrop::kWidth) {
            const int w = int(rng.range(8, 30));
            const int h = int(layer == 0 ? rng.range(14, 52) : rng.range(6, 30));
            p.fillRect(QRect(x, base - h, w, h), body);
            if (rng.unit() < 0.12) {
                const int mast = int(rng.range(6, 16));
                p.fillRect(QRect(x + w / 2, base - h - mast, 1, mast), body);
                l.setPen(Qt::NoPen);
                l.setBrush(QColor(255, 50, 40));
                l.drawEllipse(QPointF(x + w / 2 + 0.5, base - h - mast), 1.0, 1.0);
            }
            // Windows go into the lights picture only. Even the smallest block, 8 wide and 6 high,
            // has one row with two possible windows, at x + 2 and x + 5.
            for (int wy = base - h + 3; wy < base - 2; wy += 4)
                for (int wx = x + 2; wx < x + w - 2; wx += 3)
                    if (rng.unit() < (layer == 0 ? 0.10 : 0.18)) {
                        const double b = rng.range(0.25, 0.7);
                        l.fillRect(QRect(wx, wy, 1, 1), QColor(int(255 * b), int(190 * b), int(110 * b)));
                    }
            x += w + int(rng.range(0, 4));
        }
    }
}

// Water below the horizon: dark, with broken shimmering streaks mirroring
// the lights above.
void paintWater(QImage& scene, const QImage& lights)
{
    const Noise ripple(29);
    const int top = StageBackdrop::kHorizonY;
    for (int y = top; y < StageBackdrop::kHeight; ++y) {
        const double depth = double(y - top) / (StageBackdrop::kHeight - top);
        QRgb* line = reinterpret_cast<QRgb*>(scene.scanLine(y));
        for (int x = 0; x < StageBackdrop::kWidth; ++x) {
            double r = 26 - 18 * depth, g = 16 - 10 * depth, b = 52 - 30 * depth;
            // Mirror row, wobbling with the waves; the light breaks into long
            // horizontal glints.
            const double wobble = (ripple.at(x / 40.0, y / 1.6, 0.0) - 0.5) * 8.0 * (0.4 + depth);
            // The wobble is at most 1.6 pixels at the horizon and nearly 5.6 at the bottom; the
            // clamp keeps the lookup inside the row.
            const int mx = std::clamp(int(x + wobble), 0, StageBackdrop::kWidth - 1);
            // Reflections are squeezed to 0.8 of their height: water row 483 reads row 482, the
            // last row 603 reads row 386.
            const int my = top - 1 - int((y - top) * 0.8);
            if (my >= 0) {
                const QRgb m = reinterpret_cast<const QRgb*>(lights.constScanLine(my))[mx];
                const double glint = std::clamp((ripple.at(x / 18.0, y / 1.3, 3.0) - 0.35) * 2.5, 0.15, 1.0);
                const double fade = glint * (1.0 - 0.75 * depth);
                r += qRed(m) * fade;
                g += qGreen(m) * fade;
                b += qBlue(m) * fade;
            }
            // Base colour and reflection can add up past 255, and qRgb keeps only the low eight
            // bits, so an uncapped channel would wrap round to dark.
            line[x] = qRgb(std::min(255, int(r)), std::min(255, int(g)), std::min(255, int(b)));
        }
    }
}

}  // namespace

StageBackdrop::StageBackdrop()
{
    const NightSky::Look look = stageLook();
    sky_ = NightSky::paint(QSize(kWidth, kHeight), look, 2024);

    // The sky is kept without the city, because groundAt() and skyUnder() still cut from it.
    scene_ = sky_.copy();
    paintLightDome(scene_);
    QImage lights(kWidth, kHeight, QImage::Format_RGB32);
    lights.fill(Qt::black);
    paintDistantCity(scene_, lights);
    // Lights that shine on the water also glow a little in the air.
    {
        QPainter p(&scene_);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, lights);
        p.setOpacity(0.9);
        p.drawImage(0, 0, Blur::gaussianLike(lights, 4));
    }
    // The water also mirrors the big skyline in front, drawn later: a warm
    // soft glow under its towers.
    QImage mirror = Blur::gaussianLike(lights, 3);
    {
        // This block closes the painter before the picture it draws on is replaced below.
        QPainter p(&mirror);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        Rng rng(77);
        for (int i = 0; i < 160; ++i) {
            // Columns 112 to 620 lie within the skyline's own 104 to 634.
            const double x = rng.range(112, 620), y = rng.range(kHorizonY - 120, kHorizonY);
            const double b = rng.range(0.15, 0.45);
            p.fillRect(QRectF(x, y, rng.range(3, 9), 2), QColor(int(255 * b), int(200 * b), int(120 * b)));
        }
    }
    mirror = Blur::gaussianLike(mirror, 2);
    paintWater(scene_, mirror);
}

QImage StageBackdrop::sky() const
{
    return sky_.copy(0, 0, kWidth, 600);
}

QImage StageBackdrop::picture1() const
{
    return scene_.copy(0, kPicture1Top, kWidth, kHeight - kPicture1Top);
}

QImage StageBackdrop::groundAt(const QRect& stage_rect) const
{
    QImage out = scene_.copy(stage_rect);
    QPainter p(&out);
    // A rectangle starting at row 100 takes its first 68 rows from the sky; one starting at row
    // 168 or lower is all scene.
    const int sky_rows = kPicture1Top - stage_rect.top();
    if (sky_rows > 0)
        p.drawImage(QPoint(0, 0), sky_, QRect(stage_rect.left(), stage_rect.top(), stage_rect.width(), sky_rows));
    return out;
}

QImage StageBackdrop::skyUnder(const QRect& stage_rect, QSize size) const
{
    // At equal size the crop is returned as it is, which spares the stars the softening of a
    // resample.
    const QImage sky = sky_.copy(stage_rect);
    return sky.size() == size ? sky : sky.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

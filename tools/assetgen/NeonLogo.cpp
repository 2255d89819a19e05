/*
 * Draws a glowing sign in two passes. The tubes and their hot cores first go onto separate
 * transparent layers, one closed contour at a time; then blurred copies of the tubes, the tubes
 * themselves and the cores are laid over the picture in that order. logoFrame() applies this to
 * the shared lettering, leaving its ground untouched.
 */
#include "NeonLogo.h"

#include "Blur.h"
#include "Lettering.h"
#include "Rng.h"

#include <QPainter>

void NeonLogo::paint(QImage& image, const QPainterPath& outline, QColor tube, double brightness,
                     std::uint64_t flicker_seed, double tube_width_px)
{
    QImage tubes(image.size(), QImage::Format_ARGB32_Premultiplied);
    tubes.fill(Qt::transparent);
    QImage core = tubes;
    {
        QPainter t(&tubes), c(&core);
        t.setRenderHint(QPainter::Antialiasing);
        c.setRenderHint(QPainter::Antialiasing);
        Rng rng(flicker_seed);
        // Each closed glyph part is one tube and may flicker on its own.
        for (const QPolygonF& part : outline.toSubpathPolygons()) {
            double level = brightness;
            // With a seed, roughly one contour in three drops to 35 to 60 percent and the rest to
            // 80 to 95. Seed 0 draws no random numbers and keeps the sign steady.
            if (flicker_seed != 0)
                level *= rng.unit() < 0.35 ? rng.range(0.35, 0.6) : rng.range(0.8, 0.95);
            QColor glow = tube;
            glow.setAlphaF(float(std::min(1.0, level)));
            t.setPen(QPen(glow, tube_width_px * 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            t.drawPolygon(part);
            // Lifts the tube colour towards white: a green share of 0.24 becomes 0.77. Weaker
            // tubes get a darker core colour instead of a lower alpha, which dims them because the
            // core is added as light.
            const QColor hot = QColor::fromRgbF(float(std::min(1.0, (0.7 + 0.3 * tube.redF()) * level)),
                                                float(std::min(1.0, (0.7 + 0.3 * tube.greenF()) * level)),
                                                float(std::min(1.0, (0.7 + 0.3 * tube.blueF()) * level)));
            c.setPen(QPen(hot, tube_width_px * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            c.drawPolygon(part);
        }
    }
    QImage target = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // The wide and the tight glow add light to the ground, whereas the tubes cover it, so they
        // must come after the glows.
        p.setOpacity(0.9);
        p.drawImage(0, 0, Blur::gaussianLike(tubes, 14));
        p.setOpacity(0.8);
        p.drawImage(0, 0, Blur::gaussianLike(tubes, 5));
        p.setOpacity(1.0);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, tubes);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, core);
    }
    image = target.convertToFormat(QImage::Format_RGB32);
}

QImage NeonLogo::logoFrame(const QImage& ground, bool dimmed)
{
    QImage image = ground.copy();
    paint(image, Lettering::outline(), QColor(255, 60, 190), dimmed ? 0.72 : 1.0, dimmed ? 31 : 0);
    return image;
}

/*
 * Draws the city once in the constructor and relights it per frame. The constructor takes the
 * ground from the backdrop, paints the towers with dark windows into a transparent layer, and
 * records each window's rectangle, colour and lighting threshold. frame() changes none of this: it
 * fills the windows whose threshold lies below litShare(index), then adds them and a blurred copy
 * as light over ground and towers. As thresholds are fixed and the share grows with the index,
 * frames can be made in any order.
 */
#include "Skyline.h"

#include "Blur.h"
#include "Rng.h"
#include "StageBackdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Ground line of the towers inside the frame (the stage horizon).
constexpr int kGroundY = StageBackdrop::kHorizonY - Skyline::kStageY;
// The logo box covers the frame from this column on down to row 95, so the
// towers there stay lower.
constexpr int kLogoLeft = 440 - Skyline::kStageX;
constexpr int kLogoBottom = 265 - Skyline::kStageY;

// Towers get lower towards the frame edges, so the cut-off edge of the
// frame does not show as a wall of windows.
double edgeTaper(double x, double w)
{
    // gap is the distance to the nearer frame edge. At the edge a tower keeps 0.35 of its height,
    // at 55 pixels 0.85, and from 71.5 pixels on all of it.
    const double gap = std::min(x, Skyline::kWidth - (x + w));
    return std::clamp(0.35 + gap / 110.0, 0.35, 1.0);
}

struct Tower {
    double x, width, height;
    int style;   // 0 flat, 1 stepped, 2 spire, 3 slanted roof
};

std::vector<Tower> planTowers()
{
    Rng rng(1337);
    std::vector<Tower> towers;
    // Back row first (drawn darker), then front row.
    double x = 8;
    while (x < Skyline::kWidth - 30) {
        // The loop condition leaves more than 22 pixels here, so the last tower is clipped to the
        // frame without becoming a sliver.
        const double w = std::min(rng.range(26, 52), Skyline::kWidth - 8 - x);
        double h = rng.range(90, 210) * edgeTaper(x, w);
        if (x + w > kLogoLeft)
            h = std::min(h, double(kGroundY - kLogoBottom - 8));
        towers.push_back({x, w, h, rng.below(4)});
        x += w + rng.range(-6, 6);
    }
    return towers;
}

}  // namespace

double Skyline::litShare(int index)
{
    // Frame 4 gives 0.03 + 0.97 * 4 / 8 = 0.515. The last frame returns exactly 1.0, which exceeds
    // any threshold drawn from unit().
    return index >= kFrameCount - 1 ? 1.0 : 0.03 + 0.97 * index / (kFrameCount - 1);
}

Skyline::Skyline(const StageBackdrop& backdrop)
{
    ground_ = backdrop.groundAt(QRect(kStageX, kStageY, kWidth, kHeight));
    buildings_ = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    buildings_.fill(Qt::transparent);
    QPainter p(&buildings_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // One generator serves all towers in turn, so an extra draw or a changed tower size shifts the
    // windows of the towers after it.
    Rng rng(90210);

    auto drawTower = [&](double x, double w, double h, int style, int row) {
        const double top = kGroundY - h;
        QLinearGradient body(x, 0, x + w, 0);
        const int lift = row == 0 ? 10 : 0;
        body.setColorAt(0.0, QColor(30 + lift, 30 + lift, 62 + lift));
        body.setColorAt(0.12, QColor(16 + lift, 16 + lift, 40 + lift));
        body.setColorAt(1.0, QColor(8 + lift, 8 + lift, 24 + lift));
        p.setBrush(body);
        QPainterPath shape;
        // Runs to row 313 + 40 = 353, past the frame height of 332, so no lower edge shows.
        shape.addRect(QRectF(x, top, w, h + 40));
        if (style == 1) {
            shape.addRect(QRectF(x + w * 0.2, top - h * 0.08, w * 0.6, h * 0.08 + 1));
            shape.addRect(QRectF(x + w * 0.35, top - h * 0.14, w * 0.3, h * 0.06 + 1));
        } else if (style == 2) {
            QPolygonF spire({QPointF(x + w * 0.3, top + 1), QPointF(x + w * 0.5, top - h * 0.22), QPointF(x + w * 0.7, top + 1)});
            shape.addPolygon(spire);
        } else if (style == 3) {
            QPolygonF roof({QPointF(x, top + 1), QPointF(x, top - w * 0.35), QPointF(x + w, top + 1)});
            shape.addPolygon(roof);
        }
        p.drawPath(shape.simplified());
        if (style == 0 && w > 30) {
            // Antenna and water tank on flat roofs.
            p.fillRect(QRectF(x + w * 0.7, top - 14, 1.2, 14), QColor(40, 40, 70));
            p.fillRect(QRectF(x + w * 0.15, top - 6, 8, 6), QColor(20, 20, 44));
        }
        // Window grid.
        const double cell_w = rng.range(4.0, 6.0), cell_h = rng.range(5.5, 7.5);
        const double win_w = cell_w * rng.range(0.45, 0.65), win_h = cell_h * 0.55;
        // Fixed per tower, this moves the warm-lamp limit between 0.35 and 0.65, so warm windows
        // make up about 23 to 53 percent and buildings differ in tone.
        const double palette_pick = rng.unit();
        for (double wy = top + 6; wy + win_h < kGroundY - 2; wy += cell_h) {
            for (double wx = x + 3; wx + win_w < x + w - 2; wx += cell_w) {
                Window win;
                // Whole pixels keep the dark fill here and the lit fill in frame() congruent and
                // sharp.
                win.rect = QRectF(std::round(wx), std::round(wy), std::round(win_w), std::round(win_h));
                const double c = rng.unit();
                const double b = rng.range(0.7, 1.0);
                if (c < 0.12)
                    win.colour = QColor(int(190 * b), int(215 * b), int(255 * b));      // television blue-white
                else if (c < 0.35 + 0.3 * palette_pick)
                    win.colour = QColor(int(255 * b), int(200 * b), int(110 * b));      // warm lamp
                else
                    win.colour = QColor(int(255 * b), int(225 * b), int(150 * b));      // pale yellow
                win.lights_at = rng.unit();
                windows_.push_back(win);
                p.fillRect(win.rect, QColor(22 + lift, 24 + lift, 52 + lift));
            }
        }
    };

    // Back row: a lower, lighter layer between the front towers.
    {
        // Separate from the window generator, so the layout of this row does not depend on how
        // many windows were drawn.
        Rng back(4242);
        double x = 2;
        while (x < kWidth - 24) {
            const double w = std::min(back.range(20, 44), kWidth - 2 - x);
            double h = back.range(60, 150) * edgeTaper(x, w);
            if (x + w > kLogoLeft)
                h = std::min(h, double(kGroundY - kLogoBottom - 20));
            drawTower(x, w, h, back.below(4), 0);
            x += w + back.range(2, 14);
        }
    }
    for (const Tower& t : planTowers())
        drawTower(t.x, t.width, t.height, t.style, 1);

    // The tallest tower, with a needle and the beacon, left of the logo box.
    const double tx = 178, tw = 44, th = 252;
    drawTower(tx, tw, th, 1, 1);
    p.setBrush(QColor(34, 34, 70));
    // The steps of this tower rise 0.14 * 252, about 35 rows, above its roof line; the needle
    // spans 42 to 10 rows above that line and so is rooted in them.
    p.drawRect(QRectF(tx + tw / 2 - 1, kGroundY - th - 42, 2, 32));
    beacon_ = QPointF(tx + tw / 2, kGroundY - th - 42);
}

QImage Skyline::frame(int index) const
{
    QImage lit(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    lit.fill(Qt::transparent);
    {
        QPainter p(&lit);
        const double share = litShare(index);
        for (const Window& w : windows_)
            if (w.lights_at < share)
                p.fillRect(w.rect, w.colour);
        if (index >= 1) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 60, 40));
            p.drawEllipse(beacon_, 2.2, 2.2);
        }
    }
    QImage out = ground_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawImage(0, 0, buildings_);
    // Adding instead of covering lets the blurred layer brighten the walls around the windows; the
    // sharp layer follows at full opacity, and the halo below still uses this mode.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setOpacity(0.55);
    p.drawImage(0, 0, Blur::gaussianLike(lit, 6));
    p.setOpacity(1.0);
    p.drawImage(0, 0, lit);
    if (index >= 1) {
        QRadialGradient halo(beacon_, 12);
        halo.setColorAt(0.0, QColor(255, 80, 60, 200));
        halo.setColorAt(1.0, QColor(255, 40, 30, 0));
        p.setBrush(halo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(beacon_, 12, 12);
    }
    return out.convertToFormat(QImage::Format_RGB32);
}

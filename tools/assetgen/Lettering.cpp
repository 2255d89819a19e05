/*
 * Supplies one glyph outline in three forms: as a path, as a mask band and as evenly spaced
 * points. mask() and pointsAlong() both start from outline(), so a change to the font or the
 * target rectangle moves all of them together.
 */
#include "Lettering.h"

#include "Fonts.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>

QPainterPath Lettering::outline()
{
    QPainterPath text;
    text.addText(0, 0, Fonts::get(Fonts::Family::SansNarrow, 64, true), QStringLiteral("CHRONIVEX"));
    const QRectF from = text.boundingRect();
    const QRectF to(18.0, 47.0, 259.0, 44.0);
    QTransform fit;
    fit.translate(to.left(), to.top());
    fit.scale(to.width() / from.width(), to.height() / from.height());
    // Applied first, although written last: the text's corner goes to the origin, then it is
    // stretched to 259 by 44 and moved to (18, 47). Width and height scale separately, so the
    // rectangle decides the proportions.
    fit.translate(-from.left(), -from.top());
    return fit.map(text);
}

QImage Lettering::mask()
{
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_Grayscale8);
    image.fill(0);
    QPainterPathStroker stroker;
    stroker.setWidth(kMaskWidth_px);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QPainter p(&image);
    // Antialiasing is left off, which keeps the mask to the values 0 and 255.
    p.fillPath(stroker.createStroke(outline()), Qt::white);
    return image;
}

std::vector<QPointF> Lettering::pointsAlong(int count)
{
    const QList<QPolygonF> polygons = outline().toSubpathPolygons();
    double total = 0.0;
    for (const QPolygonF& poly : polygons)
        for (int i = 1; i < poly.size(); ++i)
            total += std::hypot(poly[i].x() - poly[i - 1].x(), poly[i].y() - poly[i - 1].y());
    std::vector<QPointF> points;
    const double step = total / count;
    // Starts half a step in: a length of 100 with 4 points gives 12.5, 37.5, 62.5 and 87.5. The
    // distance carries over from one contour to the next, without counting the jump between them.
    double next = step * 0.5, walked = 0.0;
    for (const QPolygonF& poly : polygons) {
        for (int i = 1; i < poly.size(); ++i) {
            const QPointF a = poly[i - 1], b = poly[i];
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            while (next <= walked + len && int(points.size()) < count) {
                const double t = (next - walked) / len;
                points.push_back(a + (b - a) * t);
                next += step;
            }
            walked += len;
        }
    }
    return points;
}

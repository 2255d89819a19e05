/*
 * Composes the closing scene in steps over one prepared picture. The constructor renders the earth
 * over the stage's sky into earth_, and stage() copies that and adds glass, lettering and ring
 * according to the index. The glass and ring painters convert the image to premultiplied ARGB for
 * blending and hand it back as RGB32, so the steps can follow one another on the same image.
 */
#include "Finale.h"

#include "Fonts.h"
#include "Globe.h"
#include "Lettering.h"
#include "NeonLogo.h"
#include "StageBackdrop.h"
#include "StageBoxes.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

namespace {
constexpr double kEarthDiameter_px = 250.0;
const QPointF kEarthCentre(223.0, 196.0);
// The box shows columns 5 to 440 of a frame (the frame is scaled to cover it), so the
// ring keeps inside them.
const QPointF kRingCentre(222.5, 223.5);
}  // namespace

Finale::Finale(const Globe& globe, const StageBackdrop& stage)
{
    const QSize sky(kSkyWidth, kSkyHeight), frame(kFrameWidth, kFrameHeight);
    // Sky and frames have their own sizes, so each gets a ground cut for its size from behind the
    // same box.
    sky_ = stage.skyUnder(StageBoxes::effectCover(StageBoxes::kFinale, sky), sky);
    const QImage ground = stage.skyUnder(StageBoxes::effectCover(StageBoxes::kFinale, frame), frame);
    earth_ = globe.renderOver(ground, kEarthCentre, kEarthDiameter_px, 12.0);
}

QImage Finale::sky() const
{
    return sky_;
}

// The steps add up: index 0 is the bare earth, 2 has glass and lettering, 3 and above have
// everything. Later steps cover earlier ones, so the order matters.
QImage Finale::stage(int index) const
{
    QImage image = earth_.copy();
    if (index >= 1)
        paintGlass(image);
    if (index >= 2)
        paintLettering(image);
    if (index >= 3)
        paintRing(image);
    return image;
}

// A stemmed glass of sparkling wine standing in front of the lower earth.
void Finale::paintGlass(QImage& image) const
{
    QImage layer = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    // The rim runs from x 165 to 281 at y 196, and the bowl ends at y 318.
    const double cx = 223, rim_y = 196, bowl_bottom = 318, half = 58;

    QPainterPath bowl;
    bowl.moveTo(cx - half, rim_y);
    bowl.cubicTo(cx - half - 4, rim_y + 70, cx - 30, bowl_bottom, cx, bowl_bottom);
    bowl.cubicTo(cx + 30, bowl_bottom, cx + half + 4, rim_y + 70, cx + half, rim_y);
    bowl.closeSubpath();

    // Glass body: faint tint over what lies behind.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 210, 255, 40));
    p.drawPath(bowl);

    // The wine fills the bowl from 40 px below the rim.
    QPainterPath wine = bowl.intersected([&] {
        QPainterPath r;
        // Just the top edge at y 236 shapes the wine. The other sides lie outside the bowl, and
        // the intersection trims them to its curve.
        r.addRect(QRectF(cx - half - 10, rim_y + 40, 2 * half + 20, bowl_bottom));
        return r;
    }());
    QLinearGradient wg(0, rim_y + 40, 0, bowl_bottom);
    wg.setColorAt(0.0, QColor(255, 214, 110, 225));
    wg.setColorAt(1.0, QColor(196, 120, 30, 240));
    p.setBrush(wg);
    p.drawPath(wine);
    // Surface of the wine and rising bubbles.
    p.setBrush(QColor(255, 240, 180, 200));
    // The bowl is already narrower here than at the rim, so the surface is 54 px to each side
    // instead of 58.
    const double surface_half = half * 0.93;
    p.drawEllipse(QPointF(cx, rim_y + 40), surface_half, 5);
    p.setBrush(QColor(255, 250, 225, 190));
    for (int i = 0; i < 26; ++i) {
        // The remainders scatter the bubbles without a random source, so each run draws the same
        // ones. For i = 2, 74 mod 68 = 6 gives x 195 and 106 mod 60 = 46 gives y 294.
        const double bx = cx - 34 + std::fmod(i * 37.0, 68.0);
        const double by = rim_y + 52 + std::fmod(i * 53.0, 60.0);
        p.drawEllipse(QPointF(bx, by), 1.1 + (i % 3) * 0.4, 1.1 + (i % 3) * 0.4);
    }

    // Stem and foot.
    QLinearGradient sg(cx - 4, 0, cx + 4, 0);
    sg.setColorAt(0.0, QColor(200, 225, 255, 120));
    sg.setColorAt(0.5, QColor(255, 255, 255, 220));
    sg.setColorAt(1.0, QColor(200, 225, 255, 120));
    p.setBrush(sg);
    // Starts 2 px inside the bowl and ends at y 408, within the foot centred at 410, so no gap
    // shows at either end.
    p.drawRect(QRectF(cx - 3, bowl_bottom - 2, 6, 92));
    p.setBrush(QColor(200, 225, 255, 110));
    p.drawEllipse(QPointF(cx, bowl_bottom + 92), 44, 9);
    p.setPen(QPen(QColor(240, 248, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, bowl_bottom + 92), 44, 9);

    // Outline and highlights of the glass.
    p.setPen(QPen(QColor(235, 245, 255, 200), 1.5));
    // The outline comes after the wine, which would otherwise cover its inner half.
    p.drawPath(bowl);
    p.drawEllipse(QPointF(cx, rim_y), half, 7);
    p.setPen(QPen(QColor(255, 255, 255, 170), 3.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shine;
    shine.moveTo(cx - half + 12, rim_y + 14);
    shine.cubicTo(cx - half + 8, rim_y + 55, cx - 36, bowl_bottom - 30, cx - 22, bowl_bottom - 14);
    p.drawPath(shine);
    p.end();
    image = layer.convertToFormat(QImage::Format_RGB32);
}

// The neon lettering across the glass, as on the opening logo, larger.
void Finale::paintLettering(QImage& image) const
{
    const QPainterPath logo = Lettering::outline();
    const QRectF from = logo.boundingRect();
    QTransform t;
    // Qt applies the step added last first: the lettering's centre moves to the origin, is scaled
    // there by 1.45 and then lands at (223, 262).
    t.translate(kEarthCentre.x(), 262);
    t.scale(1.45, 1.45);
    t.translate(-from.center().x(), -from.center().y());
    NeonLogo::paint(image, t.map(logo), QColor(255, 60, 190), 1.0, 0, 2.6);
}

// Slogan lettering running round the whole scene in a golden ring.
void Finale::paintRing(QImage& image) const
{
    QImage layer = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    // The outer circle spans x 8.5 to 436.5, inside the visible columns. The letters stand in the
    // band between the two circles.
    const double outer = 214, inner = 188, text_radius = 195;
    p.setPen(QPen(QColor(230, 190, 90), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kRingCentre, outer, outer);
    p.setPen(QPen(QColor(230, 190, 90), 1.2));
    p.drawEllipse(kRingCentre, inner, inner);

    const QString text = QStringLiteral("CHRONIVEX \u2022 DIE ZEIT DER WELT \u2022 THE TIME OF THE WORLD \u2022 TAVORIN \u2022 ");
    const QFont font = Fonts::get(Fonts::Family::Sans, 17, true);
    QFontMetricsF metrics(font);
    const double circumference = 2 * M_PI * text_radius;
    const double natural = metrics.horizontalAdvance(text);
    // The circumference is about 1225 px; a text 980 px wide would get a factor of 1.25.
    const double spread = circumference / natural;   // letters spaced out to close the ring
    p.setFont(font);
    p.setPen(QColor(255, 226, 140));
    double along = 0;
    for (const QChar ch : text) {
        const double advance = metrics.horizontalAdvance(ch) * spread;
        // The letter's middle, as arc length over radius, gives the angle in radians. Subtracting
        // a quarter turn starts the text at the top, and it runs clockwise.
        const double angle = (along + advance / 2) / text_radius - M_PI / 2;
        // Without save and restore the shifts and turns of the letters would pile up.
        p.save();
        p.translate(kRingCentre.x() + text_radius * std::cos(angle), kRingCentre.y() + text_radius * std::sin(angle));
        // At the top the angle is -90 degrees, so the letter stands upright; elsewhere its head
        // points away from the centre.
        p.rotate(angle * 180.0 / M_PI + 90.0);
        // Centres the letter across its angle and moves the baseline inward by 0.38 of the ascent,
        // so the text sits about the radius.
        p.drawText(QPointF(-metrics.horizontalAdvance(ch) / 2, metrics.ascent() * 0.38), QString(ch));
        p.restore();
        along += advance;
    }
    p.end();
    image = layer.convertToFormat(QImage::Format_RGB32);
}

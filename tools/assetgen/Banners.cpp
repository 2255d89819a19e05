/*
 * Paints the fixed text plates of the stage into images of set sizes. Most start as premultiplied
 * ARGB, get a plain or sky ground, then plates and lettering, and leave as opaque RGB32. glowText
 * opens its own painter on the image, and an image takes one active painter at a time, so callers
 * end theirs first, by a block or by end(). The two world-clock pictures copy their part of the
 * stage's sky, so that their rounded corners blend into the surroundings.
 */
#include "Banners.h"

#include "Blur.h"
#include "Fonts.h"
#include "StageBackdrop.h"
#include "StageBoxes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Text with a soft coloured glow behind it.
void glowText(QImage& image, const QRectF& box, const QFont& font, const QString& text, QColor fill, QColor glow, int flags = Qt::AlignCenter)
{
    // The halo has the size of the whole image, so the same box puts the glow exactly behind the
    // letters and the blur has room to spread beyond the box.
    QImage halo(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which the blur would otherwise smear into the glow.
    halo.fill(Qt::transparent);
    {
        QPainter h(&halo);
        h.setFont(font);
        h.setPen(glow);
        h.drawText(box, flags, text);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The blurred copy goes down first; the sharp text on top of it stays crisp.
    p.drawImage(0, 0, Blur::gaussianLike(halo, 4));
    p.setFont(font);
    p.setPen(fill);
    p.drawText(box, flags, text);
}

// A rounded dark plate with a thin light edge, for fields and panels.
void plate(QPainter& p, const QRectF& r, double radius, QColor fill, QColor edge)
{
    // Antialiasing, pen and brush stay changed on p after the call, so callers set their own
    // before they draw on.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    // A 1 px pen is centred on its path. The half-pixel inset puts the edge on whole pixels inside
    // r: for a width of 217 the right edge covers 216 to 217.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace

QImage Banners::prompt()
{
    QImage image(398, 25, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0.0, QColor(24, 26, 78));
    g.setColorAt(0.5, QColor(10, 12, 44));
    g.setColorAt(1.0, QColor(20, 18, 64));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(110, 150, 255));
    // Both lines come before plate turns antialiasing on, which would spread each over two pixel
    // rows. Row 24 is the last of the 25.
    p.drawLine(0, 0, 397, 0);
    p.drawLine(0, 24, 397, 24);
    // The key itself, as a small key cap.
    plate(p, QRectF(8, 3, 19, 19), 3, QColor(235, 215, 120), QColor(255, 245, 200));
    p.setFont(Fonts::get(Fonts::Family::Sans, 13, true));
    p.setPen(QColor(30, 20, 10));
    p.drawText(QRectF(8, 3, 19, 19), Qt::AlignCenter, QStringLiteral("C"));
    // glowText needs the image free of this painter.
    p.end();
    glowText(image, QRectF(32, 0, 362, 25), Fonts::get(Fonts::Family::Sans, 13, true),
             QStringLiteral("Taste C: Weltzeit - press C for world time"), QColor(255, 244, 214), QColor(255, 170, 60));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Banners::slogan()
{
    // The layer shows 537 x 33 of the picture: lines and lettering lie inside that.
    const QSize shown = StageBoxes::kBAN1PIC.size();
    QImage image(538, 35, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSloganBlue);
    {
        QPainter p(&image);
        p.setPen(QColor(70, 100, 200));
        // With 537 x 33 shown, the lines run from x 6 to 530 at y 3 and y 29, so they sit evenly
        // within the visible part.
        p.drawLine(6, 3, shown.width() - 7, 3);
        p.drawLine(6, shown.height() - 4, shown.width() - 7, shown.height() - 4);
    }
    glowText(image, QRectF(0, 2, shown.width(), shown.height() - 4), Fonts::get(Fonts::Family::Serif, 18, true),
             QStringLiteral("Chronivex \u2013 die Zeit der Welt \u2013 the time of the world"), QColor(255, 226, 150),
             QColor(230, 140, 40));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Banners::cover()
{
    // Nothing translucent is drawn here, so the picture can be RGB32 from the start.
    QImage image(564, 43, QImage::Format_RGB32);
    image.fill(kSloganBlue);
    return image;
}

QImage Banners::worldTimeTitle(const StageBackdrop& stage)
{
    // The layer shows 217 x 46 of the 223 x 55 picture: the plate and its lettering fill
    // that part, over the sky the rest would have shown.
    const QRect shown = StageBoxes::kWT1PIC;
    // The sky is cut out at the layer's own place on the stage, so it continues the backdrop
    // without a seam.
    QImage image = stage.sky().copy(QRect(shown.topLeft(), QSize(223, 55))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        // Alpha 200 of 255 lets about a fifth of the sky show through the plate.
        plate(p, QRectF(0, 0, shown.width(), shown.height()), 8, QColor(8, 10, 40, 200), QColor(90, 130, 240));
    }
    glowText(image, QRectF(0, 1, shown.width(), 26), Fonts::get(Fonts::Family::Sans, 23, true), QStringLiteral("Chronivex"),
             QColor(230, 245, 255), QColor(60, 150, 255));
    glowText(image, QRectF(0, 25, shown.width(), 18), Fonts::get(Fonts::Family::Sans, 14, false),
             QStringLiteral("Weltzeit / world time"), QColor(255, 220, 150), QColor(200, 120, 40));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Banners::clockPanel(const StageBackdrop& stage)
{
    // The layer shows 353 x 97 of the 354 x 99 picture: the panel's edge lies inside that.
    const QRect shown = StageBoxes::kWT2PIC;
    QImage image = stage.sky().copy(QRect(shown.topLeft(), QSize(354, 99))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This panel letters everything without a glow, so one painter serves to the end. A call to
    // glowText in between would need p ended first.
    QPainter p(&image);
    plate(p, QRectF(0, 0, shown.width(), shown.height()), 10, QColor(8, 10, 40, 215), QColor(90, 130, 240));

    // Arrow buttons with the key prompt between them.
    const QColor arrow(120, 200, 255);
    // Draws a button 34 px wide with its left edge at x. For x = 8 the centre is 25, so the left
    // arrow has its tip at 16 and its base at 32. plate sets pen and brush, hence both are set
    // again for the triangle.
    auto arrowButton = [&](double x, bool left) {
        plate(p, QRectF(x, 36, 34, 32), 6, QColor(20, 30, 80), QColor(120, 170, 255));
        QPainterPath tri;
        const double cx = x + 17, cy = 52;
        if (left) {
            tri.moveTo(cx - 9, cy); tri.lineTo(cx + 7, cy - 9); tri.lineTo(cx + 7, cy + 9);
        } else {
            tri.moveTo(cx + 9, cy); tri.lineTo(cx - 7, cy - 9); tri.lineTo(cx - 7, cy + 9);
        }
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(arrow);
        p.drawPath(tri);
    };
    arrowButton(8, true);
    arrowButton(94, false);
    // Fits the gap between the buttons, which cover x 8 to 42 and 94 to 128.
    plate(p, QRectF(45, 40, 46, 25), 4, QColor(4, 6, 22), QColor(70, 100, 190));
    p.setFont(Fonts::get(Fonts::Family::Mono, 12, true));
    p.setPen(QColor(255, 220, 140));
    p.drawText(QRectF(45, 40, 46, 25), Qt::AlignCenter, QStringLiteral("<- ->"));

    // Headings over the fields.
    p.setFont(Fonts::get(Fonts::Family::Sans, 11, true));
    p.setPen(QColor(170, 200, 255));
    p.drawText(QRectF(136, 22, 209, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stadt / city"));
    p.drawText(QRectF(8, 8, 120, 18), Qt::AlignCenter, QStringLiteral("Taste / key"));

    // The city field (label at 136,40 209x25) and the time field (264,72 81x17) stay dark for white text.
    plate(p, QRectF(134, 38, 213, 29), 4, QColor(2, 4, 16), QColor(80, 120, 230));
    plate(p, QRectF(262, 70, 85, 21), 4, QColor(2, 4, 16), QColor(80, 120, 230));

    // Clock symbol beside the time field.
    const QPointF c(248, 80.5);
    p.setPen(QPen(QColor(255, 220, 140), 1.6));
    p.setBrush(QColor(20, 24, 60));
    p.drawEllipse(c, 9, 9);
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6.0;
        // Angles run clockwise from twelve, since y grows downward: h = 3 gives sin 1 and cos 0, a
        // point 7 px right of the centre.
        p.drawPoint(QPointF(c.x() + 7 * std::sin(a), c.y() - 7 * std::cos(a)));
    }
    p.setPen(QPen(QColor(255, 240, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    // One hand points straight up, the other a little below three o'clock.
    p.drawLine(c, QPointF(c.x(), c.y() - 6));
    p.drawLine(c, QPointF(c.x() + 4.5, c.y() + 1.5));
    p.setFont(Fonts::get(Fonts::Family::Sans, 11, true));
    p.setPen(QColor(170, 200, 255));
    p.drawText(QRectF(136, 72, 100, 17), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Ortszeit / time"));
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

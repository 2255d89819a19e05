/*
 * Composes two finished pictures by drawing text and line work over other images. One starts from
 * a neon logo frame and adds a spaced name between two fading rules; the other shrinks part of the
 * stage scene, then lays a half-size logo and a caption strip over it.
 */
#include "ProducerPictures.h"

#include "Fonts.h"
#include "Lettering.h"
#include "NeonLogo.h"

#include <QPainter>
#include <QTransform>

QImage ProducerPictures::logoWithProducer(const QImage& ground)
{
    QImage image = NeonLogo::logoFrame(ground, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = Fonts::get(Fonts::Family::Serif, 17, false);
    p.setFont(font);
    const QRectF line(0, 104, Lettering::kFrameWidth, 24);
    p.setPen(QColor(205, 215, 255));
    p.drawText(line, Qt::AlignCenter, QStringLiteral("T a v o r i n"));
    // The measured string must match the drawn one, since the rules start 10 pixels beyond its
    // half width.
    const double half = QFontMetricsF(font).horizontalAdvance(QStringLiteral("T a v o r i n")) / 2 + 10;
    const double cx = Lettering::kFrameWidth / 2.0, y = line.center().y() + 1;
    QLinearGradient fade_left(cx - half - 50, 0, cx - half, 0);
    fade_left.setColorAt(0, QColor(150, 170, 255, 0));
    fade_left.setColorAt(1, QColor(150, 170, 255, 220));
    p.setPen(QPen(QBrush(fade_left), 1.0));
    p.drawLine(QPointF(cx - half - 50, y), QPointF(cx - half, y));
    QLinearGradient fade_right(cx + half, 0, cx + half + 50, 0);
    fade_right.setColorAt(0, QColor(150, 170, 255, 220));
    fade_right.setColorAt(1, QColor(150, 170, 255, 0));
    p.setPen(QPen(QBrush(fade_right), 1.0));
    p.drawLine(QPointF(cx + half, y), QPointF(cx + half + 50, y));
    return image;
}

QImage ProducerPictures::preview(const QImage& stage_scene)
{
    // The crop's ratio, 620 / 459, nearly equals 154 / 114 (both about 1.351), so ignoring the
    // aspect ratio causes no visible distortion.
    QImage image = stage_scene.copy(70, 150, 620, 459)
                       .scaled(154, 114, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // Neon lettering across the sky.
    const QPainterPath logo = Lettering::outline();
    // Applies to points in reverse order of the calls: the outline's centre moves to the origin,
    // the outline is halved there, then it lands at (77, 20), the middle column of 154.
    QTransform t;
    t.translate(77, 20);
    t.scale(0.5, 0.5);
    t.translate(-logo.boundingRect().center().x(), -logo.boundingRect().center().y());
    NeonLogo::paint(image, t.map(logo), QColor(255, 60, 190), 1.0, 0, 1.4);

    QPainter p(&image);
    p.fillRect(QRect(0, 101, 154, 13), QColor(6, 8, 30));
    p.setPen(QColor(110, 140, 240));
    p.drawLine(0, 101, 153, 101);
    p.setFont(Fonts::get(Fonts::Family::Sans, 9, false));
    p.setPen(QColor(230, 235, 255));
    p.drawText(QRect(0, 102, 154, 12), Qt::AlignCenter, QStringLiteral("Tavorin - info@tavorin.example"));
    return image;
}

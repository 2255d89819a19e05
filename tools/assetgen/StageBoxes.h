#pragma once
#include <QRect>
#include <QSize>

// Where the stage shows its pictures, in stage pixels at 15 twips per pixel: each
// layer's box from its twips as the stage rounds them (every edge to the nearest pixel),
// so a picture can be drawn for the part of it that shows and over what lies behind it.
namespace StageBoxes {

QRect fromTwips(int left, int top, int width, int height);

// The stage rectangle a picture covers in an image-effect box: scaled up just enough to
// cover the box, keeping its shape, centred, cut at the box's edges.
QRect effectCover(const QRect& box, QSize picture);

// The earth's box (the still earth; the video stands at its corner at its own size).
inline const QRect kEarth = fromTwips(4664, 3800, 2664, 2704);
// The finale's box, where the finale sky and pictures show.
inline const QRect kFinale = fromTwips(2675, 1700, 6650, 6840);
// The layers that show only part of their pictures.
inline const QRect kBAN1PIC = fromTwips(1680, 240, 8055, 495);
inline const QRect kWT1PIC = fromTwips(1080, 5950, 3255, 690);
inline const QRect kWT2PIC = fromTwips(3480, 6960, 5295, 1455);

}  // namespace StageBoxes

#pragma once

#include <QImage>

// Picture transitions of the image-effect layer. Each effect number the show uses
// (24, 64, 39, 68) is a distinct transition; any other number is a plain dissolve.
namespace Transition {

// Draws the transition from 'from' to 'to' at progress 0 (all 'from') to 1 (all 'to')
// into 'target', whose size is the layer's box. Both pictures are drawn centred in the
// box and cut at its edges; where a picture does not cover the box, black shows.
// 'target' must be ARGB32_Premultiplied or RGB32; nothing is allocated per call when
// 'from' and 'to' are in that format already.
void render(int effectNumber, const QImage& from, const QImage& to, double progress, QImage& target);

} // namespace Transition

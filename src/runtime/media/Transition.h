#pragma once

#include <QImage>

// Picture transitions of the image-effect layer. Each effect number the show uses
// (24, 64, 39, 68) is a distinct transition; any other number is a plain dissolve.
namespace Transition {

// How a picture fills the layer's box: scaled with its proportions kept, just enough to
// cover the box (a picture that covers it already keeps its size), then centred and cut at
// the box's edges. The result is in a format the transitions mix as they are.
QImage covering(const QImage& picture, QSize box);

// Draws the transition from 'from' to 'to' at progress 0 (all 'from') to 1 (all 'to')
// into 'target', whose size is the layer's box. Both pictures fill the box as covering()
// says; black shows only where there is no picture. 'target' must be
// ARGB32_Premultiplied or RGB32; nothing is allocated per call when 'from' and 'to' come
// from covering() for this box.
void render(int effectNumber, const QImage& from, const QImage& to, double progress, QImage& target);

} // namespace Transition

#pragma once

#include <QSize>
#include <optional>

// How large the 800 x 600 stage draws in a screen-saver daemon's window: the device
// pixels per logical pixel, so that the stage keeps its logical size and only its
// pictures are scaled. A window smaller than the stage (a settings program's preview)
// shrinks it to fit whole; with fill the stage grows or shrinks to fill the window,
// keeping its shape, up to what an 8K screen gives (7.2): the show draws in no more of a
// larger window (LargestScreen). std::nullopt: the desktop's own ratio holds.
namespace StageScale {

std::optional<double> factor(QSize window_px, bool fill);

} // namespace StageScale

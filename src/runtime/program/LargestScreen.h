#pragma once

#include <QSize>

// The largest screen the show serves: 8K, 7680 x 4320 device pixels, lying as the window
// lies. In a daemon's window larger than that the show draws in the middle part of that
// size, black around it: Qt keeps a picture of the whole window it draws in (796 MB for
// 16000 x 12000, 3 GB for 32000 x 24000), and the stage never needs more than 8K gives.
namespace LargestScreen {

// The part of a window of that size the show draws in, in device pixels: all of it up to
// 8K in each direction.
QSize within(QSize window_px);

} // namespace LargestScreen

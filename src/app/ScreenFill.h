#pragma once

// A show in a full-screen window of its own that fills its screen (--fill): the 800 x 600
// stage scaled to the screen's height or width, keeping its shape, smoothly, as in a
// daemon's window (StageScale). Qt fixes its device pixel ratio as it starts, so once it
// has told the primary screen's size, the process starts anew at the ratio that fills it;
// the mouse rules stay in the stage's logical pixels. The mirrors on the other outputs
// scale the stage for their own size.
namespace ScreenFill {

// Starts the process anew at the ratio that fills the primary screen; returns when Qt
// draws at it already, when the screen is smaller than the stage, after a start anew, or
// when a close request came first.
void startAnewToFill(char* const argv[]);

} // namespace ScreenFill

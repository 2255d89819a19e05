/*
 * Fits the stage into the part of the window the show draws in, with no factor for an empty
 * window.
 */
#include "daemon/StageScale.h"

#include "runtime/program/LargestScreen.h"

#include <algorithm>

namespace StageScale {

namespace {

constexpr QSize Stage_px { 800, 600 };

} // namespace

std::optional<double> factor(QSize window_px, bool fill)
{
    if (window_px.width() < 1 || window_px.height() < 1)
        return std::nullopt;
    const QSize drawn_px = LargestScreen::within(window_px);
    // The tighter side decides: a drawn size of 400 x 150 gives min(0.5, 0.25) = 0.25.
    const double fit = std::min(double(drawn_px.width()) / Stage_px.width(),
                                double(drawn_px.height()) / Stage_px.height());
    if (fit < 1 || fill)
        return fit;
    return std::nullopt;
}

} // namespace StageScale

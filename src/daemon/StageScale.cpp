#include "daemon/StageScale.h"

#include <algorithm>

namespace StageScale {

namespace {

constexpr QSize Stage_px { 800, 600 };

} // namespace

std::optional<double> factor(QSize window_px, bool fill)
{
    if (window_px.width() < 1 || window_px.height() < 1)
        return std::nullopt;
    const double fit = std::min(double(window_px.width()) / Stage_px.width(),
                                double(window_px.height()) / Stage_px.height());
    if (fit < 1 || fill)
        return fit;
    return std::nullopt;
}

} // namespace StageScale

// The stage's scale in a daemon's window: shrunk to fit a small window whole, grown or
// shrunk to fill with -fill up to 8K's scale, the desktop's own ratio otherwise.
#include "daemon/StageScale.h"

#include <gtest/gtest.h>

namespace {

struct Scale {
    QSize window_px;
    bool fill;
    std::optional<double> factor;
};

void PrintTo(const Scale& row, std::ostream* out)
{
    *out << row.window_px.width() << 'x' << row.window_px.height() << (row.fill ? " fill" : "");
}

class StageScaleFactor : public ::testing::TestWithParam<Scale> {};

TEST_P(StageScaleFactor, FitsTheStageWhole)
{
    const auto factor = StageScale::factor(GetParam().window_px, GetParam().fill);
    ASSERT_EQ(factor.has_value(), GetParam().factor.has_value());
    if (factor) {
        EXPECT_DOUBLE_EQ(*factor, *GetParam().factor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StageScaleFactor,
    ::testing::Values(
        // xscreensaver-settings' preview pane: the height decides.
        Scale { { 665, 373 }, false, 373.0 / 600 }, Scale { { 640, 480 }, false, 0.8 },
        // A narrow window: the width decides.
        Scale { { 400, 600 }, false, 0.5 }, Scale { { 799, 600 }, false, 799.0 / 800 },
        // The stage fits: the desktop's ratio.
        Scale { { 800, 600 }, false, std::nullopt }, Scale { { 1024, 768 }, false, std::nullopt },
        Scale { { 3840, 2160 }, false, std::nullopt },
        // Fill: as large as the window allows, keeping the shape.
        Scale { { 2560, 1440 }, true, 2.4 }, Scale { { 3840, 2160 }, true, 3.6 }, Scale { { 800, 600 }, true, 1.0 },
        Scale { { 665, 373 }, true, 373.0 / 600 },
        // Fill up to what an 8K screen gives, lying as the window lies: the show draws in no
        // more of a larger window.
        Scale { { 7680, 4320 }, true, 7.2 }, Scale { { 16000, 12000 }, true, 7.2 },
        Scale { { 32000, 24000 }, true, 7.2 }, Scale { { 65535, 65535 }, true, 7.2 },
        Scale { { 12000, 16000 }, true, 5.4 }, Scale { { 11520, 2160 }, true, 3.6 },
        Scale { { 16000, 12000 }, false, std::nullopt },
        // No window size: nothing to scale to.
        Scale { { 0, 0 }, false, std::nullopt }, Scale { { 0, 0 }, true, std::nullopt },
        Scale { { -1, 600 }, true, std::nullopt }));

} // namespace

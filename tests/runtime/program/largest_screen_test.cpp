// The part of a daemon's window the show draws in: all of it up to 8K, lying as the window
// lies.
#include "runtime/program/LargestScreen.h"

#include <gtest/gtest.h>

namespace {

struct Window {
    QSize window_px;
    QSize drawn_px;
};

void PrintTo(const Window& row, std::ostream* out)
{
    *out << row.window_px.width() << 'x' << row.window_px.height();
}

class LargestScreenWithin : public ::testing::TestWithParam<Window> {};

TEST_P(LargestScreenWithin, DrawsInNoMoreThan8K)
{
    EXPECT_EQ(LargestScreen::within(GetParam().window_px), GetParam().drawn_px);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LargestScreenWithin,
    ::testing::Values(
        // Real screens, the largest among them: the whole window.
        Window { { 640, 480 }, { 640, 480 } }, Window { { 3840, 2160 }, { 3840, 2160 } },
        Window { { 7680, 4320 }, { 7680, 4320 } }, Window { { 4320, 7680 }, { 4320, 7680 } },
        Window { { 7680, 1080 }, { 7680, 1080 } },
        // Larger: the middle part of 8K's size.
        Window { { 16000, 12000 }, { 7680, 4320 } }, Window { { 32000, 24000 }, { 7680, 4320 } },
        Window { { 12000, 16000 }, { 4320, 7680 } }, Window { { 11520, 2160 }, { 7680, 2160 } },
        Window { { 7681, 7681 }, { 7680, 4320 } }));

} // namespace

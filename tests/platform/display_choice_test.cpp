// The display a mode with a window runs on, from the environment before Qt starts.
#include "platform/DisplayChoice.h"

#include <gtest/gtest.h>

namespace {

using DisplayChoice::Display;

struct Choice {
    const char* name;
    DisplayChoice::Environment environment;
    Display display;
    QByteArray qpaPlatform;
};

void PrintTo(const Choice& row, std::ostream* out)
{
    *out << row.name;
}

class DisplayChoiceTable : public ::testing::TestWithParam<Choice> {};

TEST_P(DisplayChoiceTable, ChoosesThePlatformAndNamesItToQt)
{
    const Choice& row = GetParam();
    const Display display = DisplayChoice::choose(row.environment);
    EXPECT_EQ(display, row.display);
    EXPECT_EQ(DisplayChoice::qpaPlatform(display, row.environment), row.qpaPlatform);
}

// Environment: QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, an X window to draw in.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayChoiceTable,
    ::testing::Values(
        Choice { "WaylandOnly", { "", "wayland-1", "", false }, Display::Wayland, "wayland" },
        Choice { "WaylandBesideXwayland", { "", "wayland-1", ":0", false }, Display::Wayland, "wayland" },
        Choice { "X11Only", { "", "", ":0", false }, Display::X11, "xcb" },
        Choice { "DaemonWindowOnXwayland", { "", "wayland-1", ":0", true }, Display::X11, "xcb" },
        Choice { "DaemonWindowOnX11", { "", "", ":0", true }, Display::X11, "xcb" },
        Choice { "DaemonWindowWithWaylandOnly", { "", "wayland-1", "", true }, Display::NoX11ForDaemon, "" },
        Choice { "DaemonWindowWithNoDisplay", { "", "", "", true }, Display::None, "" },
        Choice { "NoDisplay", { "", "", "", false }, Display::None, "" },
        // What QT_QPA_PLATFORM names holds, and stays as it is.
        Choice { "RequestedXcbInAWaylandSession", { "xcb", "wayland-1", ":0", false }, Display::X11, "" },
        Choice { "RequestedWaylandBesideX11", { "wayland", "", ":0", true }, Display::Wayland, "" },
        Choice { "RequestedWaylandEgl", { "wayland-egl", "wayland-1", "", false }, Display::Wayland, "" },
        Choice { "RequestedOffscreen", { "offscreen", "", "", true }, Display::Requested, "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

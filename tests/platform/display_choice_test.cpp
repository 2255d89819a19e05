// The display a mode with a window runs on, from the environment before Qt starts.
#include "platform/DisplayChoice.h"

#include <gtest/gtest.h>

namespace {

using DisplayChoice::Choice;
using DisplayChoice::Display;

// One environment and the choices it has to give, in the order they are to be tried. The name also
// becomes the last part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Row {
    const char* name;
    DisplayChoice::Environment environment;
    QList<Choice> choices;
};

// GoogleTest finds this overload by the type of its argument and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class DisplayChoiceTable : public ::testing::TestWithParam<Row> {};

// The whole list is compared, so a surplus fallback fails as much as a missing one. With both
// wayland-1 and :0 set and nothing requested, the list is Wayland alone. With a daemon's window it
// is X11 alone, and "wayland;xcb" then gives X11 once, not twice.
TEST_P(DisplayChoiceTable, ListsTheDisplaysToTryAndThePlatformEachNamesToQt)
{
    const Row& row = GetParam();
    const QList<Choice> choices = DisplayChoice::choices(row.environment);
    // Has to stop the test on a difference, since the loop uses the same index for both lists.
    ASSERT_EQ(choices.size(), row.choices.size());
    for (qsizetype i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].display, row.choices[i].display) << "choice " << i;
        // Compared apart from the display because one display can go with several platform names:
        // "wayland" and "wayland-egl" both give Display::Wayland, and the name asked for is kept.
        // Where there is no display to use, the name is empty.
        EXPECT_EQ(choices[i].qpaPlatform, row.choices[i].qpaPlatform) << "choice " << i;
    }
}

// The two usual choices, shared by the rows below. Rows that expect another platform name or no
// usable display spell out their own.
const Choice x11 { Display::X11, "xcb" };
const Choice wayland { Display::Wayland, "wayland" };

// Environment: QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, an X window to draw in.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayChoiceTable,
    ::testing::Values(
        Row { "WaylandOnly", { "", "wayland-1", "", false }, { wayland } },
        Row { "WaylandBesideXwayland", { "", "wayland-1", ":0", false }, { wayland } },
        Row { "X11Only", { "", "", ":0", false }, { x11 } },
        Row { "DaemonWindowOnXwayland", { "", "wayland-1", ":0", true }, { x11 } },
        Row { "DaemonWindowOnX11", { "", "", ":0", true }, { x11 } },
        Row { "DaemonWindowWithWaylandOnly", { "", "wayland-1", "", true }, { { Display::NoX11ForDaemon, "" } } },
        Row { "DaemonWindowWithNoDisplay", { "", "", "", true }, { { Display::None, "" } } },
        Row { "NoDisplay", { "", "", "", false }, { { Display::None, "" } } },
        // What QT_QPA_PLATFORM names holds.
        Row { "RequestedXcbInAWaylandSession", { "xcb", "wayland-1", ":0", false }, { x11 } },
        Row { "RequestedWaylandBesideX11", { "wayland", "", ":0", false }, { wayland } },
        Row { "RequestedWaylandEgl", { "wayland-egl", "wayland-1", "", false },
              { { Display::Wayland, "wayland-egl" } } },
        Row { "RequestedOffscreen", { "offscreen", "", "", true }, { { Display::Requested, "offscreen" } } },
        Row { "EmptyEntriesOfTheListAreNone", { ";", "wayland-1", "", false }, { wayland } },
        // A list is tried in its order, as Qt takes the first platform that starts.
        Row { "WaylandThenXcb", { "wayland;xcb", "wayland-1", ":0", false }, { wayland, x11 } },
        Row { "XcbThenWayland", { "xcb;wayland", "wayland-1", ":0", false }, { x11, wayland } },
        Row { "WaylandThenOffscreen", { "wayland;offscreen", "", "", false },
              { wayland, { Display::Requested, "offscreen" } } },
        // A daemon's window is an X window, drawn through X11 whatever Wayland platform is
        // asked for.
        Row { "RequestedWaylandWithADaemonWindow", { "wayland", "wayland-1", ":0", true }, { x11 } },
        Row { "RequestedWaylandWithADaemonWindowOnX11", { "wayland", "", ":0", true }, { x11 } },
        Row { "RequestedWaylandEglWithADaemonWindow", { "wayland-egl", "wayland-1", ":0", true }, { x11 } },
        Row { "WaylandThenXcbWithADaemonWindow", { "wayland;xcb", "wayland-1", ":0", true }, { x11 } },
        Row { "RequestedWaylandWithADaemonWindowAndNoX11", { "wayland", "wayland-1", "", true },
              { { Display::NoX11ForDaemon, "" } } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

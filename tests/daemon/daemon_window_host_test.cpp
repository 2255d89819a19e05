// The show in a daemon's window on the fake platform under the virtual clock: the window
// is named to the platform with the stage's scale; a window that changes its size so that
// the stage needs another scale starts the program anew with its whole command line and
// the desktop's own scale, one that keeps the scale leaves the show playing; a named
// window that is not there at the program's first look is missing, one destroyed since
// is not (the platform ends the program for it); one destroyed while the show plays ends
// the show; a run without a show names no window to the platform; whether the show draws
// in a daemon's window is known before the display is asked.
#include "daemon/DaemonWindow.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t Window = 0x1a00007;

// The variables a run in a daemon's window sets, as they were before the test.
class SavedEnvironment {
public:
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved {
        { "XSCREENSAVER_WINDOW", qgetenv("XSCREENSAVER_WINDOW") },
        { "QT_SCALE_FACTOR", qgetenv("QT_SCALE_FACTOR") },
        { "QT_ENABLE_HIGHDPI_SCALING", qgetenv("QT_ENABLE_HIGHDPI_SCALING") },
    };
};

// A run started by a daemon with its window's id on the command line.
struct DaemonRun {
    explicit DaemonRun(const QString& switches, QSize window_px)
    {
        qunsetenv("XSCREENSAVER_WINDOW");
        show.platform.windowHosts().hostWindows[Window] = QRect(QPoint(), window_px);
        for (const QString& word : ("chronivex " + switches).split(' '))
            words.push_back(word.toLocal8Bit());
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        QString error;
        const auto hack = HackSwitches::parse(switches, &error);
        window.emplace(hack, true, argv);
        window->take(show.platform.windowHosts());
        window->applyTo(show.platform.windowHosts());
        show.start(switches);
        window->follow(show.platform.windowHosts(), show.platform.process());
    }

    bool playing() const { return show.forms.tavoForm && show.forms.tavoForm->opening().running(); }

    SavedEnvironment environment;
    ShowHarness show;
    std::vector<QByteArray> words;
    std::vector<char*> argv;
    std::optional<DaemonWindow> window;
};

struct Resize {
    const char* name;
    const char* switches;
    QSize from_px;
    QSize to_px;
    // The stage's shrink the platform was given, 1 for none.
    double shrink;
    bool startsAnew;
};

void PrintTo(const Resize& row, std::ostream* out)
{
    *out << row.name;
}

class DaemonWindowResized : public ::testing::TestWithParam<Resize> {};

TEST_P(DaemonWindowResized, StartsAnewOnlyForAnotherScale)
{
    const Resize& resize = GetParam();
    const QByteArray desktopScale = qgetenv("QT_SCALE_FACTOR");
    DaemonRun run(resize.switches, resize.from_px);
    EXPECT_EQ(run.show.platform.windowHosts().daemonWindow, Window);
    EXPECT_DOUBLE_EQ(run.show.platform.windowHosts().stageShrink, resize.shrink);
    run.show.scheduler.advanceTo(5000);
    ASSERT_TRUE(run.playing());

    run.show.platform.resizeWindow(Window, resize.to_px);
    run.show.scheduler.advanceTo(10000);
    if (resize.startsAnew) {
        ASSERT_EQ(run.show.platform.process().startsAnew.size(), 1u);
        EXPECT_EQ(run.show.platform.process().startsAnew.front().join(' '), "chronivex " + QString(resize.switches));
        // The new start chooses its scale afresh from the desktop's.
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), desktopScale);
    } else {
        EXPECT_TRUE(run.show.platform.process().startsAnew.empty());
        EXPECT_TRUE(run.playing());
    }
    EXPECT_TRUE(run.show.platform.process().runtimeErrors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DaemonWindowResized,
    ::testing::Values(
        // xscreensaver-settings' preview pane, then the daemon's full screen.
        Resize { "APreviewToTheFullScreen", "--window-id 0x1a00007 --no-tour", { 665, 373 }, { 1330, 746 }, 373.0 / 600,
                 true },
        Resize { "APreviewAPixelLarger", "--window-id 0x1a00007 --no-tour", { 665, 373 }, { 666, 374 }, 373.0 / 600,
                 false },
        Resize { "AFullScreenToALargerOne", "--window-id 0x1a00007 --no-tour", { 1024, 768 }, { 1920, 1080 }, 1,
                 false },
        // Filled at twice the stage, then at its own size.
        Resize { "FilledToHalfTheScale", "--window-id 0x1a00007 --no-tour -fill", { 1600, 1200 }, { 800, 600 }, 1,
                 true },
        Resize { "FilledWiderAtTheSameScale", "--window-id 0x1a00007 --no-tour -fill", { 1600, 1200 }, { 1700, 1200 },
                 1, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DaemonWindowMissing, IsTheNamedWindowThatWasNotThereAtTheFirstLook)
{
    SavedEnvironment environment;
    ShowHarness show;
    const struct {
        const char* name;
        const char* named;
        // Destroyed by its daemon after the program first looked at it, before Qt ran.
        bool goneSince;
        bool missing;
    } cases[] = {
        { "there", "0x1a00007", false, false },
        { "gone since", "0x1a00007", true, false },
        { "another window", "0x1a00008", false, true },
        { "no id", "junk", false, true },
        { "a blank", " ", false, true },
        { "a tab", "\t", false, true },
        { "none named", "", false, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        show.platform.windowHosts().hostWindows[Window] = QRect(0, 0, 1024, 768);
        qputenv("XSCREENSAVER_WINDOW", row.named);
        DaemonWindow window(std::nullopt, true, {});
        window.take(show.platform.windowHosts());
        if (row.goneSince)
            show.platform.windowHosts().hostWindows.erase(Window);
        window.applyTo(show.platform.windowHosts());
        EXPECT_EQ(window.missing(), row.missing);
    }
}

TEST(DaemonWindowNamed, OnlyForAShow)
{
    SavedEnvironment environment;
    ShowHarness show;
    show.platform.windowHosts().hostWindows[Window] = QRect(0, 0, 1024, 768);
    qputenv("XSCREENSAVER_WINDOW", "0x1a00007");
    DaemonWindow window(std::nullopt, false, {});
    window.take(show.platform.windowHosts());
    window.applyTo(show.platform.windowHosts());
    EXPECT_EQ(show.platform.windowHosts().daemonWindow, 0);
}

// Whether the show draws in a daemon's window, an X window, is known before any display
// is asked: -root names its window, the root window, though only the display gives it.
TEST(DaemonWindowNamed, BeforeTheDisplayIsAsked)
{
    SavedEnvironment environment;
    QString error;
    qputenv("XSCREENSAVER_WINDOW", "0x1a00007");
    EXPECT_TRUE(DaemonWindow(std::nullopt, true, {}).present());
    EXPECT_FALSE(DaemonWindow(std::nullopt, false, {}).present());
    qunsetenv("XSCREENSAVER_WINDOW");
    EXPECT_FALSE(DaemonWindow(std::nullopt, true, {}).present());
    EXPECT_FALSE(DaemonWindow(HackSwitches::parse("--no-tour", &error), true, {}).present());
    EXPECT_TRUE(DaemonWindow(HackSwitches::parse("--root", &error), true, {}).present());
    EXPECT_TRUE(DaemonWindow(HackSwitches::parse("--window-id 0x1a00007", &error), true, {}).present());
}

TEST(DaemonWindowGone, EndsTheShowAsACloseDoes)
{
    DaemonRun run("--window-id 0x1a00007 --no-tour", { 1024, 768 });
    run.show.platform.process().onCloseRequest([&run] { run.show.forms.tavoForm->requestClose(); });
    run.show.scheduler.advanceTo(5000);
    ASSERT_TRUE(run.playing());

    run.show.scheduler.post(6000, [&run] { run.show.platform.destroyWindow(Window); });
    run.show.scheduler.advanceTo(7000);
    EXPECT_FALSE(run.show.forms.tavoForm && run.show.forms.tavoForm->isLoaded());
    EXPECT_TRUE(run.show.platform.process().startsAnew.empty());
    EXPECT_TRUE(run.show.platform.process().runtimeErrors.isEmpty());
}

} // namespace

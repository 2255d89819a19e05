// The Wayland display checked before Qt starts: which socket WAYLAND_DISPLAY names, and a
// compositor that takes the connection but never answers, or closes it at once.
#include "platform/WaylandDisplay.h"

#include "support/UnixSocket.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using WaylandDisplay::Reach;

struct SocketName {
    const char* name;
    // Bytes and not QString, since a path need not be valid UTF-8; the last row has such bytes in
    // both parts.
    QByteArray runtimeDir;
    QByteArray display;
    QByteArray path;
};

void PrintTo(const SocketName& row, std::ostream* out)
{
    *out << row.name;
}

class WaylandSocketPath : public ::testing::TestWithParam<SocketName> {};

TEST_P(WaylandSocketPath, IsFoundAsTheWaylandLibraryFindsIt)
{
    const SocketName& row = GetParam();
    EXPECT_EQ(WaylandDisplay::socketPath(row.runtimeDir, row.display), row.path);
}

// A display that starts with a slash stands alone; a relative one is appended to the folder
// unchanged, so "./wayland-1" keeps its dot.
INSTANTIATE_TEST_SUITE_P(
    Names, WaylandSocketPath,
    ::testing::Values(
        SocketName { "NameInTheRuntimeFolder", "/run/user/1000", "wayland-1", "/run/user/1000/wayland-1" },
        SocketName { "RelativePath", "/run/user/1000", "./wayland-1", "/run/user/1000/./wayland-1" },
        SocketName { "WholePath", "/run/user/1000", "/tmp/w/wayland-1", "/tmp/w/wayland-1" },
        SocketName { "UnsetMeansWayland0", "/run/user/1000", "", "/run/user/1000/wayland-0" },
        SocketName { "BytesThatAreNotUtf8", "/run/\xe9", "w\xff", "/run/\xe9/w\xff" }),
    [](const auto& info) { return std::string(info.param.name); });

struct WaylandReach : ::testing::Test {
    // reach() is given only a timeout, so the socket's path gets to it through the environment;
    // being absolute, it needs no runtime folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("WAYLAND_DISPLAY", socketPath);
    }
    void TearDown() override { qunsetenv("WAYLAND_DISPLAY"); }

    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QByteArray socketPath { dir.filePath("wayland-test").toUtf8() };
};

TEST_F(WaylandReach, ACompositorThatNeverAnswersIsGivenUpAfterTheTimeout)
{
    const UnixSocket silent(socketPath);
    ASSERT_TRUE(silent.listening());
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(WaylandDisplay::reach(300ms), Reach::NoAnswer);
    // Slightly under the 300 ms asked for, which leaves room for rounding between clocks.
    EXPECT_GE(waited.elapsed(), 250) << "it waited for an answer";
    EXPECT_LT(waited.elapsed(), 5000) << "the wait has its bound";
}

TEST_F(WaylandReach, NoSocketOrAConnectionClosedAtOnceIsNoConnection)
{
    EXPECT_EQ(WaylandDisplay::reach(5s), Reach::NoConnection);
    const UnixSocket closing(socketPath);
    ASSERT_TRUE(closing.listening());
    // On a thread of its own, because reach() blocks this one while the connection is accepted and
    // closed.
    std::thread compositor([&] { closing.acceptAndClose(); });
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(WaylandDisplay::reach(5s), Reach::NoConnection);
    // Well below the 5 s timeout, so a wait that merely ran out would fail here.
    EXPECT_LT(waited.elapsed(), 4000) << "a closed connection is not waited for";
    // A std::thread destroyed while still joinable terminates the program.
    compositor.join();
}

} // namespace

// One show per Wayland session or X display, one idle starter likewise: the lock in the
// runtime folder, held by one process at a time, free again when its holder dies however
// it dies.
#include "platform/SessionLock.h"
#include "support/ChildProcess.h"

#include "support/UnixSocket.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Built anew for each test, so no lock file is carried over from one test to the next.
struct SessionLockTest : ::testing::Test {
    QTemporaryDir runtimeDir;
    QString error;
};

TEST_F(SessionLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    // On the heap, so that reset() below can destroy the holder, and with it the lock, while
    // second lives on.
    auto first = std::make_unique<SessionLock>();
    ASSERT_TRUE(first->take(runtimeDir.path(), "wayland-1", &error)) << qPrintable(error);
    SessionLock second;
    // A refusal is false with an empty error; a failure is false with a reason. Callers can tell
    // the two apart only by the text.
    EXPECT_FALSE(second.take(runtimeDir.path(), "wayland-1", &error));
    EXPECT_TRUE(error.isEmpty()) << "another show is no failure: " << qPrintable(error);
    SessionLock otherSession;
    EXPECT_TRUE(otherSession.take(runtimeDir.path(), "wayland-2", &error)) << "each display has its own lock";
    first.reset();
    // The object that was refused before may simply try again.
    EXPECT_TRUE(second.take(runtimeDir.path(), "wayland-1", &error));
}

TEST_F(SessionLockTest, KilledHolderLeavesNoStaleLock)
{
    // The child reports through the pipe once it has tried the lock, so the parent's own attempt
    // cannot come before it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child sleeps with the lock held until SIGKILL, which runs no destructor: only the
        // kernel can let the lock go.
        SessionLock lock;
        const char taken = lock.take(runtimeDir.path(), "wayland-1", &error) ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(taken, 'y');
    SessionLock lock;
    EXPECT_FALSE(lock.take(runtimeDir.path(), "wayland-1", &error));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid() has returned, so the holder is really gone by now; right after kill() alone it
    // might still be ending.
    EXPECT_TRUE(lock.take(runtimeDir.path(), "wayland-1", &error)) << qPrintable(error);
}

TEST_F(SessionLockTest, DisplayGivenAsAPathNamesAFileInTheRuntimeFolder)
{
    // Slashes turn into underscores, which keeps the whole display path within one file name:
    // /run/user/1000/wayland-0 gives _run_user_1000_wayland-0.
    EXPECT_EQ(SessionLock::path("/run/user/1000", "/run/user/1000/wayland-0"),
              "/run/user/1000/chronivex-_run_user_1000_wayland-0.lock");
    SessionLock lock;
    // The display's own folder need not exist, as the lock file goes into the runtime folder.
    EXPECT_TRUE(lock.take(runtimeDir.path(), "/somewhere/wayland-0", &error)) << qPrintable(error);
}

TEST_F(SessionLockTest, EveryNameOfOneCompositorsSocketIsOneLock)
{
    const QString dir = runtimeDir.path();
    const UnixSocket first((dir + "/wayland-1").toUtf8());
    const UnixSocket second((dir + "/wayland-2").toUtf8());
    ASSERT_TRUE(first.listening() && second.listening());
    // link-1 is a symbolic link to wayland-1, so both names lead to one socket.
    ASSERT_TRUE(QFile::link(dir + "/wayland-1", dir + "/link-1"));
    const QString lock = SessionLock::path(dir, "wayland-1");
    EXPECT_TRUE(lock.startsWith(dir + "/chronivex-")) << qPrintable(lock);
    // Relative names count from the runtime folder. Links, doubled slashes and "./" must not make
    // a second lock, or one compositor could get two shows.
    const QStringList names { "./wayland-1", "link-1", "./link-1", dir + "/wayland-1", dir + "//wayland-1",
                              dir + "/./wayland-1", dir + "/link-1" };
    for (const QString& name : names)
        EXPECT_EQ(SessionLock::path(dir, name).toStdString(), lock.toStdString()) << qPrintable(name);
    EXPECT_NE(SessionLock::path(dir, "wayland-2").toStdString(), lock.toStdString())
        << "another compositor is another session";

    // The same rule through take(): held by the full path, refused by the link's name.
    SessionLock show;
    ASSERT_TRUE(show.take(dir, dir + "/wayland-1", &error)) << qPrintable(error);
    SessionLock secondShow;
    EXPECT_FALSE(secondShow.take(dir, "link-1", &error));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

TEST_F(SessionLockTest, EveryNameOfOneXDisplayIsOneLockForEachHolder)
{
    const QString dir = runtimeDir.path();
    const QString lock = SessionLock::x11Path(dir, ":5");
    EXPECT_EQ(lock, dir + "/chronivex-x11-5.lock");
    // The screen number after the dot is dropped and "unix" is the local host, so all four are
    // display 5.
    for (const QString name : { ":5.0", ":5.1", "unix:5", "unix:5.0" })
        EXPECT_EQ(SessionLock::x11Path(dir, name).toStdString(), lock.toStdString()) << qPrintable(name);
    // ":50" merely begins like ":5", and a name with a host, even localhost, counts as another
    // display.
    for (const QString other : { ":50", ":6", "remote:5", "localhost:5" })
        EXPECT_NE(SessionLock::x11Path(dir, other).toStdString(), lock.toStdString()) << qPrintable(other);
    // In a display given as a path, slashes become underscores and the colon before the number a
    // hyphen.
    EXPECT_EQ(SessionLock::x11Path(dir, "/tmp/launch/org.x:0"), dir + "/chronivex-x11-_tmp_launch_org.x-0.lock");
    // Without a runtime folder there is no path at all, rather than one at the root.
    EXPECT_TRUE(SessionLock::x11Path("", ":5").isEmpty());

    SessionLock show;
    ASSERT_TRUE(show.takePath(lock, &error)) << qPrintable(error);
    SessionLock secondShow;
    EXPECT_FALSE(secondShow.takePath(SessionLock::x11Path(dir, "unix:5.0"), &error));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    // The show still holds its lock here, so this succeeds only because the starter's file has
    // another name.
    SessionLock starter;
    EXPECT_TRUE(starter.takePath(SessionLock::x11Path(dir, ":5", SessionLock::IdleStarter), &error))
        << "the idle starter's lock is not the show's";
    // The number 5 is the same as the X display's; the x11- part of the name keeps the two apart.
    SessionLock waylandStarter;
    EXPECT_TRUE(waylandStarter.take(dir, "wayland-5", &error)) << "a Wayland session is another session";
}

TEST_F(SessionLockTest, NoRuntimeFolderOrAnUnwritableOneIsSaid)
{
    SessionLock unset;
    EXPECT_FALSE(unset.take("", "wayland-1", &error));
    EXPECT_EQ(error, "XDG_RUNTIME_DIR is not set, so no lock file can be kept");
    SessionLock missing;
    // The text of the first failure is still in error; cleared, what follows can only come from
    // the second take().
    error.clear();
    EXPECT_FALSE(missing.take(runtimeDir.path() + "/gone", "wayland-1", &error));
    EXPECT_TRUE(error.startsWith("cannot open the lock file " + runtimeDir.path() + "/gone/chronivex-wayland-1.lock: "))
        << qPrintable(error);
}

// A lock file left by another user (a show started with sudo): one the user may read is
// locked through a read-only descriptor, and holds off a second show; one the user may not
// even read is named in the reason. Tried without the superuser's right to ignore
// permissions, in a child process.
TEST_F(SessionLockTest, ALockFileOfAnotherUserIsLockedReadOnlyOrNamed)
{
    // The file belongs to the test's own user; the missing write permission stands in for another
    // owner.
    struct Case {
        const char* what;
        QFile::Permissions mode;
        bool taken;
    };
    const QString path = SessionLock::path(runtimeDir.path(), "wayland-1");
    for (const Case& c : { Case { "readable", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, true },
                           Case { "unreadable", {}, false } }) {
        SCOPED_TRACE(c.what);
        // The file of the case before has no write permission and could not be opened for writing
        // again. Removing it needs only rights on the folder.
        QFile::remove(path);
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.close();
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        // The child gives up its rights for good, while the test process keeps its own for the
        // next case.
        const std::optional<QByteArray> report = reportFromAChild([&] {
            QString why;
            if (!dropTheRightToIgnorePermissions(&why))
                return "S" + why.toUtf8();
            SessionLock lock;
            const bool taken = lock.take(runtimeDir.path(), "wayland-1", &error);
            // With an error text of its own, so that the report carries the first attempt's
            // reason.
            SessionLock second;
            QString secondError;
            const bool secondTaken = second.take(runtimeDir.path(), "wayland-1", &secondError);
            // Two digits, then the first attempt's error: "10" when the first took the lock and
            // the second was refused, "00cannot open..." when the file is unreadable. A report
            // that starts with S says why the rights could not be dropped.
            return QByteArray(taken ? "1" : "0") + (secondTaken ? "1" : "0") + error.toUtf8();
        });
        ASSERT_TRUE(report) << "the child process failed";
        ASSERT_FALSE(report->startsWith('S')) << report->toStdString();
        const QString said = QString::fromUtf8(report->sliced(2));
        EXPECT_EQ(report->at(0), c.taken ? '1' : '0') << said.toStdString();
        // The second digit tells something only when the first attempt holds the lock; otherwise
        // the reason is compared.
        if (c.taken)
            EXPECT_EQ(report->at(1), '0') << "a second show took the lock as well";
        else
            EXPECT_EQ(said, "cannot open the lock file " + path + ": Permission denied");
    }
}

} // namespace

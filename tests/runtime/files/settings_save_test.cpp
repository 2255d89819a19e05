// The settings store on real files in a private config folder: what a save writes, what
// it keeps, and what it refuses.
#include "support/SettingsFolder.h"

#include <QFileInfo>
#include <QLockFile>

#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(SettingsStoreFiles, SaveCreatesFolderAndFile)
{
    EXPECT_TRUE(store.SaveSetting("Tavorin", "ScreenSaver", "Video", "1"));
    EXPECT_EQ(read(file()), "[ScreenSaver]\nVideo=1\n");
    EXPECT_EQ(video(), "1");
}

TEST_F(SettingsStoreFiles, SaveOverAnUnparsableFileKeepsItBeside)
{
    const QByteArray garbage("[ScreenSaver\nVideo=\"1\n\x01\x02");
    write(garbage);
    EXPECT_TRUE(store.SaveSetting("Tavorin", "ScreenSaver", "Video", "0"));
    EXPECT_EQ(video(), "0");
    EXPECT_EQ(read(file() + ".bad"), garbage);
}

TEST_F(SettingsStoreFiles, SaveFailureReturnsFalse)
{
    // A file where the folder should be.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(store.SaveSetting("Tavorin", "ScreenSaver", "Video", "1"));
    EXPECT_EQ(video(), "0");
}

TEST_F(SettingsStoreFiles, SaveKeepsEveryOtherByteAndTheFilesMode)
{
    const QByteArray before("; Kommentar f\xfcr mich\r\n[Other]\r\nName=J\xfcrgen\r\n[ScreenSaver]\r\nVideo=0\r\n");
    write(before);
    ASSERT_TRUE(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
    // A second name of the old file: the save must leave its bytes alone and put a new
    // file in place, so that no moment shows a half-written one.
    const QString snapshot = config.path() + "/snapshot";
    ASSERT_EQ(::link(QFile::encodeName(file()).constData(), QFile::encodeName(snapshot).constData()), 0);

    EXPECT_TRUE(save());
    QByteArray after = before;
    after.replace("Video=0", "Video=1");
    EXPECT_EQ(read(file()), after);
    EXPECT_EQ(read(snapshot), before);
    struct stat mode {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 07777, 0600u);
    EXPECT_FALSE(QFile::exists(file() + ".bad"));
    EXPECT_FALSE(QFile::exists(file() + ".lock"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no file left behind";
}

// The check for lines it cannot read is made on the file being saved over, also after
// the same program has read the file at its start.
TEST_F(SettingsStoreFiles, SaveAfterAReadKeepsAFileWithUnreadableLinesBeside)
{
    const QByteArray before("[ScreenSaver]\nVideo=0\nthis line has no equals sign\n; \xe4\xf6\xfc\n");
    write(before);
    EXPECT_EQ(video(), "0");
    EXPECT_TRUE(save());
    EXPECT_EQ(read(file() + ".bad"), before);
    QByteArray after = before;
    after.replace("Video=0", "Video=1");
    EXPECT_EQ(read(file()), after);
    EXPECT_EQ(video(), "1");

    // A copy that cannot be kept stops the save: the file stays as it was. Here a folder
    // stands where the copy's new file is written.
    const QString copysNewFile = file() + ".bad.new-" + QString::number(::getpid());
    ASSERT_TRUE(QDir().mkpath(copysNewFile));
    write(before);
    QString reason;
    EXPECT_FALSE(save(&reason));
    EXPECT_TRUE(reason.contains("Tavorin.ini.bad.new-")) << reason.toStdString();
    EXPECT_EQ(read(file()), before);
    EXPECT_TRUE(QFileInfo(copysNewFile).isDir());
}

TEST_F(SettingsStoreFiles, SaveWritesThroughALinkToAFileButNeverToAnythingElse)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString target = config.path() + "/dotfiles/Tavorin.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    {
        SCOPED_TRACE("link to a regular file");
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[ScreenSaver]\nVideo=0\n");
        out.close();
        ASSERT_TRUE(QFile::link(target, file()));
        EXPECT_TRUE(save());
        EXPECT_EQ(QFileInfo(file()).symLinkTarget(), target);
        EXPECT_EQ(read(target), "[ScreenSaver]\nVideo=1\n");
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QFile::remove(target));
    }

    struct OddTarget {
        const char* what;
        std::function<bool()> make;
    };
    const OddTarget targets[] = {
        { "FIFO", [&] { return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0; } },
        { "folder", [&] { return QDir().mkpath(target); } },
        // A device of our own (the null device's numbers), not the system's.
        { "device",
          [&] { return ::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; } },
    };
    for (const OddTarget& t : targets) {
        SCOPED_TRACE(t.what);
        if (!t.make()) {
            std::printf("cannot make a %s here; not tried\n", t.what);
            continue;
        }
        struct stat made {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &made), 0);
        ASSERT_TRUE(QFile::link(target, file()));
        QString reason;
        EXPECT_FALSE(save(&reason));
        EXPECT_TRUE(reason.contains("not a regular file")) << reason.toStdString();
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, made.st_ino);
        EXPECT_EQ(after.st_mode, made.st_mode);
        EXPECT_EQ(QFileInfo(file()).symLinkTarget(), target);
        ASSERT_TRUE(QFile::remove(file()));
        QFile::remove(target);
        QDir(target).removeRecursively();
    }
}

// A lock of another writer is waited for a second at most; a lock that is no plain file
// is not waited for at all. The file stays as it was.
TEST_F(SettingsStoreFiles, ALockThatCannotBeTakenWithinASecondRefusesTheSave)
{
    write("[ScreenSaver]\nVideo=0\n");
    const QString lock = file() + ".lock";
    struct LockCase {
        const char* what;
        std::function<bool()> make;
        std::function<void()> remove;
    };
    std::optional<QLockFile> held;
    const LockCase cases[] = {
        { "folder", [&] { return QDir().mkpath(lock); }, [&] { QDir(lock).removeRecursively(); } },
        { "dangling link", [&] { return QFile::link(config.path() + "/nowhere", lock); },
          [&] { QFile::remove(lock); } },
        { "FIFO", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; },
          [&] { QFile::remove(lock); } },
        { "held by another writer", [&] { return held.emplace(lock).tryLock(0); }, [&] { held.reset(); } },
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        QString reason;
        qint64 took_ms = 0;
        auto saving = std::async(std::launch::async, [&] { return save(&reason, &took_ms); });
        if (saving.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(lock).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the save waits on the lock";
        }
        EXPECT_FALSE(saving.get());
        EXPECT_LT(took_ms, 2000);
        EXPECT_TRUE(reason.contains("Tavorin.ini.lock")) << reason.toStdString();
        EXPECT_EQ(read(file()), "[ScreenSaver]\nVideo=0\n");
        c.remove();
    }
    EXPECT_TRUE(save());
}

// A lock left by a writer that died is taken over, where the folder lets it be removed.
TEST_F(SettingsStoreFiles, AStaleLockIsTakenOverOrRefusedWithinASecond)
{
    write("[ScreenSaver]\nVideo=0\n");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        QLockFile lock(file() + ".lock");
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(QFile::exists(file() + ".lock"));

    for (const bool readOnly : { true, false }) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "writable folder");
        ASSERT_TRUE(QFile::setPermissions(folder(), readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The superuser may write into a read-only folder.
        const bool mayRemoveTheLock = !readOnly || ::geteuid() == 0;
        qint64 took_ms = 0;
        EXPECT_EQ(save(nullptr, &took_ms), mayRemoveTheLock);
        EXPECT_LT(took_ms, 2000);
        EXPECT_EQ(read(file()), mayRemoveTheLock ? "[ScreenSaver]\nVideo=1\n" : "[ScreenSaver]\nVideo=0\n");
        if (mayRemoveTheLock)
            break;
    }
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SettingsStoreFiles, TextsThatAreNoSingleLineAreRefused)
{
    for (const char* text : { "1\n[Other]", "1\r", "\"1\"" }) {
        EXPECT_FALSE(store.SaveSetting("Tavorin", "ScreenSaver", "Video", text));
        EXPECT_FALSE(QFile::exists(file()));
    }
}

} // namespace

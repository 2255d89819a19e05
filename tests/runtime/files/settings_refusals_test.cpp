// OK on a disk that refuses the settings: the message names the system's reason in plain
// words, and the file stays as it was. Each case runs in a child process of its own, where
// a small disk can be mounted and the superuser's rights dropped without touching the
// machine or the test program.
#include "runtime/files/SettingsStore.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QByteArray Stored("[ScreenSaver]\nVideo=0\n");

// Mounts of this process's own, undone when it ends. The superuser has them at once;
// another user through a user namespace of its own where the system allows one.
bool privateMounts(QString* why)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            *why = QStringLiteral("neither the right to mount nor a user namespace: %1").arg(strerror(errno));
            return false;
        }
        const auto put = [](const char* file, const QByteArray& text) {
            QFile out(file);
            return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
        };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1");
        put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = QStringLiteral("no private mounts: %1").arg(strerror(errno));
        return false;
    }
    return true;
}

bool mountSmallDisk(const QString& folder, QString* why)
{
    if (!privateMounts(why))
        return false;
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
        *why = QStringLiteral("no tmpfs: %1").arg(strerror(errno));
        return false;
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

struct Refusal {
    const char* name;
    // Readies the disk in the child; false, with why, when this machine cannot.
    bool (*prepare)(const QString& folder, QString* why);
    // What the message must hold.
    std::vector<const char*> words;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const Refusal refusals[] = {
    { "DiskFull",
      [](const QString& folder, QString* why) {
          if (!mountSmallDisk(folder, why) || !writeFile(folder + "/Tavorin.ini", Stored))
              return false;
          // Fills the disk to its last byte.
          QFile filler(folder + "/filler");
          filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
          while (filler.write(QByteArray(512, 'x')) > 0) {
          }
          return true;
      },
      { "the disk is full", "No space left on device", "/Tavorin" } },
    { "DiskReadOnly",
      [](const QString& folder, QString* why) {
          if (!mountSmallDisk(folder, why) || !writeFile(folder + "/Tavorin.ini", Stored))
              return false;
          if (::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
              *why = QStringLiteral("no read-only remount: %1").arg(strerror(errno));
              return false;
          }
          return true;
      },
      { "the disk is read-only", "Read-only file system", "/Tavorin" } },
    { "FolderWithoutWritePermission",
      [](const QString& folder, QString* why) {
          return writeFile(folder + "/Tavorin.ini", Stored)
              && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther)
              && dropTheRightToIgnorePermissions(why);
      },
      { "you lack the permission", "Permission denied", "/Tavorin" } },
};

class SettingsRefusal : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

    // The folder may be left read-only, which keeps a user who is not root from removing it.
    void TearDown() override { QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    QString folder() const { return config.path() + "/Tavorin"; }

    QTemporaryDir config;
};

// In a child: readies the disk, saves, and sends back "1" or "0" for the save, the
// reason, a NUL and the file's bytes after the save; or "S" and why it could not.
QByteArray saveInAChild(const Refusal& refusal, const QString& folder)
{
    const std::optional<QByteArray> report = reportFromAChild([&] {
        QString why;
        if (!refusal.prepare(folder, &why))
            return "S" + why.toUtf8();
        SettingsStore store;
        QString reason;
        const bool saved = store.SaveSetting("Tavorin", "ScreenSaver", "Video", "1", &reason);
        QFile file(folder + "/Tavorin.ini");
        file.open(QIODevice::ReadOnly);
        return (saved ? "1" : "0") + reason.toUtf8() + '\0' + file.readAll();
    });
    return report.value_or("Sthe child process failed");
}

TEST_P(SettingsRefusal, NamesTheSystemsReasonAndKeepsTheFile)
{
    const QByteArray report = saveInAChild(GetParam(), folder());
    ASSERT_FALSE(report.isEmpty());
    if (report.startsWith('S'))
        GTEST_SKIP() << "this machine cannot give the case: " << report.sliced(1).toStdString();
    const qsizetype end = report.indexOf('\0');
    ASSERT_GT(end, 0);
    const QString reason = QString::fromUtf8(report.sliced(1, end - 1));
    std::printf("the message says: %s\n", qPrintable(reason));
    EXPECT_EQ(report[0], '0') << "saved";
    for (const char* words : GetParam().words)
        EXPECT_TRUE(reason.contains(words)) << reason.toStdString();
    EXPECT_EQ(report.sliced(end + 1), Stored);
}

INSTANTIATE_TEST_SUITE_P(Disks, SettingsRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A lock that another running program holds for longer than the store waits: the message
// names that program.
TEST(SettingsRefusalByALock, NamesTheRunningProgramThatHoldsIt)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString file = SettingsStore::filePath("Tavorin");
    ASSERT_TRUE(QDir().mkpath(config.path() + "/Tavorin"));
    ASSERT_TRUE(writeFile(file, Stored));
    const Refusal byTheTest { "LockHeld", [](const QString&, QString*) { return true; }, {} };
    QLockFile lock(file + ".lock");
    ASSERT_TRUE(lock.tryLock(0));

    const QByteArray report = saveInAChild(byTheTest, config.path() + "/Tavorin");
    ASSERT_FALSE(report.startsWith('S')) << report.toStdString();
    const qsizetype end = report.indexOf('\0');
    ASSERT_GT(end, 0);
    const QString reason = QString::fromUtf8(report.sliced(1, end - 1));
    std::printf("the message says: %s\n", qPrintable(reason));
    EXPECT_EQ(report[0], '0') << "saved";
    EXPECT_TRUE(reason.contains("another program is saving the settings just now")) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("process %1)").arg(::getpid()))) << reason.toStdString();
    EXPECT_EQ(report.sliced(end + 1), Stored);
}

} // namespace

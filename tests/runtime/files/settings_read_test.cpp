// The settings store on real files in a private config folder: where the file lies, and
// what reads as "no stored value".
#include "support/SettingsFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST_F(SettingsStoreFiles, FileLocation)
{
    EXPECT_EQ(SettingsStore::filePath("Tavorin"), file());
}

TEST_F(SettingsStoreFiles, AnUnsetOrRelativeConfigHomeMeansDotConfigInHome)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", config.path().toLocal8Bit());
    for (const char* value : { "", "relative/config", "./config" }) {
        qputenv("XDG_CONFIG_HOME", value);
        EXPECT_EQ(SettingsStore::filePath("Tavorin"), config.path() + "/.config/Tavorin/Tavorin.ini") << value;
    }
    qputenv("HOME", home);
}

// Folder names are the bytes the system gives, whatever their encoding: the setting goes
// to that very folder, never to one named with U+FFFD in their place.
TEST_F(SettingsStoreFiles, ConfigFoldersAreTheBytesTheSystemGives)
{
    struct FolderCase {
        const char* what;
        QByteArray configHome;
        QByteArray home;
        QByteArray file;
    };
    const QByteArray base = QFile::encodeName(config.path());
    const FolderCase cases[] = {
        { "XDG_CONFIG_HOME never UTF-8", base + "/x/\xff\xfe", base, base + "/x/\xff\xfe/Tavorin/Tavorin.ini" },
        { "XDG_CONFIG_HOME in Latin-1", base + "/J\xfcrgen", base, base + "/J\xfcrgen/Tavorin/Tavorin.ini" },
        { "HOME in Latin-1", "", base + "/h\xe4me", base + "/h\xe4me/.config/Tavorin/Tavorin.ini" },
        { "HOME in UTF-8", "", base + "/h\xc3\xa4me", base + "/h\xc3\xa4me/.config/Tavorin/Tavorin.ini" },
    };
    const QByteArray home = qgetenv("HOME");
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_CONFIG_HOME", c.configHome);
        qputenv("HOME", c.home);
        EXPECT_TRUE(save());
        int fd = ::open(c.file.constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << "no file at the folder's own bytes";
        char bytes[64] {};
        EXPECT_EQ(QByteArray(bytes, ::read(fd, bytes, sizeof bytes)), "[ScreenSaver]\nVideo=1\n");
        ::close(fd);
        EXPECT_EQ(video(), "1");
        // Where Qt's reading of the names would have put it.
        const QByteArray elsewhere = QFile::encodeName(QFile::decodeName(c.file));
        if (elsewhere != c.file) {
            EXPECT_FALSE(QFile::exists(QFile::decodeName(elsewhere))) << elsewhere.toStdString();
        }
    }
    qputenv("HOME", home);
    // QTemporaryDir cannot reach these names; the standard library takes them as bytes.
    std::filesystem::remove_all(base.toStdString());
}

struct StoredFile {
    const char* name;
    QByteArray bytes;
    QString video;
};

class SettingsRead : public SettingsStoreFiles, public ::testing::WithParamInterface<StoredFile> {};

TEST_P(SettingsRead, GivesTheStoredTextOrTheDefault)
{
    write(GetParam().bytes);
    EXPECT_EQ(video(), GetParam().video);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    ::testing::Values(StoredFile { "Stored", "[ScreenSaver]\nVideo=1\n", "1" },
                      StoredFile { "OtherSection", "[Other]\nVideo=1\n", "0" },
                      StoredFile { "KeyMissing", "[ScreenSaver]\nSpeed=3\n", "0" },
                      StoredFile { "Comma", "[ScreenSaver]\nVideo=1,5\n", "1,5" },
                      StoredFile { "ListOfTwo", "[ScreenSaver]\nVideo=1, 2\n", "1, 2" },
                      StoredFile { "Quoted", "[ScreenSaver]\nVideo=\"1\"\n", "1" },
                      StoredFile { "Empty", "", "0" },
                      StoredFile { "BinaryGarbage", QByteArray("\x00\xff[Scr\x01\x00=\x80\x81\n\xfe", 13), "0" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreFiles, MissingOrUnreadableFileGivesTheDefault)
{
    EXPECT_EQ(video(), "0");
    // A folder where the file should be cannot be read, even by root.
    ASSERT_TRUE(QDir().mkpath(file()));
    EXPECT_EQ(video(), "0");
}

// Everything but a regular file reads as "not there", at once: a FIFO would block an
// ordinary open until some program opens it for writing.
TEST_F(SettingsStoreFiles, WhatIsNoRegularFileReadsAsNotThereWithoutWaiting)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString elsewhere = config.path() + "/elsewhere";
    struct OddCase {
        const char* what;
        std::function<bool()> make;
    };
    const OddCase cases[] = {
        { "FIFO", [&] { return ::mkfifo(QFile::encodeName(file()).constData(), 0600) == 0; } },
        { "folder", [&] { return QDir().mkpath(file()); } },
        { "link to a FIFO",
          [&] {
              return ::mkfifo(QFile::encodeName(elsewhere).constData(), 0600) == 0
                  && QFile::link(elsewhere, file());
          } },
        { "dangling link", [&] { return QFile::link(elsewhere, file()); } },
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        auto reading = std::async(std::launch::async, [&] { return video(); });
        if (reading.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            // A writer releases the blocked reader, so the test ends.
            ::close(::open(QFile::encodeName(file()).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "reading the settings waits on the " << c.what;
        }
        EXPECT_EQ(reading.get(), "0");
        QFile::remove(file());
        QDir(file()).removeRecursively();
        QFile::remove(elsewhere);
    }
}

// Settings files are a few lines; one beyond a megabyte is neither read nor rewritten, at
// once and without holding it in memory.
TEST_F(SettingsStoreFiles, AFileBeyondTheLimitIsNeitherReadNorRewritten)
{
    const QByteArray entry("[ScreenSaver]\nVideo=1\n");
    QByteArray atLimit(SettingsStore::MaxFileBytes - entry.size(), ';');
    atLimit[atLimit.size() - 1] = '\n';
    atLimit += entry;
    write(atLimit);
    EXPECT_EQ(video(), "1");

    const QByteArray beyond = ';' + atLimit;
    write(beyond);
    EXPECT_EQ(video(), "0");
    QString reason;
    EXPECT_FALSE(save(&reason));
    EXPECT_TRUE(reason.contains("larger than 1024 KiB")) << reason.toStdString();
    EXPECT_EQ(read(file()), beyond);
}

} // namespace

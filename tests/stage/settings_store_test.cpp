// The settings store on real files in a private config folder: what reads as "no stored
// value", and what a save writes or refuses.
#include "stage/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsStoreFiles : public ::testing::Test {
protected:
    // The fixture's members, the store among them, are already constructed when this runs. A
    // failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    QString folder() const { return config.path() + "/Tavorin"; }
    QString file() const { return folder() + "/Tavorin.ini"; }

    // ASSERT macros return from the function they stand in, so this must be void. The file is
    // closed when out goes out of scope, before the store reads it.
    void write(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Gives empty bytes both for an empty file and for one that cannot be opened.
    QByteArray read(const QString& path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The default is "0", so "1" shows that a stored value was read, while "0" can be stored text
    // or the default.
    QString video() const { return store.GetSetting("Tavorin", "ScreenSaver", "Video", "0"); }

    QTemporaryDir config;
    SettingsStore store;
};

TEST_F(SettingsStoreFiles, FileLocation)
{
    EXPECT_EQ(SettingsStore::filePath("Tavorin"), file());
}

struct StoredFile {
    const char* name;
    QByteArray bytes;
    QString video;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class SettingsRead : public SettingsStoreFiles, public ::testing::WithParamInterface<StoredFile> {};

TEST_P(SettingsRead, GivesTheStoredTextOrTheDefault)
{
    write(GetParam().bytes);
    EXPECT_EQ(video(), GetParam().video);
}

// The lambda makes each row's name the test's suffix, so names must be unique and hold only
// letters, digits or underscores. The garbage row passes its length because a plain C string would
// end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    ::testing::Values(StoredFile { "Stored", "[ScreenSaver]\nVideo=1\n", "1" },
                      StoredFile { "OtherSection", "[Other]\nVideo=1\n", "0" },
                      StoredFile { "KeyMissing", "[ScreenSaver]\nSpeed=3\n", "0" },
                      StoredFile { "ListValue", "[ScreenSaver]\nVideo=1, 2\n", "0" },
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

TEST_F(SettingsStoreFiles, SaveCreatesFolderAndFile)
{
    // Nothing has called write(), so folder() does not exist yet and the save has to make it.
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
    // The old bytes must survive unchanged in Tavorin.ini.bad.
    EXPECT_EQ(read(file() + ".bad"), garbage);
}

TEST_F(SettingsStoreFiles, SaveFailureReturnsFalse)
{
    // A file where the folder should be.
    QFile blocker(folder());
    // Opening for writing creates an empty file named Tavorin, so no folder of that name can be
    // made, even by root.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(store.SaveSetting("Tavorin", "ScreenSaver", "Video", "1"));
    EXPECT_EQ(video(), "0");
}

} // namespace

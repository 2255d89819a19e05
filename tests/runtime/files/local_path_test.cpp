// File names as bytes: every name the system gives comes back as the very bytes, where
// Qt's own conversion puts U+FFFD for bytes that are no UTF-8.
#include "runtime/files/LocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::string shown(QByteArrayView bytes)
{
    return bytes.toByteArray().toPercentEncoding("/").toStdString();
}

const QByteArray names[] = {
    "/home/juergen/.config",
    "/home/j\xc3\xbcrgen/.config",             // UTF-8
    "/home/j\xfcrgen/.config",                 // Latin-1
    "/tmp/x/\xff\xfe",                         // never UTF-8
    "/tmp/\xe2\x82",                           // a character cut short
    "/tmp/\xc0\xaf",                           // an overlong "/"
    "/tmp/\xed\xa0\x80\xed\xb0\x80",           // a surrogate pair written as UTF-8
    "/tmp/\xf0\x9f\x8c\x8d/\xf4\x90\x80\x80",  // a character beyond the BMP, one beyond U+10FFFF
    "/tmp/\xed\xb2\x80",                       // what an escaped byte looks like as UTF-8
    "\x80\x81\xbf\xc2",
};

TEST(LocalPath, EveryNameComesBackAsItsBytes)
{
    for (const QByteArray& name : names) {
        EXPECT_EQ(LocalPath::toBytes(LocalPath::fromBytes(name)), name) << shown(name);
        // Qt's own conversion names another file for all but UTF-8.
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(LocalPath::fromBytes(name), QString::fromUtf8(name)) << shown(name);
        }
    }
}

// The program forms paths from such names with QDir::cleanPath(), which works on the text
// alone; QFileInfo goes through Qt's conversion and loses them.
TEST(LocalPath, PathsMadeAbsoluteAndCleanKeepTheBytes)
{
    const QString folder = LocalPath::fromBytes("/tmp/x/\xff\xfe/./data/..");
    EXPECT_EQ(LocalPath::toBytes(QDir::cleanPath(folder + "/Erde.avi")), "/tmp/x/\xff\xfe/Erde.avi");
    EXPECT_NE(LocalPath::toBytes(QFileInfo(folder + "/Erde.avi").absoluteFilePath()), "/tmp/x/\xff\xfe/Erde.avi");
    EXPECT_NE(QFile::encodeName(QFile::decodeName("/tmp/x/\xff\xfe")), "/tmp/x/\xff\xfe");

    EXPECT_EQ(LocalPath::toAbsoluteBytes(LocalPath::fromBytes("/tmp/\xff")), "/tmp/\xff");
    const QByteArray current = QFile::encodeName(QDir::currentPath());
    EXPECT_EQ(LocalPath::toAbsoluteBytes(LocalPath::fromBytes("\xff/Erde.avi")), current + "/\xff/Erde.avi");
}

TEST(LocalPath, ReadsEnvironmentVariablesAsBytes)
{
    qputenv("CHRONIVEX_LOCAL_PATH_TEST", "/home/j\xfcrgen");
    EXPECT_EQ(LocalPath::toBytes(LocalPath::fromEnvironment("CHRONIVEX_LOCAL_PATH_TEST")), "/home/j\xfcrgen");
    qunsetenv("CHRONIVEX_LOCAL_PATH_TEST");
    EXPECT_TRUE(LocalPath::fromEnvironment("CHRONIVEX_LOCAL_PATH_TEST").isEmpty());
}

} // namespace

// The system folder that holds Erde.avi, named in bytes that are no UTF-8: the video is
// read from that very folder.
#include "platform/InstallPaths.h"
#include "runtime/files/LocalPath.h"
#include "runtime/media/VideoDecoder.h"
#include "support/TestClip.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(InstallPaths, TheVideoIsReadFromTheSystemFolderAsItsBytesName)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QByteArray ascii = QFile::encodeName(base.path());
    for (const QByteArray& folder : { ascii + "/x/\xff\xfe/", ascii + "/J\xfcrgen/", ascii + "/J\xc3\xbcrgen/" }) {
        SCOPED_TRACE(folder.toPercentEncoding("/").toStdString());
        // The folder above may be the base itself.
        ::mkdir(folder.left(folder.lastIndexOf('/', folder.size() - 2)).constData(), 0755);
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
        writeClip(base.path() + "/clip.avi");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(std::rename(QFile::encodeName(base.path() + "/clip.avi").constData(), folder + "Erde.avi"), 0);

        qputenv("CHRONIVEX_SYSTEM_DIR", folder);
        const QString systemDir = InstallPaths::systemDirectory("/nowhere");
        EXPECT_EQ(LocalPath::toBytes(systemDir), folder);
        QString error;
        const auto decoder = VideoDecoder::open(systemDir + "Erde.avi", EarthBox_px, &error);
        EXPECT_TRUE(decoder) << error.toStdString();
        if (!decoder)
            continue;
        EXPECT_EQ(decoder->frameSize(), QSize(ClipWidth, ClipHeight));
        // Past the last frame the file is opened again, by the same name.
        for (int frame = 0; frame <= ClipFrames; ++frame)
            EXPECT_FALSE(decoder->nextFrame().isNull()) << "frame " << frame;
    }
    qunsetenv("CHRONIVEX_SYSTEM_DIR");
    // QTemporaryDir cannot reach these names; the standard library takes them as bytes.
    std::filesystem::remove_all(ascii.toStdString());
}

} // namespace

// A video opened ahead: on a thread of its own, and with the same result as opening it
// when the show names it.
#include "runtime/media/VideoPreload.h"
#include "support/TestClip.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

// An open that stands still until the test has its preload back, and says where it ran.
std::atomic<bool> g_preloadReturned { false };
std::atomic<bool> g_sawPreloadReturn { false };
std::thread::id g_openedOn;

std::unique_ptr<VideoDecoder> waitingOpen(const QString&, QSize, QString* error)
{
    g_openedOn = std::this_thread::get_id();
    // On the caller's thread this would wait for ever; the bound turns that into a failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!g_preloadReturned && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_sawPreloadReturn = g_preloadReturned.load();
    *error = QStringLiteral("opened");
    return nullptr;
}

TEST(VideoPreload, OpensOnAThreadOfItsOwnAndTakeWaitsForIt)
{
    VideoPreload preload(QStringLiteral("/video/Erde.avi"), EarthBox_px, waitingOpen);
    g_preloadReturned = true;
    QString error;
    EXPECT_EQ(preload.take(&error), nullptr);
    EXPECT_TRUE(g_sawPreloadReturn) << "the open ran on the caller's thread";
    EXPECT_NE(g_openedOn, std::this_thread::get_id());
    EXPECT_EQ(error, "opened") << "take returned before the open ended";
    EXPECT_EQ(preload.path(), "/video/Erde.avi");
}

// What the decoder of an opened-ahead file gives, against one opened in place: the same
// reason, or the same sizes, rate and every pixel of two rounds of frames, a video larger
// than the box scaled down alike.
TEST(VideoPreload, GivesWhatOpeningInPlaceGives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = dir.filePath("Erde.avi");
    writeClip(clip);
    const QString large = dir.filePath("large.avi");
    writeClip(large, { 640, 480 }, true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString garbage = dir.filePath("garbage.avi");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    for (const QString& path : { clip, large, garbage, dir.filePath("missing.avi") }) {
        SCOPED_TRACE(path.toStdString());
        QString inPlaceError, aheadError;
        const auto inPlace = VideoDecoder::open(path, EarthBox_px, &inPlaceError);
        const auto ahead = VideoPreload(path, EarthBox_px).take(&aheadError);
        ASSERT_EQ(ahead == nullptr, inPlace == nullptr);
        EXPECT_EQ(aheadError, inPlaceError);
        if (!inPlace)
            continue;
        EXPECT_EQ(ahead->videoSize(), inPlace->videoSize());
        EXPECT_EQ(ahead->frameSize(), inPlace->frameSize());
        EXPECT_EQ(ahead->frameDuration_ms(), inPlace->frameDuration_ms());
        for (int i = 0; i < 2 * ClipFrames; ++i)
            ASSERT_EQ(ahead->nextFrame(), inPlace->nextFrame()) << "frame " << i;
    }
}

} // namespace

// The video layer on the stage under the virtual clock: it plays only while running and
// loops, shows inside its box, and a missing or broken video shows nothing.
#include "runtime/media/MediaLayersTest.h"

#include <QMouseEvent>

namespace {

// The show's last step for the video layer: stopped.
void stop(VideoLayer& video)
{
    video.setVideoMode(VideoLayer::Stopped);
    video.setVisible(false);
    video.setVideoRun(false);
}

TEST_F(MediaLayersTest, VideoPlaysOnlyWhileRunningAndLoops)
{
    const QString path = clip();
    ASSERT_FALSE(HasFatalFailure());
    VideoLayer& video = *newVideo();
    nameAndWait(video, path);
    EXPECT_EQ(video.geometry(), QRect(Corner, QSize(ClipWidth, ClipHeight)));
    EXPECT_EQ(video.width_twips(), ClipWidth * 15.0f);

    scheduler.advance(1000);
    EXPECT_EQ(stagePixel(VideoCentre), StageColour);

    ASSERT_TRUE(runIfHidden(video));
    EXPECT_FALSE(runIfHidden(video));
    // It starts at its first frame: nothing was decoded while it waited.
    EXPECT_NEAR(qGreen(stagePixel(VideoCentre)), greyOf(0), 6);
    for (int frame = 1; frame <= ClipFrames + 1; ++frame) {
        scheduler.advance(1000 / ClipRate_fps);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(qGreen(stagePixel(VideoCentre)), greyOf(frame % ClipFrames), 6);
    }

    stop(video);
    EXPECT_EQ(stagePixel(VideoCentre), StageColour);
    scheduler.advance(1000);
    // Running again goes on from the frame it stopped at: no frame went by while stopped.
    ASSERT_TRUE(runIfHidden(video));
    EXPECT_NEAR(qGreen(stagePixel(VideoCentre)), greyOf(1), 6);
    scheduler.advance(1000 / ClipRate_fps);
    EXPECT_NEAR(qGreen(stagePixel(VideoCentre)), greyOf(2), 6);

    int moves = 0;
    video.onMouseMove = [&] { ++moves; };
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&video, &move);
    EXPECT_EQ(moves, 1);
}

// Each of the three alone holds the video at its frame; undoing it plays on from there.
TEST_F(MediaLayersTest, ModeRunOrVisibleAloneStopsTheFrames)
{
    const QString path = clip();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        std::function<void(VideoLayer&, bool)> hold;
    } holds[] = {
        { "VideoMode", [](VideoLayer& v, bool on) { v.setVideoMode(on ? VideoLayer::Stopped : VideoLayer::Running); } },
        { "VideoRun", [](VideoLayer& v, bool on) { v.setVideoRun(!on); } },
        { "Visible", [](VideoLayer& v, bool on) { v.setVisible(!on); } },
    };
    VideoLayer& video = *newVideo();
    nameAndWait(video, path);
    runIfHidden(video);
    int frame = 0;
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.name);
        scheduler.advance(1000 / ClipRate_fps);
        ++frame;
        hold.hold(video, true);
        scheduler.advance(1000);
        hold.hold(video, false);
        EXPECT_NEAR(qGreen(stagePixel(VideoCentre)), greyOf(frame % ClipFrames), 6);
    }
}

// A video larger than the box would cover what lies around it: it shows scaled down to fit
// inside the box, keeping its shape, in the middle of the box, and the stage shows around
// it. One that fits shows at its own size from the corner.
TEST_F(MediaLayersTest, AVideoLargerThanItsBoxShowsInsideTheBoxInItsMiddle)
{
    const struct {
        const char* name;
        QSize video;
        QRect shown; // in the box
    } cases[] = {
        { "fits", { ClipWidth, ClipHeight }, { 0, 0, ClipWidth, ClipHeight } },
        { "wider", { 480, 180 }, { 0, 22, 120, 45 } },
        { "taller", { 96, 320 }, { 46, 0, 27, 90 } },
        { "both", { 1280, 720 }, { 0, 11, 120, 67 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = clip(c.video, true);
        ASSERT_FALSE(HasFatalFailure());
        VideoLayer& video = *newVideo();
        nameAndWait(video, path);
        ASSERT_TRUE(runIfHidden(video));
        const QImage shown = stage.grab().toImage();
        const QRect frame = c.shown.translated(Corner);
        for (int y = Corner.y() - 1; y <= Corner.y() + Box.height(); ++y) {
            for (int x = Corner.x() - 1; x <= Corner.x() + Box.width(); ++x) {
                if (!frame.contains(x, y)) {
                    ASSERT_EQ(shown.pixel(x, y), StageColour) << "at " << x << "," << y;
                }
            }
        }
        EXPECT_NEAR(qGreen(shown.pixel(frame.left() + frame.width() / 4, frame.center().y())), greyOf(0), 6);
        EXPECT_NEAR(qGreen(shown.pixel(frame.left() + frame.width() * 7 / 8, frame.center().y())), MarkGrey, 6);
        EXPECT_NE(shown.pixel(frame.topLeft()), StageColour);
        EXPECT_NE(shown.pixel(frame.bottomRight()), StageColour);
        delete &video;
    }
}

TEST_F(MediaLayersTest, MissingOrBrokenVideoShowsNothingAndTheShowGoesOn)
{
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        { "missing", QStringLiteral("/nonexistent/Erde.avi") },
        { "empty", writeFile("empty.avi", {}) },
        { "garbage", writeFile("garbage.avi", QByteArray(4096, '\x5a')) },
        { "riff header only", writeFile("riff.avi", QByteArray("RIFF\x10\0\0\0AVI LIST", 16)) },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        VideoLayer& video = *newVideo();
        testing::internal::CaptureStderr();
        nameAndWait(video, bad.path);
        ASSERT_TRUE(runIfHidden(video));
        scheduler.advance(1000);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(bad.path.toStdString()), std::string::npos) << errors;
        EXPECT_EQ(stagePixel(Corner), StageColour);
        EXPECT_EQ(stagePixel(Corner + QPoint(20, 10)), StageColour);
        EXPECT_FALSE(program.ended());
        delete &video;
    }
}

} // namespace

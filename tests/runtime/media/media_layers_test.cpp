#include "platform/FakePlatform.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/VirtualScheduler.h"
#include "support/TestClip.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRgb StageColour = qRgb(20, 200, 60);
const QRgb Red = qRgb(200, 40, 40);
const QRgb Blue = qRgb(30, 90, 220);

// Both layers stand at pixel (100, 50) of the stage (15 twips per pixel).
constexpr float Left_twips = 1500;
constexpr float Top_twips = 750;
const QPoint Corner(100, 50);
const QPoint VideoCentre = Corner + QPoint(ClipWidth / 2, ClipHeight / 2);
// The effect box is 120 x 90 pixels; its pictures, 110 x 80, are scaled up to cover it.
const QSize Box(120, 90);
const QSize PictureSize(110, 80);

Picture solid(QRgb colour)
{
    QImage image(PictureSize, QImage::Format_RGB32);
    image.fill(colour);
    return std::make_shared<const QPixmap>(QPixmap::fromImage(image));
}

// What the box shows when a plain picture stands alone in it: the picture fills it.
QImage boxShowing(QRgb colour)
{
    QImage box(Box, QImage::Format_RGB32);
    box.fill(colour);
    return box;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The program's services on the fake platform under the virtual clock, and a stage
// widget of a colour no picture or video frame has.
class MediaLayersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        stage.resize(300, 200);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(StageColour));
        stage.setPalette(palette);
        stage.setAutoFillBackground(true);
        stage.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    }

    QString clip(QSize size = { ClipWidth, ClipHeight }, bool marked = false)
    {
        const QString path = m_dir.filePath(QStringLiteral("Erde-%1x%2.avi").arg(size.width()).arg(size.height()));
        writeClip(path, size, marked);
        return path;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QRgb stagePixel(QPoint point) { return stage.grab().toImage().pixel(point); }

    // Both are hidden at start, at their design sizes; the video's box is the effect's.
    VideoLayer* newVideo()
    {
        return new VideoLayer(program, &stage, "FXVid1", { 0, 0, 720, 360 }, false,
                              { Box.width() * 15.0f, Box.height() * 15.0f });
    }

    EffectLayer* newEffect()
    {
        auto* effect = new EffectLayer(program, &stage, "FXImage1", { 0, 0, 570, 465 }, false);
        effect->move_twips({ Left_twips, Top_twips, Box.width() * 15.0f, Box.height() * 15.0f });
        return effect;
    }

    static QImage shown(EffectLayer& effect) { return effect.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    FakePlatform platform;
    VirtualScheduler scheduler { QDateTime(QDate(2026, 1, 14), QTime(12, 0)) };
    Program program { platform, scheduler };
    QWidget stage;

private:
    QTemporaryDir m_dir;
};

// The show's steps for the video layer: named and waiting, running (only when Visible reads
// False), stopped.
void nameAndWait(VideoLayer& video, const QString& path)
{
    video.setTop_twips(Top_twips);
    video.setLeft_twips(Left_twips);
    video.setFileName(path);
    video.setVideoMode(VideoLayer::Waiting);
    video.setVisible(false);
}

bool runIfHidden(VideoLayer& video)
{
    if (video.visibleProperty())
        return false;
    video.setVisible(true);
    video.setVideoRun(true);
    video.setVideoMode(VideoLayer::Running);
    return true;
}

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

// The finale's tick: hide and stop, put the effect and the next picture, show and run.
void bringIn(EffectLayer& effect, int16_t number, int16_t steps, int16_t delay, Picture picture)
{
    effect.setVisible(false);
    effect.setEffectRun(false);
    effect.setEffectNumber(number);
    effect.setEffectSteps(steps);
    effect.setEffectDelay(delay);
    effect.setEffectPicture(std::move(picture));
    effect.setVisible(true);
    effect.setEffectRun(true);
}

TEST_F(MediaLayersTest, PictureFillsTheBoxOnlyOnceVisible)
{
    EffectLayer& effect = *newEffect();
    effect.setEffectPicture(solid(Red));
    scheduler.advance(500);
    EXPECT_EQ(stagePixel(Corner + QPoint(Box.width() / 2, Box.height() / 2)), StageColour);
    EXPECT_EQ(stagePixel(Corner), StageColour);

    effect.setVisible(true);
    EXPECT_EQ(shown(effect), boxShowing(Red));
    EXPECT_EQ(stagePixel(Corner + QPoint(Box.width() / 2, Box.height() / 2)), Red);
    EXPECT_EQ(stagePixel(Corner), Red);
    EXPECT_EQ(stagePixel(Corner + QPoint(Box.width() - 1, Box.height() - 1)), Red);
}

// A box that changes its size (the finale's box becoming the earth's) shows its picture as
// if it had been put into the new box: scaled for the new box, not for the old one.
TEST_F(MediaLayersTest, PictureFillsTheBoxAfreshWhenTheBoxChanges)
{
    // Red with a blue border 10 pixels wide.
    QImage framed(PictureSize, QImage::Format_RGB32);
    framed.fill(Blue);
    QPainter(&framed).fillRect(QRect(QPoint(10, 10), PictureSize - QSize(20, 20)), QColor(Red));
    EffectLayer& effect = *newEffect();
    effect.move_twips({ Left_twips, Top_twips, 150 * 15.0f, 100 * 15.0f });
    effect.setEffectPicture(std::make_shared<const QPixmap>(QPixmap::fromImage(framed)));
    effect.setVisible(true);
    EXPECT_EQ(stagePixel(Corner + QPoint(75, 50)), Red);

    // In the 120 x 90 box the picture is scaled by 90 / 80 and its border is 11 pixels
    // high at the top; scaled for the old box, it would be cut 9 pixels down.
    effect.move_twips({ Left_twips, Top_twips, Box.width() * 15.0f, Box.height() * 15.0f });
    EXPECT_EQ(stagePixel(Corner + QPoint(60, 8)), Blue);
    EXPECT_EQ(stagePixel(Corner + QPoint(60, 45)), Red);
}

// A transition lasts its steps times its delay, each frame at least the floor, on the
// scheduler's clock, and ends showing the new picture alone.
TEST_F(MediaLayersTest, TransitionRunsOverVirtualTimeAndEndsOnTheNewPicture)
{
    const struct {
        int16_t steps;
        int16_t delay;
        int duration_ms;
    } cases[] = {
        { 9, 55, 495 },
        { 10, 1, 10 * EffectLayer::MinimumFrame_ms },
        { 20, 5, 20 * EffectLayer::MinimumFrame_ms },
        { 0, 0, EffectLayer::MinimumFrame_ms },
    };
    const Picture red = solid(Red);
    const Picture blue = solid(Blue);
    for (const auto& timing : cases) {
        SCOPED_TRACE(testing::Message() << timing.steps << " steps of " << timing.delay << " ms");
        EffectLayer& effect = *newEffect();
        effect.setEffectPicture(red);
        effect.setVisible(true);
        scheduler.advance(1000);

        bringIn(effect, 39, timing.steps, timing.delay, blue);
        EXPECT_EQ(shown(effect), boxShowing(Red));
        scheduler.advance(timing.duration_ms / 2);
        if (timing.steps > 1) {
            // The wipe runs from the top-left corner to the bottom-right one.
            const QImage midway = shown(effect);
            EXPECT_EQ(midway.pixel(8, 8), Blue);
            EXPECT_EQ(midway.pixel(Box.width() - 8, Box.height() - 8), Red);
        }
        scheduler.advance(timing.duration_ms - timing.duration_ms / 2 - 1);
        EXPECT_TRUE(effect.transitionRunning());
        EXPECT_NE(shown(effect), boxShowing(Blue));
        scheduler.advance(1);
        EXPECT_FALSE(effect.transitionRunning());
        EXPECT_EQ(shown(effect), boxShowing(Blue));
        delete &effect;
    }
}

TEST_F(MediaLayersTest, EffectRunFalseEndsOnTheCurrentPicture)
{
    EffectLayer& effect = *newEffect();
    effect.setEffectPicture(solid(Red));
    effect.setVisible(true);
    bringIn(effect, 24, 20, 50, solid(Blue));
    scheduler.advance(500);
    ASSERT_NE(shown(effect), boxShowing(Blue));

    effect.setEffectRun(false);
    EXPECT_FALSE(effect.transitionRunning());
    EXPECT_EQ(shown(effect), boxShowing(Blue));
    // A transition plays once: running again without a new picture shows no jump back.
    effect.setEffectRun(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(effect), boxShowing(Blue));
        scheduler.advance(300);
    }
}

TEST_F(MediaLayersTest, EffectNumbersGiveDistinctMidwayFrames)
{
    EffectLayer& effect = *newEffect();
    effect.setVisible(true);
    const Picture red = solid(Red);
    const Picture blue = solid(Blue);
    std::vector<QImage> midways;
    for (const int16_t number : { 24, 64, 39, 68 }) {
        SCOPED_TRACE(number);
        effect.setEffectPicture(red);
        bringIn(effect, number, 10, 50, blue);
        scheduler.advance(250);
        const QImage midway = shown(effect);
        EXPECT_NE(midway, boxShowing(Red));
        EXPECT_NE(midway, boxShowing(Blue));
        for (const QImage& other : midways)
            EXPECT_NE(midway, other);
        midways.push_back(midway);
        scheduler.advance(1000);
    }
}

// A frame repaints the layer's own rectangle; the stage beneath is not drawn again.
TEST_F(MediaLayersTest, FramesRepaintOnlyTheLayer)
{
    const QString path = clip();
    ASSERT_FALSE(HasFatalFailure());
    VideoLayer& video = *newVideo();
    nameAndWait(video, path);
    runIfHidden(video);
    EffectLayer& effect = *newEffect();
    effect.move_twips({ 3000, 1500, Box.width() * 15.0f, Box.height() * 15.0f });
    effect.setEffectPicture(solid(Red));
    effect.setVisible(true);
    bringIn(effect, 68, 20, 50, solid(Blue));
    QCoreApplication::processEvents();

    PaintCounter stagePaints(stage);
    PaintCounter videoPaints(video);
    PaintCounter effectPaints(effect);
    for (int i = 0; i < 5; ++i) {
        scheduler.advance(100);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(videoPaints.paints, 5);
    EXPECT_GE(effectPaints.paints, 2);
    EXPECT_EQ(stagePaints.paints, 0);
}

} // namespace

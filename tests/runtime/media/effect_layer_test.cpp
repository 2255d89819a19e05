// The effect layer on the stage under the virtual clock: its picture fills the box, its
// transitions run and end on the new picture, and frames repaint only the layer.
#include "runtime/media/MediaLayersTest.h"

#include <QPainter>

namespace {

const QRgb Red = qRgb(200, 40, 40);
const QRgb Blue = qRgb(30, 90, 220);
// The pictures, 110 x 80, are scaled up to cover the box.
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

// The world clock under the virtual clock: its keys, the earth segment still or as a
// video, and the minute an arrow key gives before the finale.
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"
#include "show/ClockRun.h"

#include <gtest/gtest.h>

namespace {

// Each test starts a show on the fake platform and sends keys at fixed virtual times, then reads
// the form's state, so the outcome hangs on the order of those times and never on real waiting.
// Pressing C opens the clock at Frankfurt and starts the finale's 60000 ms wait. Arrow keys change
// the city and start that wait afresh, while the other keys tried here end the program with exit
// code 0. The last two tests cover the earth, which is either a still picture at once or a video
// after a delay, depending on the saved setting.
TEST_F(WorldClock, TheCKeyRunsTheSegmentTwice)
{
    start();
    show.scheduler.advanceTo(5000);
    const int queriesBefore = show.platform.timeZone().timeZoneQueries;
    key(5000, Qt::Key_C, "c");
    EXPECT_EQ(show.platform.timeZone().timeZoneQueries - queriesBefore, 2)
        << "key-down and character each open the segment";
    EXPECT_FALSE(ended());
    EXPECT_FALSE(form().opening().running());
    EXPECT_FALSE(form().logo().stepping());
    EXPECT_TRUE(form().finale().running());
    EXPECT_EQ(form().finale().stepInterval_ms(), 60000);
    EXPECT_TRUE(form().stage().WT2PIC->isVisible());
    EXPECT_TRUE(form().stage().FFMLabel->isVisible());
    EXPECT_EQ(city(), "Frankfurt");
    EXPECT_EQ(form().stage().logopic->picture(), form().Xform()["Morva2PIC"]);
    EXPECT_FALSE(form().stage().Picture1->visibleProperty());
    EXPECT_EQ(form().stage().shape1->width_twips(), 0);
}

TEST_F(WorldClock, ArrowKeysWrapAtBothEnds)
{
    start();
    key(1000, Qt::Key_C, "c");
    key(1100, Qt::Key_Left);
    EXPECT_EQ(city(), "Tokio");
    key(1200, Qt::Key_Right);
    EXPECT_EQ(city(), "Frankfurt");
    key(1300, Qt::Key_Right);
    EXPECT_EQ(city(), "Abu Dhabi");
    // Four steps on from Abu Dhabi reach Helsinki, so the Left that follows must land on Chicago,
    // the third of those four.
    for (int i = 0; i < 4; ++i)
        key(1400 + i, Qt::Key_Right);
    EXPECT_EQ(city(), "Helsinki");
    key(1500, Qt::Key_Left);
    EXPECT_EQ(city(), "Chicago");
    // A full round of CityCount steps crosses the end of the list wherever the walk began, so it
    // must come back to Chicago.
    for (int i = 0; i < Module1::CityCount; ++i)
        key(1600 + i, Qt::Key_Right);
    EXPECT_EQ(city(), "Chicago");
    EXPECT_FALSE(ended());
}

TEST_F(WorldClock, EachArrowPushesTheFinaleBackAMinute)
{
    start();
    key(1000, Qt::Key_C, "c");
    key(30000, Qt::Key_Right);
    // Counted from the C key the finale would step at 1000 + 60000 = 61000; counted from the arrow
    // it steps at 30000 + 60000 = 90000. Checking 89999 and 90000 shows that the arrow replaced
    // the earlier deadline.
    show.scheduler.advanceTo(89999);
    EXPECT_EQ(form().finale().step(), 0);
    show.scheduler.advanceTo(90000);
    EXPECT_EQ(form().finale().step(), 1);
}

TEST(WorldClockKeys, OtherKeysEndAtOnce)
{
    const struct {
        int key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
    } keys[] = { { Qt::Key_Shift, "", Qt::ShiftModifier },
                 { Qt::Key_Space, " ", {} },
                 { Qt::Key_Return, "\r", {} },
                 { Qt::Key_Escape, "\x1b", {} },
                 { Qt::Key_A, "a", {} },
                 { Qt::Key_X, "X", Qt::ShiftModifier },
                 // The keypad's 3 opens the segment by its key code, then its character ends it.
                 { Qt::Key_3, "3", Qt::KeypadModifier } };
    for (uint32_t family : { 2u, 1u }) {
        for (const auto& k : keys) {
            // A key that ends the program leaves its show finished, so each key and family pair
            // needs a fresh harness.
            ShowHarness show;
            show.platform.systemServices().id = family;
            show.start("/S");
            // The test does not advance the clock after the start, so the exit has to come from
            // handling the key itself.
            StageInput::key(*show.forms.tavoForm, k.key, k.text, k.modifiers);
            EXPECT_EQ(show.platform.process().terminatedWith, 0) << "key " << k.key << " family " << family;
        }
    }
}

TEST_F(WorldClock, KeypadThreeOpensTheSegmentBeforeItsCharacterEnds)
{
    start();
    // The handlers are called one by one because a single key event would run both, hiding the
    // moment when the segment is open and the program still runs.
    show.program.dispatch([this] { form().Form_KeyDown(99, 0); });
    EXPECT_TRUE(form().stage().WT2PIC->isVisible());
    EXPECT_FALSE(ended());
    show.program.dispatch([this] { form().Form_KeyPress('3'); });
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

TEST_F(WorldClock, StillEarthShowsAtOnce)
{
    for (const char* setting : { "0", "2", "abc" }) {
        // Each setting gets a run of its own; the fixture's show stays unstarted.
        ClockRun run;
        run.start(2, setting);
        run.key(1000, Qt::Key_C, "c");
        EffectLayer& earth = *run.form().stage().FXImage1;
        EXPECT_TRUE(earth.isVisible()) << setting;
        EXPECT_EQ(earth.effectPicture(), run.form().Xform()["Erde2"]);
        EXPECT_EQ(earth.top_twips(), 3800);
        EXPECT_EQ(earth.left_twips(), 4664);
        // At 15 twips per pixel this is about 178 by 180 pixels.
        EXPECT_EQ(earth.width_twips(), 2664);
        EXPECT_EQ(earth.height_twips(), 2704);
        EXPECT_FALSE(run.form().earth().videoTimerRunning());
        EXPECT_FALSE(run.form().stage().FXVid1->isVisible());
    }
}

TEST_F(WorldClock, EarthVideoShowsAfterFourSeconds)
{
    start(2, "1");
    key(1000, Qt::Key_C, "c");
    VideoLayer& video = *form().stage().FXVid1;
    EXPECT_FALSE(video.isVisible());
    EXPECT_EQ(video.videoMode(), VideoLayer::Waiting);
    EXPECT_TRUE(form().earth().videoTimerRunning());
    // The key came at 1000, so four seconds end at 5000 and the video must still be hidden one
    // millisecond earlier.
    show.scheduler.advanceTo(4999);
    EXPECT_FALSE(video.isVisible());
    show.scheduler.advanceTo(5000);
    EXPECT_TRUE(video.isVisible());
    EXPECT_TRUE(video.videoRun());
    EXPECT_EQ(video.videoMode(), VideoLayer::Running);
    EXPECT_EQ(video.left_twips(), 4664);
    EXPECT_EQ(video.top_twips(), 3800);
    // The timer keeps running after it has shown the video; it is not a single shot.
    EXPECT_TRUE(form().earth().videoTimerRunning());
    EXPECT_FALSE(form().stage().FXImage1->isVisible());
}

} // namespace

// The world clock and the finale under the virtual clock: keys, the earth segment, the
// hand-over and the five finale steps back to the opening cycle.
#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"
#include "runtime/time/Trace.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ClockRun {
    void start(uint32_t family = 2, const char* video = nullptr)
    {
        show.platform.id = family;
        show.platform.systemDir = CHRONIVEX_ASSETS_DIR "/";
        if (video)
            show.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", video);
        show.start("/S");
    }
    TavoForm& form() { return *show.forms.tavoForm; }
    bool ended() const { return show.platform.terminatedWith.has_value(); }
    void key(int64_t time_ms, int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        show.scheduler.post(time_ms, [=, this] { StageInput::key(form(), qtKey, text, modifiers); });
        show.scheduler.advanceTo(time_ms);
    }
    QString city() { return form().FFMLabel->caption(); }

    ShowHarness show;
};

struct WorldClock : ::testing::Test, ClockRun {
};

TEST_F(WorldClock, TheCKeyRunsTheSegmentTwice)
{
    start();
    show.scheduler.advanceTo(5000);
    const int queriesBefore = show.platform.timeZoneQueries;
    key(5000, Qt::Key_C, "c");
    EXPECT_EQ(show.platform.timeZoneQueries - queriesBefore, 2) << "key-down and character each open the segment";
    EXPECT_FALSE(ended());
    EXPECT_FALSE(form().MEGATimer.enabled());
    EXPECT_FALSE(form().LOGOTimer.enabled());
    EXPECT_TRUE(form().EndeTimer.enabled());
    EXPECT_EQ(form().EndeTimer.interval_ms(), 60000);
    EXPECT_TRUE(form().WT2PIC->isVisible());
    EXPECT_TRUE(form().FFMLabel->isVisible());
    EXPECT_EQ(city(), "Frankfurt");
    EXPECT_EQ(form().logopic->picture(), form().Xform["Morva2PIC"]);
    EXPECT_FALSE(form().Picture1->visibleProperty());
    EXPECT_EQ(form().shape1->width_twips(), 0);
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
    for (int i = 0; i < 4; ++i)
        key(1400 + i, Qt::Key_Right);
    EXPECT_EQ(city(), "Helsinki");
    key(1500, Qt::Key_Left);
    EXPECT_EQ(city(), "Chicago");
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
    show.scheduler.advanceTo(89999);
    EXPECT_EQ(form().EndeStep, 0);
    show.scheduler.advanceTo(90000);
    EXPECT_EQ(form().EndeStep, 1);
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
            ShowHarness show;
            show.platform.id = family;
            show.start("/S");
            StageInput::key(*show.forms.tavoForm, k.key, k.text, k.modifiers);
            EXPECT_EQ(show.platform.terminatedWith, 0) << "key " << k.key << " family " << family;
        }
    }
}

TEST_F(WorldClock, KeypadThreeOpensTheSegmentBeforeItsCharacterEnds)
{
    start();
    show.program.dispatch([this] { form().Form_KeyDown(99, 0); });
    EXPECT_TRUE(form().WT2PIC->isVisible());
    EXPECT_FALSE(ended());
    show.program.dispatch([this] { form().Form_KeyPress('3'); });
    EXPECT_EQ(show.platform.terminatedWith, 0);
}

TEST_F(WorldClock, StillEarthShowsAtOnce)
{
    for (const char* setting : { "0", "2", "abc" }) {
        ClockRun run;
        run.start(2, setting);
        run.key(1000, Qt::Key_C, "c");
        EffectLayer& earth = *run.form().FXImage1;
        EXPECT_TRUE(earth.isVisible()) << setting;
        EXPECT_EQ(earth.effectPicture(), run.form().Xform["Erde2"]);
        EXPECT_EQ(earth.top_twips(), 3800);
        EXPECT_EQ(earth.left_twips(), 4664);
        EXPECT_EQ(earth.width_twips(), 2664);
        EXPECT_EQ(earth.height_twips(), 2704);
        EXPECT_FALSE(run.form().AVITimer.enabled());
        EXPECT_FALSE(run.form().FXVid1->isVisible());
    }
}

TEST_F(WorldClock, EarthVideoShowsAfterFourSeconds)
{
    start(2, "1");
    key(1000, Qt::Key_C, "c");
    VideoLayer& video = *form().FXVid1;
    EXPECT_FALSE(video.isVisible());
    EXPECT_EQ(video.videoMode(), VideoLayer::Waiting);
    EXPECT_TRUE(form().AVITimer.enabled());
    show.scheduler.advanceTo(4999);
    EXPECT_FALSE(video.isVisible());
    show.scheduler.advanceTo(5000);
    EXPECT_TRUE(video.isVisible());
    EXPECT_TRUE(video.videoRun());
    EXPECT_EQ(video.videoMode(), VideoLayer::Running);
    EXPECT_EQ(video.left_twips(), 4664);
    EXPECT_EQ(video.top_twips(), 3800);
    EXPECT_TRUE(form().AVITimer.enabled());
    EXPECT_FALSE(form().FXImage1->isVisible());
}

struct FinaleCase {
    uint32_t family;
    int step_ms;
    int16_t steps[4];
    int16_t delays[4];
};

class Finale : public ::testing::TestWithParam<FinaleCase>, public ClockRun {
};

TEST_P(Finale, FiveStepsBackToTheOpeningCycle)
{
    const FinaleCase& c = GetParam();
    start(c.family, "1");
    TavoForm& f = form();
    key(1000, Qt::Key_C, "c");
    key(2000, Qt::Key_Right);

    int64_t t = 62000;
    show.scheduler.advanceTo(t);
    EXPECT_EQ(f.EndeStep, 1);
    EXPECT_FALSE(f.AVITimer.enabled());
    EXPECT_FALSE(f.FXVid1->isVisible());
    EXPECT_FALSE(f.FXVid1->videoRun());
    EXPECT_EQ(f.FXVid1->videoMode(), VideoLayer::Stopped);
    EXPECT_FALSE(f.WT2PIC->isVisible());
    EXPECT_FALSE(f.logopic->visibleProperty());
    EXPECT_EQ(f.FXImage1->effectPicture(), f.Xform["Fin01"]);
    EXPECT_EQ(f.FXImage1->left_twips(), 2675);
    EXPECT_EQ(f.FXImage1->top_twips(), 1700);
    EXPECT_EQ(f.FXImage1->width_twips(), 6650);
    EXPECT_EQ(f.FXImage1->height_twips(), 6840);
    EXPECT_EQ(f.FXImage1->effectNumber(), 24);
    EXPECT_EQ(f.FXImage1->effectSteps(), 9);
    EXPECT_EQ(f.FXImage1->effectDelay(), 55);
    EXPECT_TRUE(f.FXImage1->isVisible());
    EXPECT_TRUE(f.FXImage1->effectRun());
    EXPECT_EQ(f.EndeTimer.interval_ms(), c.step_ms);

    const struct {
        int16_t number;
        const char* picture;
    } steps[] = { { 64, "Fin02" }, { 39, "Fin03" }, { 68, "Fin04" } };
    for (int i = 0; i < 3; ++i) {
        show.scheduler.advanceTo(t + c.step_ms - 1);
        EXPECT_EQ(f.EndeStep, i + 1);
        t += c.step_ms;
        show.scheduler.advanceTo(t);
        EXPECT_EQ(f.EndeStep, i + 2);
        EXPECT_EQ(f.FXImage1->effectNumber(), steps[i].number);
        EXPECT_EQ(f.FXImage1->effectSteps(), c.steps[i + 1]);
        EXPECT_EQ(f.FXImage1->effectDelay(), c.delays[i + 1]);
        EXPECT_EQ(f.FXImage1->effectPicture(), f.Xform[steps[i].picture]);
        EXPECT_TRUE(f.FXImage1->isVisible());
    }
    EXPECT_EQ(f.EndeTimer.interval_ms(), 30000);
    show.scheduler.advanceTo(t + 30000);
    EXPECT_EQ(f.EndeStep, 5);
    EXPECT_FALSE(f.EndeTimer.enabled());
    EXPECT_FALSE(f.FXImage1->visibleProperty());
    EXPECT_FALSE(f.FXImage1->effectRun());
    EXPECT_EQ(show.globals.CityIndex, 0);
    EXPECT_EQ(f.FirstRound, 1);
    EXPECT_EQ(f.MegaStep, 0);
    EXPECT_TRUE(f.MEGATimer.enabled());
    EXPECT_TRUE(f.Picture1->visibleProperty());
    EXPECT_EQ(f.shape1->left_twips(), 0);
    EXPECT_EQ(f.shape1->height_twips(), 496);
    EXPECT_EQ(f.shape1->width_twips(), 8055);
    EXPECT_TRUE(f.shape1->visibleProperty());
    EXPECT_FALSE(f.BAN1PIC->visibleProperty());
    EXPECT_FALSE(f.BAN2PIC->visibleProperty());
    EXPECT_FALSE(f.skypic->visibleProperty());
    EXPECT_EQ(f.skypic->left_twips(), 1560);
    EXPECT_EQ(f.skypic->top_twips(), 2545);
    // The opening cycle starts again at step 1 and wipes the slogan from Left 0.
    show.scheduler.advanceTo(t + 30000 + 100);
    EXPECT_EQ(f.MegaStep, 1);
    EXPECT_TRUE(f.LOGOTimer.enabled());
    show.scheduler.advanceTo(t + 30000 + 14300);
    EXPECT_EQ(f.shape1->left_twips(), 260);
}

INSTANTIATE_TEST_SUITE_P(PlatformFamilies, Finale,
                         ::testing::Values(FinaleCase { 2, 14000, { 9, 20, 30, 20 }, { 55, 1, 1, 5 } },
                                           FinaleCase { 1, 7000, { 9, 10, 15, 10 }, { 55, 1, 2, 10 } }));

TEST_F(WorldClock, AnArrowBeforeAnyCStartsTheFinaleOverTheCycle)
{
    start();
    key(1000, Qt::Key_Right);
    show.scheduler.advanceTo(61000);
    EXPECT_EQ(form().EndeStep, 1);
    EXPECT_TRUE(form().MEGATimer.enabled());
    EXPECT_TRUE(form().FXImage1->isVisible());
    EXPECT_EQ(form().FXImage1->effectPicture(), form().Xform["Fin01"]);
    // Steps 2 to 5 follow; step 5 sends the running cycle back to its step 0. MEGATimer,
    // started long before, falls due with it and comes first: step 5 runs inside its
    // pending events, and the tick then goes on from step 0 to step 1.
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000 - 1);
    EXPECT_EQ(form().EndeStep, 4);
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000);
    EXPECT_EQ(form().EndeStep, 5);
    EXPECT_EQ(form().MegaStep, 1);
    EXPECT_EQ(form().LogoFrame, 0);
}

// The timer then ticks every minute for good; its count stops one past the last step
// instead of growing until it overflows (after about 23 days), and the show runs on.
TEST_F(WorldClock, AnArrowAfterAFinishedFinaleShowsTheLastPictureEveryMinute)
{
    start();
    key(1000, Qt::Key_C, "c");
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000);
    ASSERT_EQ(form().EndeStep, 5);
    key(200000, Qt::Key_Left);
    show.scheduler.advanceTo(260000);
    EXPECT_EQ(form().EndeStep, 6);
    EXPECT_TRUE(form().FXImage1->isVisible());
    EXPECT_TRUE(form().FXImage1->effectRun());
    EXPECT_EQ(form().FXImage1->effectPicture(), form().Xform["Fin04"]);
    EXPECT_TRUE(form().EndeTimer.enabled());
    for (int minute = 1; minute <= 5; ++minute) {
        show.scheduler.advanceTo(260000 + minute * 60000);
        SCOPED_TRACE(minute);
        EXPECT_EQ(form().EndeStep, 6);
        EXPECT_TRUE(form().EndeTimer.enabled());
        EXPECT_TRUE(form().MEGATimer.enabled());
    }
    EXPECT_FALSE(ended());
}

TEST_F(WorldClock, TheCKeyDuringTheFinaleStartsTheSegmentAgain)
{
    start();
    key(1000, Qt::Key_C, "c");
    show.scheduler.advanceTo(61000);
    ASSERT_EQ(form().EndeStep, 1);
    key(70000, Qt::Key_C, "C", Qt::ShiftModifier);
    EXPECT_EQ(form().EndeStep, 0);
    EXPECT_EQ(form().FXImage1->effectPicture(), form().Xform["Erde2"]);
    EXPECT_EQ(form().FXImage1->width_twips(), 2664);
    show.scheduler.advanceTo(129999);
    EXPECT_EQ(form().EndeStep, 0);
    show.scheduler.advanceTo(130000);
    EXPECT_EQ(form().EndeStep, 1);
}

// C alone with the earth video: AVITimer, started first, and EndeTimer meet a minute
// later. EndeTimer's tick runs inside AVITimer's pending events and ends the segment;
// that AVITimer tick must not show the video again over the finale and the cycle after.
TEST_F(WorldClock, AnAVITimerTickThatEndedTheSegmentLeavesTheVideoOff)
{
    QTemporaryDir traceDir;
    QString error;
    const auto trace = Trace::open(QFile::encodeName(traceDir.filePath("trace")), false, &error);
    ASSERT_TRUE(trace) << qPrintable(error);
    show.program.setTrace(trace.get());
    start(2, "1");
    key(2000, Qt::Key_C, "c");
    show.scheduler.advanceTo(62000);

    QFile file(traceDir.filePath("trace"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList at62s = lines.filter(QRegularExpression("^62000 "));
    EXPECT_EQ(at62s, (QStringList { "62000 AVITimer 15", "62000 EndeTimer 1" })) << "the order that ends the segment inside AVITimer's tick";

    const VideoLayer& video = *form().FXVid1;
    for (int64_t t = 62000; t <= 140000; t += 250) {
        show.scheduler.advanceTo(t);
        ASSERT_FALSE(video.visibleProperty()) << "at " << t << " ms";
        ASSERT_FALSE(video.videoRun()) << "at " << t << " ms";
        ASSERT_EQ(video.videoMode(), VideoLayer::Stopped) << "at " << t << " ms";
    }
    EXPECT_FALSE(form().AVITimer.enabled());
    EXPECT_TRUE(form().MEGATimer.enabled()) << "the opening cycle runs again by 140 s";
}

} // namespace

// The finale under the virtual clock: its five steps back to the opening cycle, and the
// keys and timer ticks that meet it before, during and after it.
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/time/Trace.h"
#include "show/ClockRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(f.finale().step(), 1);
    EXPECT_FALSE(f.earth().videoTimerRunning());
    EXPECT_FALSE(f.stage().FXVid1->isVisible());
    EXPECT_FALSE(f.stage().FXVid1->videoRun());
    EXPECT_EQ(f.stage().FXVid1->videoMode(), VideoLayer::Stopped);
    EXPECT_FALSE(f.stage().WT2PIC->isVisible());
    EXPECT_FALSE(f.stage().logopic->visibleProperty());
    EXPECT_EQ(f.stage().FXImage1->effectPicture(), f.Xform()["Fin01"]);
    EXPECT_EQ(f.stage().FXImage1->left_twips(), 2675);
    EXPECT_EQ(f.stage().FXImage1->top_twips(), 1700);
    EXPECT_EQ(f.stage().FXImage1->width_twips(), 6650);
    EXPECT_EQ(f.stage().FXImage1->height_twips(), 6840);
    EXPECT_EQ(f.stage().FXImage1->effectNumber(), 24);
    EXPECT_EQ(f.stage().FXImage1->effectSteps(), 9);
    EXPECT_EQ(f.stage().FXImage1->effectDelay(), 55);
    EXPECT_TRUE(f.stage().FXImage1->isVisible());
    EXPECT_TRUE(f.stage().FXImage1->effectRun());
    EXPECT_EQ(f.finale().stepInterval_ms(), c.step_ms);

    const struct {
        int16_t number;
        const char* picture;
    } steps[] = { { 64, "Fin02" }, { 39, "Fin03" }, { 68, "Fin04" } };
    for (int i = 0; i < 3; ++i) {
        show.scheduler.advanceTo(t + c.step_ms - 1);
        EXPECT_EQ(f.finale().step(), i + 1);
        t += c.step_ms;
        show.scheduler.advanceTo(t);
        EXPECT_EQ(f.finale().step(), i + 2);
        EXPECT_EQ(f.stage().FXImage1->effectNumber(), steps[i].number);
        EXPECT_EQ(f.stage().FXImage1->effectSteps(), c.steps[i + 1]);
        EXPECT_EQ(f.stage().FXImage1->effectDelay(), c.delays[i + 1]);
        EXPECT_EQ(f.stage().FXImage1->effectPicture(), f.Xform()[steps[i].picture]);
        EXPECT_TRUE(f.stage().FXImage1->isVisible());
    }
    EXPECT_EQ(f.finale().stepInterval_ms(), 30000);
    show.scheduler.advanceTo(t + 30000);
    EXPECT_EQ(f.finale().step(), 5);
    EXPECT_FALSE(f.finale().running());
    EXPECT_FALSE(f.stage().FXImage1->visibleProperty());
    EXPECT_FALSE(f.stage().FXImage1->effectRun());
    EXPECT_EQ(show.globals.CityIndex, 0);
    EXPECT_TRUE(f.opening().inFirstRound());
    EXPECT_EQ(f.opening().step(), 0);
    EXPECT_TRUE(f.opening().running());
    EXPECT_TRUE(f.stage().Picture1->visibleProperty());
    EXPECT_EQ(f.stage().shape1->left_twips(), 0);
    EXPECT_EQ(f.stage().shape1->height_twips(), 496);
    EXPECT_EQ(f.stage().shape1->width_twips(), 8055);
    EXPECT_TRUE(f.stage().shape1->visibleProperty());
    EXPECT_FALSE(f.stage().BAN1PIC->visibleProperty());
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
    EXPECT_FALSE(f.stage().skypic->visibleProperty());
    EXPECT_EQ(f.stage().skypic->left_twips(), 1560);
    EXPECT_EQ(f.stage().skypic->top_twips(), 2545);
    // The opening cycle starts again at step 1 and wipes the slogan from Left 0.
    show.scheduler.advanceTo(t + 30000 + 100);
    EXPECT_EQ(f.opening().step(), 1);
    EXPECT_TRUE(f.logo().stepping());
    show.scheduler.advanceTo(t + 30000 + 14300);
    EXPECT_EQ(f.stage().shape1->left_twips(), 260);
}

INSTANTIATE_TEST_SUITE_P(PlatformFamilies, Finale,
                         ::testing::Values(FinaleCase { 2, 14000, { 9, 20, 30, 20 }, { 55, 1, 1, 5 } },
                                           FinaleCase { 1, 7000, { 9, 10, 15, 10 }, { 55, 1, 2, 10 } }));

TEST_F(WorldClock, AnArrowBeforeAnyCStartsTheFinaleOverTheCycle)
{
    start();
    key(1000, Qt::Key_Right);
    show.scheduler.advanceTo(61000);
    EXPECT_EQ(form().finale().step(), 1);
    EXPECT_TRUE(form().opening().running());
    EXPECT_TRUE(form().stage().FXImage1->isVisible());
    EXPECT_EQ(form().stage().FXImage1->effectPicture(), form().Xform()["Fin01"]);
    // Steps 2 to 5 follow; step 5 sends the running cycle back to its step 0. MEGATimer,
    // started long before, falls due with it and comes first: step 5 runs inside its
    // pending events, and the tick then goes on from step 0 to step 1.
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000 - 1);
    EXPECT_EQ(form().finale().step(), 4);
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000);
    EXPECT_EQ(form().finale().step(), 5);
    EXPECT_EQ(form().opening().step(), 1);
    EXPECT_EQ(form().logo().frame(), 0);
}

// The timer then ticks every minute for good; its count stops one past the last step
// instead of growing until it overflows (after about 23 days), and the show runs on.
TEST_F(WorldClock, AnArrowAfterAFinishedFinaleShowsTheLastPictureEveryMinute)
{
    start();
    key(1000, Qt::Key_C, "c");
    show.scheduler.advanceTo(61000 + 3 * 14000 + 30000);
    ASSERT_EQ(form().finale().step(), 5);
    key(200000, Qt::Key_Left);
    show.scheduler.advanceTo(260000);
    EXPECT_EQ(form().finale().step(), 6);
    EXPECT_TRUE(form().stage().FXImage1->isVisible());
    EXPECT_TRUE(form().stage().FXImage1->effectRun());
    EXPECT_EQ(form().stage().FXImage1->effectPicture(), form().Xform()["Fin04"]);
    EXPECT_TRUE(form().finale().running());
    for (int minute = 1; minute <= 5; ++minute) {
        show.scheduler.advanceTo(260000 + minute * 60000);
        SCOPED_TRACE(minute);
        EXPECT_EQ(form().finale().step(), 6);
        EXPECT_TRUE(form().finale().running());
        EXPECT_TRUE(form().opening().running());
    }
    EXPECT_FALSE(ended());
}

TEST_F(WorldClock, TheCKeyDuringTheFinaleStartsTheSegmentAgain)
{
    start();
    key(1000, Qt::Key_C, "c");
    show.scheduler.advanceTo(61000);
    ASSERT_EQ(form().finale().step(), 1);
    key(70000, Qt::Key_C, "C", Qt::ShiftModifier);
    EXPECT_EQ(form().finale().step(), 0);
    EXPECT_EQ(form().stage().FXImage1->effectPicture(), form().Xform()["Erde2"]);
    EXPECT_EQ(form().stage().FXImage1->width_twips(), 2664);
    show.scheduler.advanceTo(129999);
    EXPECT_EQ(form().finale().step(), 0);
    show.scheduler.advanceTo(130000);
    EXPECT_EQ(form().finale().step(), 1);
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

    const VideoLayer& video = *form().stage().FXVid1;
    for (int64_t t = 62000; t <= 140000; t += 250) {
        show.scheduler.advanceTo(t);
        ASSERT_FALSE(video.visibleProperty()) << "at " << t << " ms";
        ASSERT_FALSE(video.videoRun()) << "at " << t << " ms";
        ASSERT_EQ(video.videoMode(), VideoLayer::Stopped) << "at " << t << " ms";
    }
    EXPECT_FALSE(form().earth().videoTimerRunning());
    EXPECT_TRUE(form().opening().running()) << "the opening cycle runs again by 140 s";
}

} // namespace

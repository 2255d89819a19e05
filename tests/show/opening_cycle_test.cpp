// The opening cycle under the virtual clock: every timeline step of several whole cycles,
// and the animations' bounds and pictures.
#include "runtime/controls/PictureLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Read here because the fixture declared below has the same name: from there on, OpeningCycle in
// this namespace means the fixture and hides the one that holds this constant.
constexpr int64_t Cycle_ms = OpeningCycle::OpeningCycle_ms;

// Starts the show in its constructor, so form() has a loaded form to return from then on. The
// fixture inherits it, which gives each test a newly started show, and the flicker test makes a
// second one to compare two separate starts.
struct RunningShow {
    RunningShow() { show.start("/S"); }

    TavoForm& form() { return *show.forms.tavoForm; }
    // Runs a handler as an event of its own, as a tick would.
    void tick(const std::function<void()>& handler) { show.program.dispatch(handler); }
    // A store hands out the same object each time a name is asked for, so a test can tell which
    // picture a layer shows by comparing it with the store's.
    const Picture& logo(const char* name) { return form().X2Form()[name]; }
    const Picture& xform(const char* name) { return form().Xform()[name]; }

    ShowHarness show;
};

struct OpeningCycle : ::testing::Test, RunningShow {
};

struct Running {
    bool logo, swin, sky, tip;
};

// The first cycle differs from the later two through FirstRound, and the later two start from
// whatever the cycle before left behind. Three passes therefore cover the first round, the change
// to the normal round, and state that keeps growing, such as the cover's left edge.
TEST_F(OpeningCycle, ThreeCyclesFollowTheTimeline)
{
    TavoForm& f = form();
    auto running = [&] { return Running { f.logo().LOGOTimer.enabled(), f.logo().SwinTimer.enabled(),
                                          f.skyline().SKYTimer.enabled(), f.opening().Tiptimer.enabled() }; };
    auto expectRunning = [&](Running expected, int step) {
        const Running now = running();
        EXPECT_EQ(now.logo, expected.logo) << "LOGOTimer after step " << step;
        EXPECT_EQ(now.swin, expected.swin) << "SwinTimer after step " << step;
        EXPECT_EQ(now.sky, expected.sky) << "SKYTimer after step " << step;
        EXPECT_EQ(now.tip, expected.tip) << "Tiptimer after step " << step;
    };

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const int64_t start = cycle * Cycle_ms;
        const bool first = cycle == 0;
        // Step n falls n x 100 ms after the start of its cycle, and the tick due at that moment
        // has run when the call returns. Each block checks state built up by the ones before it,
        // so the steps must stay in rising order.
        auto afterStep = [&](int step) { show.scheduler.advanceTo(start + step * 100); };

        afterStep(1);
        EXPECT_EQ(f.opening().MegaStep, 1);
        expectRunning({ true, false, false, false }, 1);
        EXPECT_EQ(f.logo().LogoFrame, 0);
        EXPECT_TRUE(f.logo().LogoForward);

        afterStep(82);
        expectRunning({ false, true, false, false }, 82);
        EXPECT_EQ(f.logo().LogoFrame, 25);
        EXPECT_EQ(f.stage().logopic->picture(), xform("LOGOSaum1"));
        EXPECT_TRUE(f.stage().logopic->isVisible());
        EXPECT_EQ(f.logo().SwinStep, 0);

        afterStep(83);
        expectRunning({ false, true, true, false }, 83);
        EXPECT_TRUE(f.skyline().SkyForward);
        EXPECT_EQ(f.skyline().SkyFrame, 0);
        // SwinStep gains two in each 100 ms step from step 82 on: 2 here, 2 x (142 - 82) = 120 at
        // step 142 and 2 x (202 - 82) = 240 at step 202.
        EXPECT_EQ(f.logo().SwinStep, 2);

        afterStep(142);
        expectRunning({ false, true, true, true }, 142);
        EXPECT_EQ(f.skyline().SkyFrame, 11);
        EXPECT_EQ(f.stage().skypic->picture(), xform("Sky9"));
        EXPECT_EQ(f.logo().SwinStep, 120);
        // The prompt banner comes with the lit skyline only once the first round is over.
        EXPECT_EQ(f.stage().BAN2PIC->visibleProperty(), !first);
        EXPECT_TRUE(f.stage().BAN1PIC->visibleProperty());
        EXPECT_TRUE(f.stage().shape1->visibleProperty());
        EXPECT_EQ(f.stage().shape1->width_twips(), 8055);
        // After the first wipe the cover stands right of the banner and is not seen.
        EXPECT_EQ(f.stage().shape1->left_twips(), first ? 0 : 8060 * cycle);

        afterStep(197);
        expectRunning({ false, true, true, false }, 197);
        EXPECT_FALSE(f.stage().shape1->visibleProperty());
        EXPECT_EQ(f.stage().shape1->width_twips(), 0);
        // A wipe takes 31 ticks of 260 twips: thirty bring the width from 8055 to 255, and the
        // last clears the rest but still moves the full 260. Left thus grows by 31 x 260 = 8060 in
        // each cycle and is not put back, giving 8060, 16120 and 24180.
        EXPECT_EQ(f.stage().shape1->left_twips(), 8060 * (cycle + 1));
        EXPECT_TRUE(f.stage().BAN2PIC->visibleProperty());
        EXPECT_EQ(f.opening().FirstRound, 0);

        afterStep(202);
        expectRunning({ true, false, false, false }, 202);
        EXPECT_EQ(f.skyline().SkyFrame, 17);
        EXPECT_EQ(f.logo().SwinStep, 240);
        // The way back begins at frame 23, below the frames with lettering that end at 25, so the
        // lettering does not show again while the logo runs backward.
        EXPECT_EQ(f.logo().LogoFrame, 23);
        EXPECT_FALSE(f.logo().LogoForward);

        afterStep(252);
        expectRunning({ false, false, true, false }, 252);
        EXPECT_EQ(f.logo().LogoFrame, 1);
        EXPECT_EQ(f.stage().logopic->picture(), logo("Stars20"));
        EXPECT_EQ(f.skyline().SkyFrame, 9);
        EXPECT_FALSE(f.skyline().SkyForward);

        afterStep(312);
        expectRunning({ false, false, true, false }, 312);
        // The 312th tick takes MegaStep from 311 to 0, which closes the cycle. SKYTimer is still
        // on at this point; step 1 of the next cycle stops it.
        EXPECT_EQ(f.opening().MegaStep, 0);
        EXPECT_EQ(f.skyline().SkyFrame, 1);
        EXPECT_EQ(f.stage().skypic->picture(), xform("Sky1"));
        EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
        // Layers stay as the cycle leaves them.
        EXPECT_TRUE(f.stage().skypic->visibleProperty());
        EXPECT_TRUE(f.stage().logopic->visibleProperty());
        EXPECT_TRUE(f.stage().BAN1PIC->visibleProperty());
    }
}

// Calls the handler directly, without moving the clock, so exactly two timeline ticks happen.
// SKYTimer is switched on by hand first, otherwise its being off after step 1 would prove nothing.
TEST_F(OpeningCycle, Step311BecomesZeroAndTheNextTickRestartsTheLogo)
{
    form().skyline().SKYTimer.setEnabled(true);
    form().opening().MegaStep = 311;
    tick([this] { form().opening().MEGATimer_Timer(); });
    EXPECT_EQ(form().opening().MegaStep, 0);
    tick([this] { form().opening().MEGATimer_Timer(); });
    EXPECT_EQ(form().opening().MegaStep, 1);
    EXPECT_FALSE(form().skyline().SKYTimer.enabled());
    EXPECT_TRUE(form().logo().LOGOTimer.enabled());
    EXPECT_EQ(form().logo().LogoFrame, 0);
}

// BAN2PIC is hidden when the form loads, so finding it still hidden shows that step 197 brings up
// the banner only while FirstRound is set. Starting at 196 makes the one tick land on 197.
TEST_F(OpeningCycle, Step197WithTheFirstRoundOverOnlyStopsTheWipe)
{
    form().opening().MegaStep = 196;
    form().opening().FirstRound = 0;
    form().opening().Tiptimer.setEnabled(true);
    tick([this] { form().opening().MEGATimer_Timer(); });
    EXPECT_FALSE(form().opening().Tiptimer.enabled());
    EXPECT_FALSE(form().stage().shape1->visibleProperty());
    EXPECT_FALSE(form().stage().BAN2PIC->visibleProperty());
    EXPECT_EQ(form().opening().FirstRound, 0);
}

TEST_F(OpeningCycle, TheCoverWipe)
{
    // A tick moves the left edge 260 twips right and takes 260 off the width, so the right edge
    // stays put: 0 + 8055 and 260 + 7795 are the same. A remainder below 260 becomes 0 and hides
    // the cover, and a width already 0 changes nothing.
    PictureLayer& cover = *form().stage().shape1;
    const struct {
        float left, width;
        float leftAfter, widthAfter;
        bool visibleAfter;
    } cases[] = {
        { 0, 8055, 260, 7795, true },
        { 7800, 255, 8060, 0, false },
        // Exactly 260 is not less than 260: cut to 0 by subtraction and left visible.
        { 0, 260, 260, 0, true },
        { 500, 0, 500, 0, true },
    };
    for (const auto& c : cases) {
        // The case before may have hidden the cover, and a tick that leaves visibility alone would
        // then pass on a stale value.
        cover.setVisible(true);
        cover.setLeft_twips(c.left);
        cover.setWidth_twips(c.width);
        tick([this] { form().opening().Tiptimer_Timer(); });
        EXPECT_EQ(cover.left_twips(), c.leftAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.width_twips(), c.widthAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.visibleProperty(), c.visibleAfter) << "from " << c.left << ", " << c.width;
    }
}

TEST_F(OpeningCycle, LogoRunsForwardToNeonAndBackwardWithoutLettering)
{
    const char* forward[] = { "Stars20", "Stars19", "Stars18" };
    form().logo().LogoFrame = 0;
    form().logo().LogoForward = true;
    for (const char* name : forward) {
        tick([this] { form().logo().LOGOTimer_Timer(); });
        EXPECT_EQ(form().stage().logopic->picture(), logo(name));
    }
    // Two ticks reach frame 25 and the third must stay there, so this checks the stop as well as
    // the last picture.
    form().logo().LogoFrame = 23;
    for (int i = 0; i < 3; ++i)
        tick([this] { form().logo().LOGOTimer_Timer(); });
    EXPECT_EQ(form().logo().LogoFrame, 25);
    EXPECT_EQ(form().stage().logopic->picture(), xform("LOGOSaum1"));

    form().logo().LogoFrame = 23;
    form().logo().LogoForward = false;
    tick([this] { form().logo().LOGOTimer_Timer(); });
    EXPECT_EQ(form().stage().logopic->picture(), logo("stars00a"));
    // Thirty ticks are more than the way down to frame 1 needs, so the surplus ones check that the
    // logo rests there on Stars20. The lettering is looked for after each tick, since a single
    // wrong frame would be gone by the end.
    for (int i = 0; i < 30; ++i) {
        tick([this] { form().logo().LOGOTimer_Timer(); });
        for (const Picture& lettering : { logo("Stars00b"), xform("LOGOSaum1"), xform("LOGOSaum2") })
            EXPECT_NE(form().stage().logopic->picture(), lettering);
    }
    EXPECT_EQ(form().logo().LogoFrame, 1);
    EXPECT_EQ(form().stage().logopic->picture(), logo("Stars20"));
}

TEST_F(OpeningCycle, ARunningTimerShowsItsLayerAgain)
{
    // Frame 5 lies inside the run, so the tick has an ordinary picture to show. The handlers set
    // visibility themselves, which means hiding a layer while its timer runs lasts only until the
    // next tick.
    form().logo().LogoFrame = 5;
    form().stage().logopic->setVisible(false);
    tick([this] { form().logo().LOGOTimer_Timer(); });
    EXPECT_TRUE(form().stage().logopic->visibleProperty());
    form().stage().skypic->setVisible(false);
    tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_TRUE(form().stage().skypic->visibleProperty());
}

TEST_F(OpeningCycle, SkylineBounds)
{
    TavoForm& f = form();
    // Forward stops at 17; frames above 9 only count.
    f.skyline().SkyForward = true;
    f.skyline().SkyFrame = 8;
    f.opening().FirstRound = 1;
    tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_EQ(f.stage().skypic->picture(), xform("Sky9"));
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty()) << "the first round shows the banner at step 197 instead";
    // Twelve more ticks from frame 9 would reach 21 without the limit.
    for (int i = 0; i < 12; ++i)
        tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_EQ(f.skyline().SkyFrame, 17);
    EXPECT_EQ(f.stage().skypic->picture(), xform("Sky9"));
    // Backward stops at 1 and hides the banner on every tick there.
    f.skyline().SkyForward = false;
    f.skyline().SkyFrame = 2;
    f.stage().BAN2PIC->setVisible(true);
    tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_EQ(f.stage().skypic->picture(), xform("Sky1"));
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
    f.stage().BAN2PIC->setVisible(true);
    tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_EQ(f.skyline().SkyFrame, 1);
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
    // Frame 0 assigns nothing.
    f.skyline().SkyForward = true;
    // Counting up from -1 makes the next tick land on frame 0.
    f.skyline().SkyFrame = -1;
    // Held by value, so it keeps the old picture whatever the tick assigns to the layer.
    const Picture before = f.stage().skypic->picture();
    tick([this] { form().skyline().SKYTimer_Timer(); });
    EXPECT_EQ(f.stage().skypic->picture(), before);
}

TEST_F(OpeningCycle, NeonFlickerIsTheSameOnEveryStart)
{
    // Plays 700 neon ticks and writes one character for each, 2 for LOGOSaum2 and 1 otherwise, so
    // two shows can be compared as strings. SwinStep is set to 0 first so that the loop's count of
    // sevens matches the handler's.
    auto flicker = [](RunningShow& test) {
        std::string trace;
        test.form().logo().SwinStep = 0;
        for (int i = 1; i <= 700; ++i) {
            const Picture before = test.form().stage().logopic->picture();
            test.tick([&test] { test.form().logo().SwinTimer_Timer(); });
            const Picture& now = test.form().stage().logopic->picture();
            // Only a seventh tick may change the neon, and then only to LOGOSaum2. The tick after
            // it must show LOGOSaum1 again, so a flicker lasts a single tick.
            if (i % 7 != 0) {
                EXPECT_EQ(now, test.xform("LOGOSaum1"));
            } else if (now != before) {
                EXPECT_EQ(now, test.xform("LOGOSaum2"));
            }
            trace += now == test.xform("LOGOSaum2") ? '2' : '1';
        }
        return trace;
    };
    const std::string first = flicker(*this);
    // A new show has to repeat the same choices from the beginning. If the two shows drew on one
    // running sequence, the second would carry on where the first stopped and the traces would
    // differ.
    RunningShow again;
    EXPECT_EQ(flicker(again), first);
    // 700 ticks hold 100 seventh ticks, so the bounds accept 31 to 69 flickers: a constant answer,
    // always or never, fails even though it would repeat perfectly.
    const auto flickers = std::count(first.begin(), first.end(), '2');
    EXPECT_GT(flickers, 30);
    EXPECT_LT(flickers, 70);
}

} // namespace

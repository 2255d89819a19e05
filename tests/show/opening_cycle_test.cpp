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

struct RunningShow {
    RunningShow() { show.start("/S"); }

    TavoForm& form() { return *show.forms.tavoForm; }
    // The show at that moment of its opening cycles, which start at 0.
    void at(int64_t time_ms) { show.scheduler.advanceTo(time_ms); }
    const Picture& logo(const char* name) { return form().X2Form()[name]; }
    const Picture& xform(const char* name) { return form().Xform()[name]; }

    ShowHarness show;
};

struct OpeningCycle : ::testing::Test, RunningShow {
};

struct Running {
    bool logo, swin, sky, tip;
};

TEST_F(OpeningCycle, ThreeCyclesFollowTheTimeline)
{
    TavoForm& f = form();
    auto running = [&] { return Running { f.logo().stepping(), f.logo().flickering(),
                                          f.skyline().stepping(), f.opening().wiping() }; };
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
        auto afterStep = [&](int step) { show.scheduler.advanceTo(start + step * 100); };

        afterStep(1);
        EXPECT_EQ(f.opening().step(), 1);
        expectRunning({ true, false, false, false }, 1);
        EXPECT_EQ(f.logo().frame(), 0);
        EXPECT_TRUE(f.logo().forward());

        afterStep(82);
        expectRunning({ false, true, false, false }, 82);
        EXPECT_EQ(f.logo().frame(), 25);
        EXPECT_EQ(f.stage().logopic->picture(), xform("LOGOSaum1"));
        EXPECT_TRUE(f.stage().logopic->isVisible());
        EXPECT_EQ(f.logo().flickerStep(), 0);

        afterStep(83);
        expectRunning({ false, true, true, false }, 83);
        EXPECT_TRUE(f.skyline().forward());
        EXPECT_EQ(f.skyline().frame(), 0);
        EXPECT_EQ(f.logo().flickerStep(), 2);

        afterStep(142);
        expectRunning({ false, true, true, true }, 142);
        EXPECT_EQ(f.skyline().frame(), 11);
        EXPECT_EQ(f.stage().skypic->picture(), xform("Sky9"));
        EXPECT_EQ(f.logo().flickerStep(), 120);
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
        EXPECT_EQ(f.stage().shape1->left_twips(), 8060 * (cycle + 1));
        EXPECT_TRUE(f.stage().BAN2PIC->visibleProperty());
        EXPECT_FALSE(f.opening().inFirstRound());

        afterStep(202);
        expectRunning({ true, false, false, false }, 202);
        EXPECT_EQ(f.skyline().frame(), 17);
        EXPECT_EQ(f.logo().flickerStep(), 240);
        EXPECT_EQ(f.logo().frame(), 23);
        EXPECT_FALSE(f.logo().forward());

        afterStep(252);
        expectRunning({ false, false, true, false }, 252);
        EXPECT_EQ(f.logo().frame(), 1);
        EXPECT_EQ(f.stage().logopic->picture(), logo("Stars20"));
        EXPECT_EQ(f.skyline().frame(), 9);
        EXPECT_FALSE(f.skyline().forward());

        afterStep(312);
        expectRunning({ false, false, true, false }, 312);
        EXPECT_EQ(f.opening().step(), 0);
        EXPECT_EQ(f.skyline().frame(), 1);
        EXPECT_EQ(f.stage().skypic->picture(), xform("Sky1"));
        EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
        // Layers stay as the cycle leaves them.
        EXPECT_TRUE(f.stage().skypic->visibleProperty());
        EXPECT_TRUE(f.stage().logopic->visibleProperty());
        EXPECT_TRUE(f.stage().BAN1PIC->visibleProperty());
    }
}

// Step 312 at 31.2 s, then step 1 of the next cycle.
TEST_F(OpeningCycle, TheLastStepBecomesZeroAndTheNextTickRestartsTheLogo)
{
    at(31100);
    ASSERT_TRUE(form().skyline().stepping());
    at(31200);
    EXPECT_EQ(form().opening().step(), 0);
    EXPECT_TRUE(form().skyline().stepping());
    at(31300);
    EXPECT_EQ(form().opening().step(), 1);
    EXPECT_FALSE(form().skyline().stepping());
    EXPECT_TRUE(form().logo().stepping());
    EXPECT_EQ(form().logo().frame(), 0);
}

TEST_F(OpeningCycle, Step197WithTheFirstRoundOverOnlyStopsTheWipe)
{
    at(Cycle_ms + 19600);
    ASSERT_FALSE(form().opening().inFirstRound());
    ASSERT_TRUE(form().opening().wiping());
    form().stage().BAN2PIC->setVisible(false);
    at(Cycle_ms + 19700);
    EXPECT_FALSE(form().opening().wiping());
    EXPECT_FALSE(form().stage().shape1->visibleProperty());
    EXPECT_FALSE(form().stage().BAN2PIC->visibleProperty());
    EXPECT_FALSE(form().opening().inFirstRound());
}

// Step 142 starts the wipe at 14.2 s; each case is the cover as the next tick finds it.
TEST_F(OpeningCycle, TheCoverWipe)
{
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
    at(14200);
    ASSERT_TRUE(form().opening().wiping());
    int64_t tick_ms = 14200;
    for (const auto& c : cases) {
        cover.setVisible(true);
        cover.setLeft_twips(c.left);
        cover.setWidth_twips(c.width);
        at(tick_ms += 100);
        EXPECT_EQ(cover.left_twips(), c.leftAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.width_twips(), c.widthAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.visibleProperty(), c.visibleAfter) << "from " << c.left << ", " << c.width;
    }
}

// Step 1 starts the logo's frames at 0.1 s, a frame every 200 ms; step 202 turns them back
// from frame 23 at 20.2 s.
TEST_F(OpeningCycle, LogoRunsForwardToNeonAndBackwardWithoutLettering)
{
    const char* forward[] = { "Stars20", "Stars19", "Stars18" };
    for (int i = 0; i < 3; ++i) {
        at(300 + 200 * i);
        EXPECT_EQ(form().stage().logopic->picture(), logo(forward[i]));
    }
    for (const int64_t t : { 5100, 8100 }) {
        at(t);
        EXPECT_EQ(form().logo().frame(), 25) << "at " << t << " ms";
        EXPECT_EQ(form().stage().logopic->picture(), xform("LOGOSaum1")) << "at " << t << " ms";
    }

    at(20400);
    EXPECT_EQ(form().stage().logopic->picture(), logo("stars00a"));
    for (int64_t t = 20600; t <= 25000; t += 200) {
        at(t);
        for (const Picture& lettering : { logo("Stars00b"), xform("LOGOSaum1"), xform("LOGOSaum2") })
            EXPECT_NE(form().stage().logopic->picture(), lettering) << "at " << t << " ms";
    }
    EXPECT_EQ(form().logo().frame(), 1);
    EXPECT_EQ(form().stage().logopic->picture(), logo("Stars20"));
}

TEST_F(OpeningCycle, ARunningTimerShowsItsLayerAgain)
{
    at(1000);
    form().stage().logopic->setVisible(false);
    at(1100);
    EXPECT_TRUE(form().stage().logopic->visibleProperty());
    at(9000);
    form().stage().skypic->setVisible(false);
    at(9300);
    EXPECT_TRUE(form().stage().skypic->visibleProperty());
}

// Step 83 lights the skyline from frame 0 at 8.3 s, a frame every 500 ms; step 252 lets it
// go dark from frame 9 at 25.2 s.
TEST_F(OpeningCycle, SkylineBounds)
{
    TavoForm& f = form();
    at(12800);
    EXPECT_EQ(f.skyline().frame(), 9);
    EXPECT_EQ(f.stage().skypic->picture(), xform("Sky9"));
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty()) << "the first round shows the banner at step 197 instead";
    // Forward stops at 17; frames above 9 only count and leave the picture as it is.
    const Picture marker = xform("Sky4");
    f.stage().skypic->setPicture(marker);
    at(16800);
    EXPECT_EQ(f.skyline().frame(), 17);
    at(20000);
    EXPECT_EQ(f.skyline().frame(), 17);
    EXPECT_EQ(f.stage().skypic->picture(), marker);
    // Backward stops at 1 and hides the banner on every tick there.
    at(28700);
    EXPECT_EQ(f.skyline().frame(), 2);
    f.stage().BAN2PIC->setVisible(true);
    at(29200);
    EXPECT_EQ(f.stage().skypic->picture(), xform("Sky1"));
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
    f.stage().BAN2PIC->setVisible(true);
    at(29700);
    EXPECT_EQ(f.skyline().frame(), 1);
    EXPECT_FALSE(f.stage().BAN2PIC->visibleProperty());
}

// Step 82 starts the flicker at 8.2 s, a tick every 50 ms until step 202 stops it: 239
// ticks a cycle, 717 in three.
TEST_F(OpeningCycle, NeonFlickerIsTheSameOnEveryStart)
{
    auto flicker = [](RunningShow& test) {
        std::string trace;
        for (int cycle = 0; cycle < 3; ++cycle) {
            for (int i = 1; i < 240; ++i) {
                const Picture before = test.form().stage().logopic->picture();
                test.at(cycle * Cycle_ms + 8200 + 50 * i);
                EXPECT_EQ(test.form().logo().flickerStep(), i);
                const Picture& now = test.form().stage().logopic->picture();
                if (i % 7 != 0) {
                    EXPECT_EQ(now, test.xform("LOGOSaum1"));
                } else if (now != before) {
                    EXPECT_EQ(now, test.xform("LOGOSaum2"));
                }
                trace += now == test.xform("LOGOSaum2") ? '2' : '1';
            }
        }
        return trace;
    };
    const std::string first = flicker(*this);
    RunningShow again;
    EXPECT_EQ(flicker(again), first);
    const auto flickers = std::count(first.begin(), first.end(), '2');
    EXPECT_GT(flickers, 30);
    EXPECT_LT(flickers, 70);
}

} // namespace

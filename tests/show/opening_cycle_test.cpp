// The opening cycle under the virtual clock: every timeline step of several whole cycles,
// and the animations' bounds and pictures.
#include "runtime/controls/PictureLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t Cycle_ms = TavoForm::OpeningCycle_ms;

struct RunningShow {
    RunningShow() { show.start("/S"); }

    TavoForm& form() { return *show.forms.tavoForm; }
    // Runs a handler as an event of its own, as a tick would.
    void tick(void (TavoForm::*handler)()) { show.program.dispatch([this, handler] { (form().*handler)(); }); }
    const Picture& logo(const char* name) { return form().X2Form[name]; }
    const Picture& xform(const char* name) { return form().Xform[name]; }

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
    auto running = [&] { return Running { f.LOGOTimer.enabled(), f.SwinTimer.enabled(), f.SKYTimer.enabled(),
                                          f.Tiptimer.enabled() }; };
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
        EXPECT_EQ(f.MegaStep, 1);
        expectRunning({ true, false, false, false }, 1);
        EXPECT_EQ(f.LogoFrame, 0);
        EXPECT_TRUE(f.LogoForward);

        afterStep(82);
        expectRunning({ false, true, false, false }, 82);
        EXPECT_EQ(f.LogoFrame, 25);
        EXPECT_EQ(f.logopic->picture(), xform("LOGOSaum1"));
        EXPECT_TRUE(f.logopic->isVisible());
        EXPECT_EQ(f.SwinStep, 0);

        afterStep(83);
        expectRunning({ false, true, true, false }, 83);
        EXPECT_TRUE(f.SkyForward);
        EXPECT_EQ(f.SkyFrame, 0);
        EXPECT_EQ(f.SwinStep, 2);

        afterStep(142);
        expectRunning({ false, true, true, true }, 142);
        EXPECT_EQ(f.SkyFrame, 11);
        EXPECT_EQ(f.skypic->picture(), xform("Sky9"));
        EXPECT_EQ(f.SwinStep, 120);
        // The prompt banner comes with the lit skyline only once the first round is over.
        EXPECT_EQ(f.BAN2PIC->visibleProperty(), !first);
        EXPECT_TRUE(f.BAN1PIC->visibleProperty());
        EXPECT_TRUE(f.shape1->visibleProperty());
        EXPECT_EQ(f.shape1->width_twips(), 8055);
        // After the first wipe the cover stands right of the banner and is not seen.
        EXPECT_EQ(f.shape1->left_twips(), first ? 0 : 8060 * cycle);

        afterStep(197);
        expectRunning({ false, true, true, false }, 197);
        EXPECT_FALSE(f.shape1->visibleProperty());
        EXPECT_EQ(f.shape1->width_twips(), 0);
        EXPECT_EQ(f.shape1->left_twips(), 8060 * (cycle + 1));
        EXPECT_TRUE(f.BAN2PIC->visibleProperty());
        EXPECT_EQ(f.FirstRound, 0);

        afterStep(202);
        expectRunning({ true, false, false, false }, 202);
        EXPECT_EQ(f.SkyFrame, 17);
        EXPECT_EQ(f.SwinStep, 240);
        EXPECT_EQ(f.LogoFrame, 23);
        EXPECT_FALSE(f.LogoForward);

        afterStep(252);
        expectRunning({ false, false, true, false }, 252);
        EXPECT_EQ(f.LogoFrame, 1);
        EXPECT_EQ(f.logopic->picture(), logo("Stars20"));
        EXPECT_EQ(f.SkyFrame, 9);
        EXPECT_FALSE(f.SkyForward);

        afterStep(312);
        expectRunning({ false, false, true, false }, 312);
        EXPECT_EQ(f.MegaStep, 0);
        EXPECT_EQ(f.SkyFrame, 1);
        EXPECT_EQ(f.skypic->picture(), xform("Sky1"));
        EXPECT_FALSE(f.BAN2PIC->visibleProperty());
        // Layers stay as the cycle leaves them.
        EXPECT_TRUE(f.skypic->visibleProperty());
        EXPECT_TRUE(f.logopic->visibleProperty());
        EXPECT_TRUE(f.BAN1PIC->visibleProperty());
    }
}

TEST_F(OpeningCycle, Step311BecomesZeroAndTheNextTickRestartsTheLogo)
{
    form().SKYTimer.setEnabled(true);
    form().MegaStep = 311;
    tick(&TavoForm::MEGATimer_Timer);
    EXPECT_EQ(form().MegaStep, 0);
    tick(&TavoForm::MEGATimer_Timer);
    EXPECT_EQ(form().MegaStep, 1);
    EXPECT_FALSE(form().SKYTimer.enabled());
    EXPECT_TRUE(form().LOGOTimer.enabled());
    EXPECT_EQ(form().LogoFrame, 0);
}

TEST_F(OpeningCycle, Step197WithTheFirstRoundOverOnlyStopsTheWipe)
{
    form().MegaStep = 196;
    form().FirstRound = 0;
    form().Tiptimer.setEnabled(true);
    tick(&TavoForm::MEGATimer_Timer);
    EXPECT_FALSE(form().Tiptimer.enabled());
    EXPECT_FALSE(form().shape1->visibleProperty());
    EXPECT_FALSE(form().BAN2PIC->visibleProperty());
    EXPECT_EQ(form().FirstRound, 0);
}

TEST_F(OpeningCycle, TheCoverWipe)
{
    PictureLayer& cover = *form().shape1;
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
        cover.setVisible(true);
        cover.setLeft_twips(c.left);
        cover.setWidth_twips(c.width);
        tick(&TavoForm::Tiptimer_Timer);
        EXPECT_EQ(cover.left_twips(), c.leftAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.width_twips(), c.widthAfter) << "from " << c.left << ", " << c.width;
        EXPECT_EQ(cover.visibleProperty(), c.visibleAfter) << "from " << c.left << ", " << c.width;
    }
}

TEST_F(OpeningCycle, LogoRunsForwardToNeonAndBackwardWithoutLettering)
{
    const char* forward[] = { "Stars20", "Stars19", "Stars18" };
    form().LogoFrame = 0;
    form().LogoForward = true;
    for (const char* name : forward) {
        tick(&TavoForm::LOGOTimer_Timer);
        EXPECT_EQ(form().logopic->picture(), logo(name));
    }
    form().LogoFrame = 23;
    for (int i = 0; i < 3; ++i)
        tick(&TavoForm::LOGOTimer_Timer);
    EXPECT_EQ(form().LogoFrame, 25);
    EXPECT_EQ(form().logopic->picture(), xform("LOGOSaum1"));

    form().LogoFrame = 23;
    form().LogoForward = false;
    tick(&TavoForm::LOGOTimer_Timer);
    EXPECT_EQ(form().logopic->picture(), logo("stars00a"));
    for (int i = 0; i < 30; ++i) {
        tick(&TavoForm::LOGOTimer_Timer);
        for (const Picture& lettering : { logo("Stars00b"), xform("LOGOSaum1"), xform("LOGOSaum2") })
            EXPECT_NE(form().logopic->picture(), lettering);
    }
    EXPECT_EQ(form().LogoFrame, 1);
    EXPECT_EQ(form().logopic->picture(), logo("Stars20"));
}

TEST_F(OpeningCycle, ARunningTimerShowsItsLayerAgain)
{
    form().LogoFrame = 5;
    form().logopic->setVisible(false);
    tick(&TavoForm::LOGOTimer_Timer);
    EXPECT_TRUE(form().logopic->visibleProperty());
    form().skypic->setVisible(false);
    tick(&TavoForm::SKYTimer_Timer);
    EXPECT_TRUE(form().skypic->visibleProperty());
}

TEST_F(OpeningCycle, SkylineBounds)
{
    TavoForm& f = form();
    // Forward stops at 17; frames above 9 only count.
    f.SkyForward = true;
    f.SkyFrame = 8;
    f.FirstRound = 1;
    tick(&TavoForm::SKYTimer_Timer);
    EXPECT_EQ(f.skypic->picture(), xform("Sky9"));
    EXPECT_FALSE(f.BAN2PIC->visibleProperty()) << "the first round shows the banner at step 197 instead";
    for (int i = 0; i < 12; ++i)
        tick(&TavoForm::SKYTimer_Timer);
    EXPECT_EQ(f.SkyFrame, 17);
    EXPECT_EQ(f.skypic->picture(), xform("Sky9"));
    // Backward stops at 1 and hides the banner on every tick there.
    f.SkyForward = false;
    f.SkyFrame = 2;
    f.BAN2PIC->setVisible(true);
    tick(&TavoForm::SKYTimer_Timer);
    EXPECT_EQ(f.skypic->picture(), xform("Sky1"));
    EXPECT_FALSE(f.BAN2PIC->visibleProperty());
    f.BAN2PIC->setVisible(true);
    tick(&TavoForm::SKYTimer_Timer);
    EXPECT_EQ(f.SkyFrame, 1);
    EXPECT_FALSE(f.BAN2PIC->visibleProperty());
    // Frame 0 assigns nothing.
    f.SkyForward = true;
    f.SkyFrame = -1;
    const Picture before = f.skypic->picture();
    tick(&TavoForm::SKYTimer_Timer);
    EXPECT_EQ(f.skypic->picture(), before);
}

TEST_F(OpeningCycle, NeonFlickerIsTheSameOnEveryStart)
{
    auto flicker = [](RunningShow& test) {
        std::string trace;
        test.form().SwinStep = 0;
        for (int i = 1; i <= 700; ++i) {
            const Picture before = test.form().logopic->picture();
            test.tick(&TavoForm::SwinTimer_Timer);
            const Picture& now = test.form().logopic->picture();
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
    RunningShow again;
    EXPECT_EQ(flicker(again), first);
    const auto flickers = std::count(first.begin(), first.end(), '2');
    EXPECT_GT(flickers, 30);
    EXPECT_LT(flickers, 70);
}

} // namespace

// The tour under the virtual clock: the whole show played with no key pressed (the world
// clock after one opening cycle, all 21 cities, the finale, the next round), pictures
// equal to a run with the same keys pressed by hand, and which starts tour.
#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "show/TavoForm.h"
#include "show/Tour.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"
#include "worldclock/CityTable.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

namespace {

// C half a step after the opening cycle's last step.
constexpr int64_t FirstC_ms = OpeningCycle::OpeningCycle_ms + OpeningCycle::MegaStep_ms / 2;
constexpr int64_t LastRight_ms = FirstC_ms + Tour::CitySteps * Tour::CityStep_ms;
// The finale's first step a minute after the last key; its fifth 3 x 14 s + 30 s later.
constexpr int64_t FinaleStart_ms = LastRight_ms + 60000;
constexpr int64_t FinaleEnd_ms = FinaleStart_ms + 3 * 14000 + 30000;
// The finale's end restarts the opening cycle: each round lasts as long as the first.
constexpr int64_t Round_ms = FinaleEnd_ms;

TEST(Tour, PlaysTheWholeShowWithNoKeyPressed)
{
    ShowHarness run;
    run.start("-tour");
    TavoForm& f = *run.forms.tavoForm;
    ASSERT_TRUE(run.forms.tour);

    run.scheduler.advanceTo(FirstC_ms - 1);
    EXPECT_TRUE(f.opening().running());
    EXPECT_FALSE(f.stage().WT2PIC->visibleProperty());

    run.scheduler.advanceTo(FirstC_ms);
    EXPECT_FALSE(f.opening().running()) << "C stops the opening cycle";
    EXPECT_TRUE(f.stage().WT2PIC->visibleProperty());
    EXPECT_EQ(run.globals.CityIndex, 0);
    EXPECT_EQ(f.stage().FFMLabel->caption(), "Frankfurt");

    for (int city = 1; city <= 20; ++city) {
        SCOPED_TRACE("city " + std::to_string(city));
        const int64_t right_ms = FirstC_ms + city * Tour::CityStep_ms;
        run.scheduler.advanceTo(right_ms - 1);
        EXPECT_EQ(run.globals.CityIndex, city - 1);
        run.scheduler.advanceTo(right_ms);
        EXPECT_EQ(run.globals.CityIndex, city);
        EXPECT_EQ(f.stage().FFMLabel->caption(), run.globals.CityTable[city].name);
        EXPECT_TRUE(f.stage().WT2PIC->visibleProperty());
    }
    EXPECT_EQ(f.stage().FFMLabel->caption(), "Tokio");

    run.scheduler.advanceTo(FinaleStart_ms - 1);
    EXPECT_EQ(run.globals.CityIndex, 20) << "no key after the last city";
    EXPECT_TRUE(f.stage().WT2PIC->visibleProperty());
    run.scheduler.advanceTo(FinaleStart_ms);
    EXPECT_EQ(f.finale().step(), 1);
    EXPECT_FALSE(f.stage().WT2PIC->visibleProperty());
    EXPECT_TRUE(f.stage().FXImage1->visibleProperty());

    run.scheduler.advanceTo(FinaleEnd_ms);
    EXPECT_EQ(f.finale().step(), 5);
    EXPECT_TRUE(f.opening().running());
    EXPECT_FALSE(f.stage().FXImage1->visibleProperty());

    // The next round: one more opening cycle from the finale's end, then C again.
    run.scheduler.advanceTo(Round_ms + FirstC_ms - 1);
    EXPECT_TRUE(f.opening().running());
    EXPECT_FALSE(f.stage().WT2PIC->visibleProperty());
    run.scheduler.advanceTo(Round_ms + FirstC_ms);
    EXPECT_TRUE(f.stage().WT2PIC->visibleProperty()) << "the second round opens the world clock";
    EXPECT_EQ(f.finale().step(), 0);
    EXPECT_FALSE(run.program.ended());
}

// The same moments of a run with the tour and a run with the tour's keys pressed on the
// keyboard: the pictures are equal.
TEST(Tour, ShowsWhatTheKeysShow)
{
    ShowHarness toured;
    toured.start("-tour");
    ShowHarness pressed;
    pressed.start("/S");
    TavoForm& keyed = *pressed.forms.tavoForm;
    pressed.scheduler.post(FirstC_ms, [&] { StageInput::key(keyed, Qt::Key_C, "c"); });
    for (int city = 1; city <= Tour::CitySteps; ++city)
        pressed.scheduler.post(FirstC_ms + city * Tour::CityStep_ms, [&] { StageInput::key(keyed, Qt::Key_Right); });

    for (int64_t at_ms : { int64_t(20000), FirstC_ms + 100, FirstC_ms + 5 * Tour::CityStep_ms + 1000,
                           LastRight_ms + 30000, FinaleStart_ms + 500, FinaleStart_ms + 20000, FinaleEnd_ms + 1000 }) {
        SCOPED_TRACE("at " + std::to_string(at_ms) + " ms");
        toured.scheduler.advanceTo(at_ms);
        pressed.scheduler.advanceTo(at_ms);
        EXPECT_EQ(toured.globals.CityIndex, pressed.globals.CityIndex);
        EXPECT_EQ(toured.forms.tavoForm->finale().step(), keyed.finale().step());
        const QImage a = toured.forms.tavoForm->grab().toImage();
        const QImage b = keyed.grab().toImage();
        EXPECT_TRUE(a == b) << "the pictures differ";
    }
}

// The form's picture with the home clock's time blanked: that time goes on from round
// to round.
QImage pictureBesideTheTime(TavoForm& form)
{
    QImage picture = form.grab().toImage();
    const Label* time = form.stage().FFMZeit;
    QPainter(&picture).fillRect(QRect(time->mapTo(&form, QPoint()), time->size()), Qt::magenta);
    return picture;
}

// Every round is the first: at the same moments from each round's C (the opening cycle
// before it, the cities, the finale) the stage shows the same pictures and runs the same
// timers of the opening cycle.
TEST(Tour, EveryRoundShowsWhatTheFirstShows)
{
    ShowHarness run;
    run.start("-tour");
    TavoForm& f = *run.forms.tavoForm;
    struct Seen {
        QImage picture;
        bool megaTimer, logoTimer;
        int16_t megaStep;
    };
    std::map<int64_t, Seen> firstRound;
    for (int round = 0; round < 3; ++round) {
        for (int64_t fromC_ms : { int64_t(-20000), int64_t(-1000), int64_t(0), int64_t(100), int64_t(250), int64_t(1000),
                                  int64_t(5 * Tour::CityStep_ms + 1000), LastRight_ms - FirstC_ms + 30000, FinaleStart_ms - FirstC_ms + 500,
                                  FinaleStart_ms - FirstC_ms + 20000, FinaleEnd_ms - FirstC_ms - 1000 }) {
            SCOPED_TRACE("round " + std::to_string(round + 1) + ", " + std::to_string(fromC_ms) + " ms from C");
            run.scheduler.advanceTo(FirstC_ms + round * Round_ms + fromC_ms);
            const Seen seen { pictureBesideTheTime(f), f.opening().running(), f.logo().stepping(),
                              f.opening().step() };
            if (round == 0) {
                firstRound[fromC_ms] = seen;
                continue;
            }
            const Seen& first = firstRound[fromC_ms];
            EXPECT_EQ(seen.megaTimer, first.megaTimer);
            EXPECT_EQ(seen.logoTimer, first.logoTimer);
            EXPECT_EQ(seen.megaStep, first.megaStep);
            EXPECT_TRUE(seen.picture == first.picture) << "the pictures differ";
        }
    }
    EXPECT_FALSE(run.program.ended());
}

struct Starts {
    const char* arguments;
    int64_t daemonWindow;
    bool tours;
};

void PrintTo(const Starts& row, std::ostream* out)
{
    *out << '"' << row.arguments << "\" daemon window " << row.daemonWindow;
}

class TourStarts : public ::testing::TestWithParam<Starts> {};

TEST_P(TourStarts, InADaemonsWindowUnlessSwitchedOff)
{
    ShowHarness run;
    run.platform.windowHosts().daemonWindow = GetParam().daemonWindow;
    run.start(GetParam().arguments);
    ASSERT_TRUE(run.forms.tavoForm);
    EXPECT_EQ(run.forms.tour != nullptr, GetParam().tours);
    run.scheduler.advanceTo(FirstC_ms);
    EXPECT_EQ(run.forms.tavoForm->stage().WT2PIC->visibleProperty(), GetParam().tours);
}

INSTANTIATE_TEST_SUITE_P(Switches, TourStarts,
                         ::testing::Values(Starts { "/S", 0, false }, Starts { "", 0, false },
                                           Starts { "/S", 0x1a00007, true }, Starts { "-root", 0x1a00007, true },
                                           Starts { "--root --no-tour", 0x1a00007, false },
                                           Starts { "-tour", 0, true }, Starts { "-video", 0, false },
                                           Starts { "-no-tour -tour", 0x1a00007, true }));

} // namespace

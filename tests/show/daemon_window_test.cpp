// The show in a daemon's window on the fake platform: the daemon owns the input, so keys,
// clicks and moves leave the show running there, and the banner that asks for C stays
// hidden while the rest of the opening plays as in a show started by hand.
#include "runtime/controls/PictureLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int64_t DaemonWindow = 0x1a00007;
constexpr int64_t Cycle_ms = OpeningCycle::OpeningCycle_ms;

// A point of the stage in screen pixels.
QPoint stage(const TavoForm& form, int x, int y)
{
    return QPoint(int(form.stage().StageLeft / 15) + x, form.stage().StageTop / 15 + y);
}

struct Input {
    const char* name;
    std::function<void(TavoForm&)> give;
};

void PrintTo(const Input& input, std::ostream* out)
{
    *out << input.name;
}

class InputInADaemonsWindow : public ::testing::TestWithParam<Input> {};

TEST_P(InputInADaemonsWindow, LeavesTheShowRunningWhereByHandItEndsIt)
{
    for (const int64_t window : { int64_t(0), DaemonWindow }) {
        SCOPED_TRACE(window ? "in a daemon's window" : "started by hand");
        ShowHarness show;
        show.platform.desktop().screen_px = { 1024, 768 };
        show.platform.windowHosts().daemonWindow = window;
        show.start(window ? "--root --no-tour" : "/S");
        TavoForm& form = *show.forms.tavoForm;
        show.scheduler.advanceTo(1000);
        GetParam().give(form);
        show.scheduler.advanceTo(2000);
        if (window) {
            EXPECT_FALSE(show.platform.process().terminatedWith.has_value());
            EXPECT_TRUE(form.isLoaded());
            EXPECT_TRUE(form.opening().running());
        } else {
            EXPECT_EQ(show.platform.process().terminatedWith, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputInADaemonsWindow,
    ::testing::Values(Input { "a letter", [](TavoForm& f) { StageInput::key(f, Qt::Key_X, "x"); } },
                      Input { "Escape", [](TavoForm& f) { StageInput::key(f, Qt::Key_Escape, "\x1b"); } },
                      Input { "a click on the margin", [](TavoForm& f) { StageInput::press(f, QPoint(5, 5)); } },
                      Input { "ten moves over the stage's picture",
                              [](TavoForm& f) {
                                  for (int i = 0; i < 10; ++i)
                                      StageInput::move(f, stage(f, 700 + i, 500));
                              } }),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.remove(' ').remove('\'');
        return name.toStdString();
    });

// A picture by its pixels: the two shows hold pictures of their own.
size_t pixels(const Picture& picture)
{
    static std::map<const QPixmap*, size_t> known;
    if (!picture)
        return 0;
    auto [entry, added] = known.try_emplace(picture.get(), 0);
    if (added) {
        const QImage image = picture->toImage();
        entry->second = qHashBits(image.constBits(), size_t(image.sizeInBytes()));
    }
    return entry->second;
}

// The layers' state as the viewer sees it, the prompt banner left out.
QStringList stageState(TavoForm& form)
{
    QStringList state;
    for (QObject* child : form.children()) {
        auto* layer = dynamic_cast<Layer*>(child);
        if (!layer || layer == form.stage().BAN2PIC)
            continue;
        state << QStringLiteral("%1 %2 %3,%4 %5x%6")
                     .arg(layer->objectName())
                     .arg(layer->visibleProperty())
                     .arg(layer->left_twips())
                     .arg(layer->top_twips())
                     .arg(layer->width_twips())
                     .arg(layer->height_twips());
        if (auto* picture = dynamic_cast<PictureLayer*>(layer))
            state.last() += QStringLiteral(" %1").arg(pixels(picture->picture()));
    }
    return state;
}

TEST(BannerInADaemonsWindow, StaysHiddenThroughTwoOpeningCyclesAndNothingElseChanges)
{
    ShowHarness byHand;
    byHand.start("/S");
    ShowHarness inWindow;
    inWindow.platform.windowHosts().daemonWindow = DaemonWindow;
    inWindow.start("--root --no-tour");
    TavoForm& hand = *byHand.forms.tavoForm;
    TavoForm& daemon = *inWindow.forms.tavoForm;

    int bannerSteps = 0;
    for (int64_t at_ms = 50; at_ms < 2 * Cycle_ms; at_ms += 100) {
        byHand.scheduler.advanceTo(at_ms);
        inWindow.scheduler.advanceTo(at_ms);
        ASSERT_EQ(stageState(daemon), stageState(hand)) << "at " << at_ms << " ms";
        EXPECT_FALSE(daemon.stage().BAN2PIC->isVisibleTo(&daemon)) << "at " << at_ms << " ms";
        bannerSteps += hand.stage().BAN2PIC->isVisibleTo(&hand);
    }
    // By hand the banner showed in both rounds: from step 197 of the first, and with the
    // lit skyline of the second.
    EXPECT_GT(bannerSteps, 200);

    // On screen the banner is all that differs.
    byHand.scheduler.advanceTo(2 * Cycle_ms + 15000);
    inWindow.scheduler.advanceTo(2 * Cycle_ms + 15000);
    ASSERT_TRUE(hand.stage().BAN2PIC->isVisibleTo(&hand));
    EXPECT_FALSE(hand.grab().toImage() == daemon.grab().toImage());
    hand.stage().BAN2PIC->setVisible(false);
    EXPECT_TRUE(hand.grab().toImage() == daemon.grab().toImage());
}

} // namespace

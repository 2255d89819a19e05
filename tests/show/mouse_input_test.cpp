// The show's mouse exits on the fake platform: a press off the stage, the count of moves
// with its ten-second time-out, and the password the system asks for.
#include "support/ShowTest.h"

#include <functional>
#include <optional>

namespace {

TEST_F(ShowTest, PressOnTheMarginEndsAtOnceAndOnTheStageDoesNot)
{
    show.platform.desktop().screen_px = { 1024, 768 };
    show.start("/S");
    StageInput::press(form(), stage(400, 300));
    StageInput::press(form(), stage(110, 50));
    EXPECT_FALSE(ended());
    StageInput::press(form(), QPoint(5, 5));
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

// Where a move lands: a screen point off the stage, or a point of the stage over the
// named picture.
struct Spot {
    QPoint point;
    const char* stagePicture { nullptr };
};
const Spot Margin { { 2, 2 } };
const Spot OverPicture1 { { 700, 500 }, "Picture1" };
Spot overBareStage(int y) { return { { 110, y }, "HimmerPIC" }; }

// After the moves up to at_ms: the count when given, and whether the show ran on or ended.
struct MoveCheck {
    enum class Show { Runs, Ended, Unchecked };
    int64_t at_ms;
    std::optional<int16_t> moveCount;
    Show show;
};

struct MoveCase {
    const char* name;
    QSize screen_px;
    QDateTime start;
    std::vector<std::pair<int64_t, Spot>> moves;
    std::vector<MoveCheck> checks;
};

std::vector<std::pair<int64_t, Spot>> every(int64_t step_ms, int count, const std::function<Spot(int)>& spot)
{
    std::vector<std::pair<int64_t, Spot>> moves;
    for (int i = 0; i < count; ++i)
        moves.emplace_back(i * step_ms, spot(i));
    return moves;
}

void PrintTo(const MoveCase& row, std::ostream* out)
{
    *out << row.name;
}

std::string moveCaseName(const ::testing::TestParamInfo<MoveCase>& info)
{
    return info.param.name;
}

using Show = MoveCheck::Show;

struct MouseMoves : ShowTest, ::testing::WithParamInterface<MoveCase> {
    MouseMoves() : ShowTest(GetParam().start) {}
};

// Each move over the form counts unless more than ten seconds passed since the first
// counted one, which clears the count; the fourth counted move ends the show. Moves over
// the bare stage count none.
TEST_P(MouseMoves, CountAndEndTheShow)
{
    const MoveCase& c = GetParam();
    show.platform.desktop().screen_px = c.screen_px;
    show.start("/S");
    for (const auto& [time_ms, spot] : c.moves) {
        const QPoint point = spot.stagePicture ? stage(spot.point.x(), spot.point.y()) : spot.point;
        if (spot.stagePicture) {
            EXPECT_EQ(StageInput::widgetAt(form(), point)->objectName(), spot.stagePicture);
        }
        moveAt(time_ms, point);
    }
    for (const MoveCheck& check : c.checks) {
        SCOPED_TRACE(check.at_ms);
        show.scheduler.advanceTo(check.at_ms);
        if (check.moveCount) {
            EXPECT_EQ(show.globals.MoveCount, *check.moveCount);
        }
        if (check.show == Show::Runs) {
            EXPECT_FALSE(ended());
        }
        if (check.show == Show::Ended) {
            EXPECT_EQ(show.platform.process().terminatedWith, 0);
        }
    }
}

const QSize Small { 800, 600 };
const QSize Large { 1024, 768 };
const QDateTime Noon = ShowHarness::defaultStart();

INSTANTIATE_TEST_SUITE_P(
    ShowTest, MouseMoves,
    ::testing::Values(
        MoveCase { "FourthMoveOverPicture1Ends", Small, Noon,
                   { { 0, OverPicture1 }, { 500, OverPicture1 }, { 1000, OverPicture1 }, { 60000, OverPicture1 } },
                   { { 2000, 3, Show::Runs }, { 60000, {}, Show::Ended } } },
        // The parked cursor rests over HimmerPIC.
        MoveCase { "MovesOverTheBareStageNeverEnd", Small, Noon,
                   every(100, 20, [](int i) { return overBareStage(50 + i); }),
                   { { 3000, 0, Show::Runs } } },
        // Two moves, then a third 11 s after the first: it clears the count. A fourth half
        // a second later remembers its time and counts 1; the seventh ends.
        MoveCase { "SlowMovesAreForgivenAfterTenSeconds", Large, Noon,
                   { { 0, Margin }, { 1000, Margin }, { 11000, Margin }, { 11500, Margin },
                     { 12000, Margin }, { 12500, Margin }, { 13000, Margin } },
                   { { 11000, 0, Show::Unchecked }, { 11500, 1, Show::Unchecked },
                     { 12500, {}, Show::Runs }, { 13000, {}, Show::Ended } } },
        MoveCase { "AMoveExactlyTenSecondsLaterCounts", Large, Noon,
                   { { 0, Margin }, { 10000, Margin } },
                   { { 10000, 2, Show::Unchecked } } },
        MoveCase { "OneMoveEveryFiveMinutesNeverEnds", Large, Noon,
                   every(300000, 12, [](int) { return Margin; }),
                   { { 12 * 300000, {}, Show::Runs } } },
        MoveCase { "MovesOverDifferentObjectsShareTheCount", Large, Noon,
                   { { 0, Margin }, { 100, OverPicture1 }, { 200, Margin }, { 300, OverPicture1 } },
                   { { 200, 3, Show::Unchecked }, { 300, {}, Show::Ended } } },
        // The move at 00:00:15 finds the first move 20 s old and clears the count.
        MoveCase { "MidnightDoesNotStopTheTimeOutFromForgiving", Large,
                   QDateTime(QDate(2026, 1, 14), QTime(23, 59, 55)),
                   { { 0, Margin }, { 1000, Margin }, { 20000, Margin }, { 20500, Margin } },
                   { { 20500, 1, Show::Runs } } }),
    moveCaseName);

TEST_F(ShowTest, MouseExitAsksForThePasswordWhenTheSystemDoes)
{
    askForPassword();
    show.platform.desktop().screen_px = { 1024, 768 };
    show.platform.systemServices().passwordAnswers = { false, true };
    show.start("/S");
    StageInput::press(form(), { 2, 2 });
    EXPECT_EQ(show.platform.systemServices().passwordChecks, 1);
    EXPECT_FALSE(ended());
    EXPECT_EQ(show.platform.desktop().cursorCount, -6);
    for (int i = 0; i < 3; ++i)
        StageInput::move(form(), { 2, 2 });
    EXPECT_EQ(show.globals.MoveCount, 3);
    StageInput::move(form(), { 2, 2 });
    EXPECT_EQ(show.platform.systemServices().passwordChecks, 2);
    EXPECT_TRUE(show.scheduler.quitRequested());
    EXPECT_FALSE(show.platform.process().terminatedWith.has_value());
}

TEST_F(ShowTest, RefusedPasswordAfterMovesClearsTheCount)
{
    askForPassword();
    show.platform.desktop().screen_px = { 1024, 768 };
    show.platform.systemServices().passwordAnswers = { false };
    show.start("/S");
    for (int i = 0; i < 4; ++i)
        StageInput::move(form(), { 2, 2 });
    EXPECT_EQ(show.globals.MoveCount, 0);
    EXPECT_FALSE(ended());
}

} // namespace

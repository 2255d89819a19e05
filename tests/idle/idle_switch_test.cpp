// The idle starter's switch: its delay, the whole numbers it takes and what it refuses,
// and the run mode it makes: no form, no display.
#include "app/RunMode.h"
#include "idle/IdleSwitch.h"

#include <gtest/gtest.h>

namespace {

// One argument string and both results of the parse. Together they tell three outcomes apart: a
// delay with an empty error, no delay with a refusal, and no delay with an empty error, which
// means the arguments are not this switch at all.
struct Delay {
    const char* arguments;
    std::optional<int> delay_s;
    const char* error;
};

// These rows carry no name and the suite gives no name generator, so GoogleTest numbers them by
// position. The quoted arguments printed here are what identifies a failing row, and a row
// inserted in the middle renumbers those after it.
void PrintTo(const Delay& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class IdleSwitchParse : public ::testing::TestWithParam<Delay> {};

TEST_P(IdleSwitchParse, TakesAWholeNumberOfSecondsFromOneToADay)
{
    const Delay& row = GetParam();
    // Filled beforehand so that a parse which leaves the error untouched fails: it has to be
    // cleared on success and for arguments that are not the switch, as well as set on a refusal.
    QString error = "left over";
    EXPECT_EQ(IdleSwitch::parse(row.arguments, &error), row.delay_s);
    EXPECT_EQ(error, row.error);
}

// The refusal when no value follows the switch. With a value, the line goes on to quote it, and it
// names the switch as typed, so "-idle 3 4" is refused with one dash.
const char* const WantsSeconds = "--idle takes a whole number of seconds from 1 to 86400";

INSTANTIATE_TEST_SUITE_P(
    Arguments, IdleSwitchParse,
    ::testing::Values(
        Delay { "--idle 3", 3, "" },
        Delay { "-idle 3", 3, "" },
        Delay { "--idle 1", 1, "" },
        Delay { "--idle 86400", 86400, "" },
        Delay { "--idle 0300", 300, "" },
        Delay { "--idle  300", 300, "" },
        Delay { "--idle", std::nullopt, WantsSeconds },
        Delay { "--idle 0", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"0\"" },
        Delay { "--idle 86401", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"86401\"" },
        Delay { "--idle 99999999999", std::nullopt,
                "--idle takes a whole number of seconds from 1 to 86400, not \"99999999999\"" },
        Delay { "--idle -5", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"-5\"" },
        Delay { "--idle +5", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"+5\"" },
        Delay { "--idle 2.5", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"2.5\"" },
        Delay { "--idle 0x10", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"0x10\"" },
        Delay { "--idle 5min", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"5min\"" },
        Delay { "--idle abc", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"abc\"" },
        Delay { "--idle \u0663", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"\u0663\"" },
        // The refusal stays on one line.
        Delay { "--idle 5\n", std::nullopt, "--idle takes a whole number of seconds from 1 to 86400, not \"5\\n\"" },
        Delay { "--idle 5\r\t", std::nullopt,
                "--idle takes a whole number of seconds from 1 to 86400, not \"5\\x0d\\t\"" },
        Delay { "-idle 3 4", std::nullopt, "-idle takes a whole number of seconds from 1 to 86400, not \"3 4\"" },
        Delay { "--idle 3 --root", std::nullopt,
                "--idle takes a whole number of seconds from 1 to 86400, not \"3 --root\"" },
        // Not the switch: the mode switches and a daemon's switches keep their own rules.
        Delay { "/S", std::nullopt, "" },
        Delay { "", std::nullopt, "" },
        Delay { "--root --idle 3", std::nullopt, "" },
        Delay { "---idle 3", std::nullopt, "" },
        Delay { "--IDLE 3", std::nullopt, "" },
        Delay { "--idler 3", std::nullopt, "" },
        Delay { " --idle 3", std::nullopt, "" }));

struct Mode {
    const char* arguments;
    std::optional<int> idle_s;
    RunMode::Mode mode;
    // Whether badSwitch holds a message; its wording is not compared here.
    bool refused;
};

void PrintTo(const Mode& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class IdleRunMode : public ::testing::TestWithParam<Mode> {};

TEST_P(IdleRunMode, IsAModeOfItsOwnWithNoFormToCreate)
{
    const Mode& row = GetParam();
    const RunMode mode = RunMode::of(row.arguments);
    EXPECT_EQ(mode.idle_s, row.idle_s);
    EXPECT_EQ(mode.mode, row.mode);
    // Holds for each row, the refused ones and "/C" included.
    EXPECT_FALSE(mode.hack.has_value());
    EXPECT_EQ(!mode.badSwitch.isEmpty(), row.refused) << mode.badSwitch.toStdString();
}

// A refused delay leaves the mode at None with no idle_s, so it cannot pass for Idle. "--root
// --idle 3" shows the two layers apart: IdleSwitch::parse reports no error for it, yet RunMode::of
// refuses it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, IdleRunMode,
    ::testing::Values(Mode { "--idle 300", 300, RunMode::Mode::Idle, false },
                      Mode { "-idle 5", 5, RunMode::Mode::Idle, false },
                      Mode { "--idle 0", std::nullopt, RunMode::Mode::None, true },
                      Mode { "--idle", std::nullopt, RunMode::Mode::None, true },
                      // A daemon's switches do not take it.
                      Mode { "--root --idle 3", std::nullopt, RunMode::Mode::None, true },
                      Mode { "/C", std::nullopt, RunMode::Mode::Options, false }));

} // namespace

// The command line as a newcomer types it: --help and --version, a switch the program does
// not know (status 2, named with --help), a bad value (status 1), what /P and /A say of a
// window id that names no window, and the usage that the man page repeats.
#include "app/HostWindowLine.h"
#include "app/ProgramHelp.h"
#include "app/RunMode.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Mode = RunMode::Mode;

struct Refusal {
    const char* arguments;
    Mode mode;
    // The line said, without "chronivex: "; empty when the command line is taken.
    const char* line;
    int status;
};

void PrintTo(const Refusal& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class RunModeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RunModeRefusal, NamesTheSwitchItDoesNotKnowWithStatus2)
{
    const RunMode mode = RunMode::of(GetParam().arguments);
    EXPECT_EQ(mode.mode, GetParam().mode);
    EXPECT_EQ(mode.badSwitch, GetParam().line);
    if (!mode.badSwitch.isEmpty()) {
        EXPECT_EQ(mode.badSwitchStatus, GetParam().status);
    }
}

#define UNKNOWN(word) "unknown switch \"" word "\"; see chronivex --help"

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunModeRefusal,
    ::testing::Values(
        // The questions, answered whatever follows them.
        Refusal { "--help", Mode::Help, "", 0 }, Refusal { "-h", Mode::Help, "", 0 },
        Refusal { "--help --bogus", Mode::Help, "", 0 }, Refusal { "--version", Mode::Version, "", 0 },
        // First arguments that no mode and no hack takes.
        Refusal { "--bogus", Mode::None, UNKNOWN("--bogus"), 2 }, Refusal { "/Z", Mode::None, UNKNOWN("/Z"), 2 },
        Refusal { "-s", Mode::None, UNKNOWN("-s"), 2 }, Refusal { "s", Mode::None, UNKNOWN("s"), 2 },
        Refusal { " /s", Mode::None, UNKNOWN(" /s"), 2 }, Refusal { "--idle=5", Mode::None, UNKNOWN("--idle=5"), 2 },
        Refusal { "--window-id=0x400003", Mode::None, UNKNOWN("--window-id=0x400003"), 2 },
        Refusal { "-help", Mode::None, UNKNOWN("-help"), 2 }, Refusal { "--HELP", Mode::None, UNKNOWN("--HELP"), 2 },
        // After a hack's switch.
        Refusal { "--root --bogus", Mode::None, UNKNOWN("--bogus"), 2 },
        Refusal { "-root /S", Mode::None, UNKNOWN("/S"), 2 },
        Refusal { "--root --idle 3", Mode::None, UNKNOWN("--idle"), 2 },
        // A known switch with a bad value keeps status 1.
        Refusal { "--window-id junk", Mode::None, "--window-id: \"junk\" is not a window id (0x... or decimal)", 1 },
        Refusal { "--idle 0", Mode::None, "--idle takes a whole number of seconds from 1 to 86400, not \"0\"", 1 },
        // Taken as described: the first two characters decide.
        Refusal { "", Mode::Show, "", 0 }, Refusal { "/s:123", Mode::Show, "", 0 },
        Refusal { "/Sfoo", Mode::Show, "", 0 }, Refusal { "/c:1234", Mode::Options, "", 0 },
        Refusal { "/P 0x400003", Mode::Preview, "", 0 }, Refusal { "/a", Mode::Password, "", 0 }));

TEST(HostWindowLine, SaysWhatTheIdReadAs)
{
    const QString rule = " takes the window id in decimal or &H hex, as the settings program passes it";
    const std::tuple<const char*, int32_t, QString> rows[] = {
        { "/P", 0, "/P without a window id: /P" + rule },
        { "/P  ", 0, "/P without a window id: /P" + rule },
        { "/P 0x400003", 0, "\"0x400003\" reads as 0: /P" + rule },
        { "/p zz", 0, "\"zz\" reads as 0: /P" + rule },
        { "/P 0xdeadbeef", 0, "\"0xdeadbeef\" reads as 0: /P" + rule },
        { "/p:4242", 0, "\":4242\" reads as 0: /P" + rule },
        { "/a 0x10", 0, "\"0x10\" reads as 0: /A" + rule },
        { "/P 777", 777, "\"777\" reads as 777: no window has that id" },
        { "/P 12abc", 12, "\"12abc\" reads as 12: no window has that id" },
        { "/A &H10", 16, "\"&H10\" reads as 16: no window has that id" },
    };
    for (const auto& [arguments, window, line] : rows) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(HostWindowLine::absent(arguments, window), line);
    }
}

// The switches a text names: "/S", "--root", "-h" and the like, standing alone.
QSet<QString> switchesIn(const QString& text)
{
    static const QRegularExpression word(R"((?<![\w-])(/[SCPA]|--?[a-z](?:[a-z-]*[a-z])?)(?![\w-]))");
    QSet<QString> found;
    for (auto match = word.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured(1));
    return found;
}

TEST(ProgramHelp, EverySwitchTheUsageNamesIsTaken)
{
    const QSet<QString> named = switchesIn(ProgramHelp::usage());
    EXPECT_GE(named.size(), 15);
    for (const QString& each : named) {
        SCOPED_TRACE(each.toStdString());
        const QString value = each == "--window-id" ? " 0x10" : each == "--idle" ? " 5" : "";
        const RunMode mode = RunMode::of(each + value);
        EXPECT_TRUE(mode.badSwitch.isEmpty()) << mode.badSwitch.toStdString();
    }
}

TEST(ProgramHelp, TheManPageNamesTheSameSwitches)
{
    QFile file(CHRONIVEX_MAN_PAGE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << CHRONIVEX_MAN_PAGE;
    const QString page = QString::fromUtf8(file.readAll()).replace("\\-", "-").replace("\\fB", " ").replace("\\fP", " ");
    const QSet<QString> synopsisAndOptions = switchesIn(page.section(".SH ENVIRONMENT", 0, 0));
    // The man page's own examples (mkdir -p) stand further down.
    EXPECT_EQ(synopsisAndOptions, switchesIn(ProgramHelp::usage()));
}

} // namespace

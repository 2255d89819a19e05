// The switches of a hack's command line: one or two hyphens, the window id, the last of
// two opposite switches wins, and what is not a hack command line or is a bad one.
// packaging/chronivex.xml offers only switches that this parser takes.
#include "daemon/HackSwitches.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Parsed {
    const char* arguments;
    bool root;
    const char* windowId;
    const char* video;
    std::optional<bool> tour;
    bool fill;
};

void PrintTo(const Parsed& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class HackSwitchesParse : public ::testing::TestWithParam<Parsed> {};

TEST_P(HackSwitchesParse, SetsWhatTheSwitchesSay)
{
    QString error;
    const auto parsed = HackSwitches::parse(GetParam().arguments, &error);
    ASSERT_TRUE(parsed.has_value()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(parsed->root, GetParam().root);
    EXPECT_EQ(parsed->windowId, GetParam().windowId);
    EXPECT_EQ(parsed->video, GetParam().video);
    EXPECT_EQ(parsed->tour, GetParam().tour);
    EXPECT_EQ(parsed->fill, GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, HackSwitchesParse,
    ::testing::Values(Parsed { "-root", true, "", "", std::nullopt, false },
                      Parsed { "--root", true, "", "", std::nullopt, false },
                      Parsed { "-window-id 0x1a00007", false, "0x1a00007", "", std::nullopt, false },
                      Parsed { "--window-id 27262983", false, "27262983", "", std::nullopt, false },
                      Parsed { "-video", false, "", "1", std::nullopt, false },
                      Parsed { "-still", false, "", "0", std::nullopt, false },
                      Parsed { "-video --still", false, "", "0", std::nullopt, false },
                      Parsed { "-tour", false, "", "", true, false },
                      Parsed { "--no-tour", false, "", "", false, false },
                      Parsed { "-no-tour -tour", false, "", "", true, false },
                      Parsed { "-fill", false, "", "", std::nullopt, true },
                      // What xscreensaver-settings runs: the .xml's switches, then its preview window.
                      Parsed { "-root -video -no-tour -fill --window-id 0x400001", true, "0x400001", "1", false, true },
                      // Blanks between arguments do not count.
                      Parsed { "-root  -fill", true, "", "", std::nullopt, true }));

struct NotHack {
    const char* arguments;
    const char* error;
};

void PrintTo(const NotHack& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class HackSwitchesRefuse : public ::testing::TestWithParam<NotHack> {};

TEST_P(HackSwitchesRefuse, LeavesTheModeSwitchesOrSaysWhatIsWrong)
{
    QString error = "left over";
    EXPECT_FALSE(HackSwitches::parse(GetParam().arguments, &error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, HackSwitchesRefuse,
    ::testing::Values(
        // Not a hack command line: the mode switches decide.
        NotHack { "", "" }, NotHack { "/S", "" }, NotHack { "/s -root", "" }, NotHack { "-s", "" },
        NotHack { "s", "" }, NotHack { " -root", "" }, NotHack { "-", "" }, NotHack { "---root", "" },
        NotHack { "-Root", "" }, NotHack { "root", "" }, NotHack { "-rooted", "" },
        // A hack command line with a bad part.
        NotHack { "-root -bogus", "unknown switch \"-bogus\"" }, NotHack { "-root /S", "unknown switch \"/S\"" },
        NotHack { "-window-id", "-window-id needs a value" },
        NotHack { "--window-id junk", "--window-id: \"junk\" is not a window id (0x... or decimal)" },
        NotHack { "-window-id 0", "-window-id: \"0\" is not a window id (0x... or decimal)" },
        NotHack { "-window-id 0x100000000", "-window-id: \"0x100000000\" is not a window id (0x... or decimal)" },
        NotHack { "--window-id 0x200001zz", "--window-id: \"0x200001zz\" is not a window id (0x... or decimal)" },
        NotHack { "--window-id 2097153abc", "--window-id: \"2097153abc\" is not a window id (0x... or decimal)" },
        NotHack { "--window-id +2097153", "--window-id: \"+2097153\" is not a window id (0x... or decimal)" }));

TEST(HackSwitches, TheSettingsProgramsDescriptionUsesOnlyTheseSwitches)
{
    QFile file(CHRONIVEX_HACK_XML);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << CHRONIVEX_HACK_XML;
    const QString xml = QString::fromLatin1(file.readAll());
    const QRegularExpression argument(R"((?:arg|arg-set|arg-unset)="([^"]*)\")");
    int switches = 0;
    for (auto match = argument.globalMatch(xml); match.hasNext(); ++switches) {
        const QString value = match.next().captured(1);
        SCOPED_TRACE(value.toStdString());
        QString error;
        EXPECT_TRUE(HackSwitches::parse(value + " --window-id 0x400001", &error).has_value()) << error.toStdString();
    }
    // The command, and the check boxes for the video earth, the tour and the fill.
    EXPECT_GE(switches, 4);
}

} // namespace

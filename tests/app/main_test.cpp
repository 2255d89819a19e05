// Start-up on the fake platform: the mode switch table, what each mode needs, the instance
// check, the handle after /P and /A, and the globals every mode fills.
#include "support/ShowHarness.h"

#include "options/Einst.h"
#include "preview/ControlForm.h"
#include "show/TavoForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// What a start leaves behind. None covers the starts that end without a window as well as the
// password change, so it does not by itself mean that the switch was refused.
enum class Created { None, Show, Options, Preview };

// Works by elimination: the show first, then the options, and whatever else exists counts as the
// preview. A further kind of form would be reported as Preview until it gets its own branch here.
Created createdForm(const Forms& forms)
{
    const std::vector<Form*> all = forms.all();
    if (all.empty())
        return Created::None;
    // EXPECT rather than ASSERT, as gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one. With two forms the test fails here and still goes on
    // to name one of them.
    EXPECT_EQ(all.size(), 1u);
    if (forms.tavoForm)
        return Created::Show;
    return forms.einst ? Created::Options : Created::Preview;
}

struct Dispatch {
    const char* arguments;
    RunMode::Mode mode;
    Created form;
    // Expected in the globals after the start. /a fills it as /p does, although it creates no
    // form.
    int32_t previewHwnd;
    // Compared as a whole list, so an empty one also demands that no password change was asked
    // for.
    std::vector<std::pair<QString, int32_t>> passwordChanges;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Dispatch;
// without it a failing row would be shown as raw bytes.
void PrintTo(const Dispatch& row, std::ostream* out)
{
    *out << '"' << row.arguments << '"';
}

class MainDispatch : public ::testing::TestWithParam<Dispatch> {};

// Runs a whole start for the row and then compares its traces: the form, the handle in the
// globals, the password changes and the runtime errors.
TEST_P(MainDispatch, CreatesTheFormOfTheSwitchOnly)
{
    ShowHarness run;
    // Both windows have to exist before the start, since an id that names no window ends the
    // program with status 1. "/p 1234" uses the first and "/a 5678" the second.
    run.platform.windowHosts().hostWindows[1234] = QRect(0, 0, 152, 112);
    run.platform.windowHosts().hostWindows[5678] = QRect(0, 0, 152, 112);
    run.start(GetParam().arguments);

    // Parsed again apart from the start, so a failure tells a misread switch from a wrong dispatch
    // of a mode that was read correctly.
    EXPECT_EQ(RunMode::of(GetParam().arguments).mode, GetParam().mode);
    EXPECT_EQ(createdForm(run.forms), GetParam().form);
    EXPECT_EQ(run.globals.PreviewHwnd, GetParam().previewHwnd);
    EXPECT_EQ(run.platform.systemServices().passwordChanges, GetParam().passwordChanges);
    EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
    // The program's own count has to agree with the form pointers read above.
    EXPECT_EQ(run.program.loadedForms(), GetParam().form == Created::None ? 0 : 1);
}

using Changes = std::vector<std::pair<QString, int32_t>>;
using Mode = RunMode::Mode;

// A number after a colon is not taken as a handle: "/c:1234" opens the options and leaves
// PreviewHwnd at 0. Blanks in front are not skipped either, so " /s" is no switch. "--idle 3" has
// a mode of its own but creates no form at the start.
INSTANTIATE_TEST_SUITE_P(Switches, MainDispatch,
                         ::testing::Values(Dispatch { "", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "/s", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "/S", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "/s:123", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "/c", Mode::Options, Created::Options, 0, {} },
                                           Dispatch { "/c:1234", Mode::Options, Created::Options, 0, {} },
                                           Dispatch { "/p 1234", Mode::Preview, Created::Preview, 1234, {} },
                                           Dispatch { "/a 5678", Mode::Password, Created::None, 5678, Changes { { "SCRSAVE", 5678 } } },
                                           Dispatch { "-s", Mode::None, Created::None, 0, {} },
                                           Dispatch { "s", Mode::None, Created::None, 0, {} },
                                           Dispatch { " /s", Mode::None, Created::None, 0, {} },
                                           Dispatch { "/X", Mode::None, Created::None, 0, {} },
                                           Dispatch { "--idle 3", Mode::Idle, Created::None, 0, {} },
                                           // A daemon's or its settings program's switches start the show.
                                           Dispatch { "-root", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "--root", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "-window-id 0x10 -video -no-tour", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "--fill --window-id 16", Mode::Show, Created::Show, 0, {} },
                                           Dispatch { "-still", Mode::Show, Created::Show, 0, {} },
                                           // Only a known first switch does; a bad rest shows nothing.
                                           Dispatch { "-rooted", Mode::None, Created::None, 0, {} },
                                           Dispatch { "-root /S", Mode::None, Created::None, 0, {} },
                                           Dispatch { "-window-id junk", Mode::None, Created::None, 0, {} },
                                           Dispatch { "/S -root", Mode::Show, Created::Show, 0, {} }));

// A mode with a window, or that names one, needs a display; only the show may draw in a
// daemon's window; the preview and the password change name another program's window.
TEST(RunMode, EachModeSaysWhatItNeeds)
{
    // The mode; whether it needs a display, may draw in a daemon's window, names a host.
    const std::tuple<Mode, bool, bool, bool> rows[] = {
        { Mode::Show, true, true, false },    { Mode::Options, true, false, false },
        { Mode::Preview, true, false, true }, { Mode::Password, true, false, true },
        { Mode::Idle, false, false, false },  { Mode::Help, false, false, false },
        { Mode::Version, false, false, false }, { Mode::None, false, false, false },
    };
    for (const auto& [each, display, daemonWindow, pane] : rows) {
        SCOPED_TRACE(int(each));
        RunMode mode;
        // Set directly instead of parsed, so the rows hold whatever the command line's rules are.
        mode.mode = each;
        EXPECT_EQ(mode.needsDisplay(), display);
        EXPECT_EQ(mode.mayDrawInDaemonWindow(), daemonWindow);
        EXPECT_EQ(mode.namesHostWindow(), pane);
    }
}

TEST(RunMode, SaysWhatTheShowIgnoresAfterItsSwitch)
{
    const QString ignored = QStringLiteral(" after /S is ignored: the show runs with the stored options");
    // The note quotes the ignored rest as one piece, without a --fill, which is honoured: "/S
    // --fill --video" names "--video" alone. Trailing blanks are no rest. The empty braces give a
    // null QString, which Qt compares equal to an empty one.
    const std::pair<const char*, QString> rows[] = {
        { "", {} },
        { "/S", {} },
        { "/s  ", {} },
        { "/S --video", "\"--video\"" + ignored },
        { "/S --fill", {} },
        { "/S --fill --video", "\"--video\"" + ignored },
        { "/s -still --tour", "\"-still --tour\"" + ignored },
        // The other modes and a hack's own switches keep their rest.
        { "/c:1234", {} },
        { "/p 1234", {} },
        { "--video", {} },
    };
    for (const auto& [arguments, note] : rows) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunMode::of(arguments).ignoredNote, note);
    }
}

// --fill after /S, after --idle SECONDS (for its shows) or among a hack's switches fills
// the screen; nowhere else.
TEST(RunMode, TakesTheFillAfterTheShowTheIdleStarterOrAHacksSwitches)
{
    // The seconds have to follow --idle directly, so "--idle --fill 2" is no mode at all, while
    // "--idle 2 --fill" is taken. "/C --fill" still opens the options, with fill left false.
    const std::tuple<const char*, Mode, bool> rows[] = {
        { "/S --fill", Mode::Show, true },           { "/s -fill", Mode::Show, true },
        { "/S --video --fill", Mode::Show, true },   { "/S", Mode::Show, false },
        { "--fill", Mode::Show, true },              { "--root --fill", Mode::Show, true },
        { "--root", Mode::Show, false },             { "--idle 2 --fill", Mode::Idle, true },
        { "-idle 2 -fill", Mode::Idle, true },       { "--idle 2", Mode::Idle, false },
        { "--idle --fill 2", Mode::None, false },    { " --idle 2 --fill", Mode::None, false },
        { "/C --fill", Mode::Options, false },
    };
    for (const auto& [arguments, mode, fill] : rows) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunMode::of(arguments).mode, mode);
        EXPECT_EQ(RunMode::of(arguments).fill, fill);
    }
}

TEST(Main, SecondShowCreatesNoForm)
{
    ShowHarness run;
    // Stands for a show that is already running: the instance check goes by this window title, so
    // it has to be there before the start.
    run.platform.desktop().windowTitles.insert("Screen Saver Main Form");
    run.start("/S");
    EXPECT_EQ(createdForm(run.forms), Created::None);
    EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
}

// The same title as in the test before, but with a daemon's window set, which lifts the instance
// check. "/S" is tried beside "-root" because the window decides this, not the switch.
TEST(Main, InADaemonsWindowAnotherWindowWithTheShowsTitleDoesNotStopTheShow)
{
    for (const char* arguments : { "/S", "-root" }) {
        SCOPED_TRACE(arguments);
        // A new harness for each switch, so that the form of the first start cannot count for the
        // second.
        ShowHarness run;
        run.platform.desktop().windowTitles.insert("Screen Saver Main Form");
        run.platform.windowHosts().daemonWindow = 0x1a00007;
        run.start(arguments);
        EXPECT_EQ(createdForm(run.forms), Created::Show);
    }
}

// A null storedVideo means that nothing is saved, which is a different case from a saved "0".
struct VideoSwitch {
    const char* storedVideo;
    const char* arguments;
    double VideoSetting;
};

class MainVideoSwitch : public ::testing::TestWithParam<VideoSwitch> {};

TEST_P(MainVideoSwitch, StandsForTheStoredOptionAndStoresNothing)
{
    ShowHarness run;
    if (GetParam().storedVideo)
        run.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", GetParam().storedVideo);
    run.start(GetParam().arguments);
    EXPECT_EQ(run.globals.VideoSetting, GetParam().VideoSetting);
    // "none" is the default handed to GetSetting, so it comes back when the key is absent. For the
    // row with nothing stored and "-video" the global is 1 while the store still answers "none".
    EXPECT_EQ(run.program.settings().GetSetting("Tavorin", "ScreenSaver", "Video", "none"),
              GetParam().storedVideo ? GetParam().storedVideo : "none");
}

// With "-video -still" the later -still decides and gives 0. "-root" says nothing of the video, so
// the stored 1 stands; after "/S" the switch is ignored, so the stored 0 stands.
INSTANTIATE_TEST_SUITE_P(Switches, MainVideoSwitch,
                         ::testing::Values(VideoSwitch { nullptr, "-video", 1 }, VideoSwitch { "0", "--video", 1 },
                                           VideoSwitch { "1", "-still", 0 }, VideoSwitch { "1", "-root", 1 },
                                           VideoSwitch { "1", "-video -still", 0 },
                                           VideoSwitch { "0", "/S -video", 0 }));

// A window id that names no window: no form, no password change, status 1 (the line that
// says what the id read as: HostWindowLine in command_line_test).
TEST(Main, AWindowIdOfNoWindowCreatesNothingAndEndsWith1)
{
    // These fail in two ways: "/P zz" or "/P 0x400003" reads as 0, while "/P 777" reads as a
    // proper number that no window has.
    for (const char* arguments : { "/P", "/P 0", "/P 0x400003", "/P zz", "/P 0xdeadbeef", "/p:1234", "/P 777", "/A", "/a zz",
                                   "/A 777" }) {
        SCOPED_TRACE(arguments);
        ShowHarness run;
        // Window 1234 exists, which gives "/p:1234" its point: the colon makes the id read as 0,
        // so even a real window's number is not found.
        run.platform.windowHosts().hostWindows[1234] = QRect(0, 0, 152, 112);
        run.start(arguments);
        EXPECT_EQ(run.platform.process().terminatedWith, 1);
        EXPECT_EQ(createdForm(run.forms), Created::None);
        EXPECT_TRUE(run.platform.windowHosts().embeds.empty());
        EXPECT_TRUE(run.platform.systemServices().passwordChanges.empty());
        EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
    }
}

// 99999999999 is above 2147483647, the largest 32-bit handle. Unlike an id of no window, it leaves
// a runtime error behind, though the status is 1 in both cases.
TEST(Main, HandleBeyond32BitsIsAnOverflowAndCreatesNothing)
{
    for (const char* arguments : { "/p 99999999999", "/a 99999999999" }) {
        SCOPED_TRACE(arguments);
        ShowHarness run;
        run.start(arguments);
        EXPECT_EQ(run.platform.process().runtimeErrors, QStringList { "Run-time error '6': Overflow" });
        EXPECT_EQ(run.platform.process().terminatedWith, 1);
        EXPECT_EQ(createdForm(run.forms), Created::None);
        EXPECT_TRUE(run.platform.systemServices().passwordChanges.empty());
        EXPECT_FALSE(QFile::exists(SettingsStore::filePath("Tavorin")));
    }
}

struct Globals {
    const char* storedVideo;
    double VideoSetting;
};

class MainGlobals : public ::testing::TestWithParam<Globals> {};

// "/X" is no known switch and creates no form, so values found afterwards were filled in before
// the mode was acted on.
TEST_P(MainGlobals, FilledInEveryModeBeforeTheSwitch)
{
    ShowHarness run;
    // Given without an ending slash; the global is expected with one added.
    run.platform.process().systemDir = "/usr/share/chronivex";
    run.platform.desktop().twips = 15;
    if (GetParam().storedVideo)
        run.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", GetParam().storedVideo);
    run.start("/X");
    EXPECT_EQ(run.globals.VideoSetting, GetParam().VideoSetting);
    EXPECT_EQ(run.globals.SystemDir, "/usr/share/chronivex/");
    EXPECT_EQ(run.globals.TwipsX, 15);
    EXPECT_EQ(run.globals.TwipsY, 15);
}

// Blanks around the number do not matter, and a text that is no number, such as "ja", counts as 0.
INSTANTIATE_TEST_SUITE_P(StoredVideo, MainGlobals,
                         ::testing::Values(Globals { nullptr, 0 }, Globals { "1", 1 }, Globals { "0", 0 },
                                           Globals { " 1 ", 1 }, Globals { "ja", 0 }));

// The stored text as a user's file may hold it, read through the text-to-number rule.
TEST(Main, TheStoredTextReadsThroughTheNumberRule)
{
    struct FileCase {
        const char* line;
        double VideoSetting;
    };
    // A comma is no decimal point: "1,5" gives 1, not 1.5. Hex needs the full &H, so "&H1" is 1
    // but "&17" is 0. The 2 shows that the setting is not narrowed to 0 or 1.
    const FileCase cases[] = {
        { "Video=1,5", 1 },
        { "Video=1, 2", 1 },
        { "Video=\"1\"", 1 },
        { "Video = 2 ; grayed", 2 },
        { "Video=&17", 0 },
        { "Video=&H1", 1 },
        { "Video=", 0 },
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.line);
        ShowHarness run;
        const QString path = SettingsStore::filePath("Tavorin");
        // QFile creates a missing file but not its directory.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written as raw bytes instead of through SaveSetting, so that quotes, blanks and the
        // semicolon reach the reader just as a hand-edited file holds them.
        file.write(QByteArray("[ScreenSaver]\n") + c.line + "\n");
        // Closing flushes QFile's buffer; the start below reads the file by its path and could
        // otherwise find it empty.
        file.close();
        run.start("/X");
        EXPECT_EQ(run.globals.VideoSetting, c.VideoSetting);
    }
}

TEST(Main, SystemDirKeepsAnEndingSlashAndTwipsRoundHalvesToEven)
{
    ShowHarness run;
    run.platform.process().systemDir = "/";
    // A float holds 12.5 exactly, so this is a true tie: half to even gives 12, where rounding
    // half up would give 13.
    run.platform.desktop().twips = 12.5f;
    run.start("/X");
    EXPECT_EQ(run.globals.SystemDir, "/");
    EXPECT_EQ(run.globals.TwipsX, 12);
    EXPECT_EQ(run.globals.TwipsY, 12);
}

} // namespace

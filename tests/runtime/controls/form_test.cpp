// Forms on the fake platform: a refused close, the end of the program with its last form,
// and a run-time error in a handler.
#include "support/ShowHarness.h"

#include "runtime/controls/CheckBox.h"
#include "runtime/controls/Form.h"
#include "runtime/time/Timer.h"

#include <gtest/gtest.h>

namespace {

// A form that records its events; Cancel says whether Form_QueryUnload refuses.
class RecordingForm : public Form {
public:
    using Form::Form;

    // Copied into the event's by-reference argument: 0 lets the form close, -1 refuses.
    int16_t Cancel { 0 };
    QStringList events;

protected:
    void Form_Load() override { events << "Load"; }
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override
    {
        // The mode tells who asks: 0 for a close request, 1 for Unload() called from code.
        events << QStringLiteral("QueryUnload %1").arg(unloadMode);
        cancel = Cancel;
    }
    void Form_Unload(int16_t&) override { events << "Unload"; }
};

TEST(Form, QueryUnloadCancelKeepsTheFormShown)
{
    ShowHarness run;
    RecordingForm form(run.program);
    form.Show();
    form.Cancel = -1;
    form.requestClose();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(run.program.ended());

    form.Cancel = 0;
    form.requestClose();
    // Two questions but one "Unload": the refused request stopped before Form_Unload.
    EXPECT_EQ(form.events, (QStringList { "Load", "QueryUnload 0", "QueryUnload 0", "Unload" }));
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(run.program.ended());
}

TEST(Form, ProgramEndsWhenTheLastLoadedFormUnloads)
{
    ShowHarness run;
    RecordingForm first(run.program);
    RecordingForm second(run.program);
    first.Show();
    // Loaded but not shown, and still enough to keep the program running after the first form
    // unloads. The second Load() finds it loaded and raises no event.
    second.Load();
    second.Load();
    EXPECT_EQ(second.events, QStringList { "Load" });

    first.Unload();
    EXPECT_EQ(first.events, (QStringList { "Load", "QueryUnload 1", "Unload" }));
    EXPECT_FALSE(run.program.ended());
    EXPECT_FALSE(run.scheduler.quitRequested());

    second.Unload();
    EXPECT_TRUE(run.program.ended());
    EXPECT_TRUE(run.scheduler.quitRequested());
    EXPECT_EQ(run.scheduler.exitCode(), 0);
    // The ordinary end is a quit with code 0; the process is not terminated, unlike after the
    // run-time error in the next test.
    EXPECT_FALSE(run.platform.process().terminatedWith.has_value());
}

TEST(Form, RunTimeErrorInAHandlerIsReportedAndEndsWithoutCloseEvents)
{
    ShowHarness run;
    RecordingForm form(run.program);
    CheckBox check(&form, "Check1", "Video");
    form.Show();
    int ticks = 0;
    Timer timer(run.program, "timer", [&] {
        ++ticks;
        // The check box refuses 3. The error leaves the handler here, so the line below does not
        // run and the box keeps 0.
        check.setValue(3);
        form.events << "after the error";
    }, 100, true);

    run.scheduler.advanceTo(500);
    // The repeating 100 ms timer would have ticked five times by 500; the error stopped it after
    // the first.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(run.platform.process().runtimeErrors, QStringList { "Run-time error '380': Invalid property value" });
    EXPECT_EQ(run.platform.process().terminatedWith, 1);
    EXPECT_TRUE(run.program.ended());
    // Neither QueryUnload nor Unload was raised, so the form gets no chance to refuse this end.
    EXPECT_EQ(form.events, QStringList { "Load" });
    EXPECT_EQ(check.value(), 0);

    // A close request after the end finds nothing to run.
    form.requestClose();
    EXPECT_EQ(form.events, QStringList { "Load" });
}

} // namespace

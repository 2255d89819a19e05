#include "app/ProgramEntry.h"

#include "app/Forms.h"
#include "app/HostWindowLine.h"
#include "app/ProgramLine.h"
#include "app/RunMode.h"
#include "options/Einst.h"
#include "preview/ControlForm.h"
#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"
#include "runtime/program/VideoSetting.h"
#include "show/TavoForm.h"
#include "show/Tour.h"

namespace ProgramEntry {

namespace {

// The window handle after "/P" or "/A": the rest of the argument text, not upper-cased.
int32_t windowHandle(const QString& argumentText)
{
    return Conversions::CLng(Conversions::Val(QStringView(argumentText).mid(2)));
}

// A window id that names no window would end the run without a word and with status 0:
// the preview showed nothing and the password change had no owner. The run ends with 1
// after one line that says what the id read as.
void endUnlessThere(Program& program, const QString& argumentText, int32_t window)
{
    if (program.platform().windowHosts().isWindow(window))
        return;
    ProgramLine::say(HostWindowLine::absent(argumentText, window));
    program.platform().process().terminate(1);
}

} // namespace

bool WindowAbsent(Program& program, const QString& caption)
{
    return !program.platform().desktop().topLevelWindowExists(caption);
}

void Main(Program& program, Module1& globals, Forms& forms, const RunMode& mode)
{
    Platform& platform = program.platform();

    const QString argumentText = platform.process().commandLine();
    const std::optional<HackSwitches>& hack = mode.hack;

    globals.TwipsX = Conversions::CInt(program.screen().twipsPerPixelX());
    globals.TwipsY = Conversions::CInt(program.screen().twipsPerPixelY());
    // A hack's -video or -still stands for the stored option in this run; nothing is stored.
    const QString video = hack && !hack->video.isEmpty()
        ? hack->video
        : VideoSetting::read(program);
    globals.VideoSetting = VideoSetting::value(video);

    QString systemDir = platform.process().systemDirectory();
    if (!systemDir.endsWith('/'))
        systemDir += '/';
    globals.SystemDir = systemDir;

    switch (mode.mode) {
    case RunMode::Mode::Options:
        forms.einst = std::make_unique<Einst>(program, globals);
        forms.einst->Show();
        break;
    case RunMode::Mode::Show: {
        // In a daemon's window the daemon decides how many shows run.
        const bool daemonWindow = platform.windowHosts().saverWindow() != 0;
        if (daemonWindow || WindowAbsent(program, TavoForm::Caption)) {
            forms.tavoForm = std::make_unique<TavoForm>(program, globals);
            forms.tavoForm->Show();
            // No key reaches a show in a daemon's window, so there it plays by itself.
            const bool tour = hack && hack->tour.has_value() ? *hack->tour : daemonWindow;
            if (tour && !program.ended())
                forms.tour = std::make_unique<Tour>(program, *forms.tavoForm);
        }
        break;
    }
    case RunMode::Mode::Preview:
        globals.PreviewHwnd = windowHandle(argumentText);
        endUnlessThere(program, argumentText, globals.PreviewHwnd);
        forms.controlForm = std::make_unique<ControlForm>(program, globals);
        forms.controlForm->Load();
        break;
    case RunMode::Mode::Password:
        globals.PreviewHwnd = windowHandle(argumentText);
        endUnlessThere(program, argumentText, globals.PreviewHwnd);
        platform.systemServices().changePassword("SCRSAVE", globals.PreviewHwnd);
        break;
    case RunMode::Mode::Idle:
    case RunMode::Mode::Help:
    case RunMode::Mode::Version:
    case RunMode::Mode::None:
        // No form: the idle starter runs without one, the answers to --help and --version
        // need no run, any other switch shows nothing.
        break;
    }
}

} // namespace ProgramEntry

/*
 * Plays the show without a screen and saves pictures of its form at chosen times. The platform is
 * faked and the clock is virtual, so the loop over the frame times drives the show: key presses
 * are queued first, then each step advances the scheduler to the next frame time and grabs the
 * form. Platform values, trace and stored video setting have to be in place before the run starts.
 */
#include "SnapRun.h"

#include "app/Run.h"
#include "app/RunMode.h"
#include "fakes/FakePlatform.h"
#include "platform/LinuxProcess.h"
#include "platform/LinuxTimeZone.h"
#include "runtime/files/LocalPath.h"
#include "runtime/program/VideoSetting.h"
#include "runtime/time/VirtualScheduler.h"
#include "show/TavoForm.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void sendKey(QWidget& form, const SnapOptions::KeyPress& press)
{
    // The press goes to the child that has the focus, or to the form itself when none has.
    QWidget* target = form.focusWidget() ? form.focusWidget() : &form;
    QKeyEvent event(QEvent::KeyPress, press.key.key(), press.key.keyboardModifiers(), press.text);
    QCoreApplication::sendEvent(target, &event);
}

// Says on stderr that the show ended and why; the exit status: 1 after a run-time error.
int reportEnd(const FakeProcess& process, int64_t time_ms)
{
    for (const QString& report : process.runtimeErrors)
        std::fprintf(stderr, "chronivex-snap: %s\n", qPrintable(report));
    // The time given is the one at which the end was noticed; the show may have ended earlier.
    std::fprintf(stderr, "chronivex-snap: the show ended by %lld ms; no frames from there on\n",
                 static_cast<long long>(time_ms));
    return process.runtimeErrors.isEmpty() ? 0 : 1;
}

} // namespace

int runSnap(const SnapOptions& options)
{
    if (!QDir().mkpath(options.outDir)) {
        std::fprintf(stderr, "chronivex-snap: cannot create the folder %s\n", qPrintable(options.outDir));
        return 1;
    }

    // The stored option of this run only: never the user's, so every run starts alike.
    QTemporaryDir config;
    // Has to come before the video setting is saved below. The folder is deleted together with
    // config, which outlives the run because it is declared first.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    FakePlatform platform;
    platform.process().arguments = options.tour ? "-tour" : "/S";
    platform.desktop().screen_px = options.screen_px;
    platform.systemServices().id = 2;
    platform.systemServices().registry.clear();
    // The same pictures and video as the program finds, and the host's time zone.
    platform.process().systemDir = LinuxProcess({}, LocalPath::programFolder()).systemDirectory();
    platform.timeZone().bias_min = LinuxTimeZone().timeZoneBias_min();

    VirtualScheduler scheduler(options.start);
    Run run(platform, scheduler);
    if (!options.tracePath.isEmpty()) {
        QString error;
        if (!run.traceTo(options.tracePath, false, &error)) {
            std::fprintf(stderr, "chronivex-snap: %s\n", qPrintable(error));
            return 1;
        }
    }
    if (!options.video.isEmpty())
        VideoSetting::save(run.program, options.video);

    run.start(RunMode::of(platform.process().commandLine()));
    // Without a form after the start there is nothing to grab, so the end is reported at 0 ms.
    if (!run.forms.tavoForm)
        return reportEnd(platform.process(), 0);
    TavoForm& form = *run.forms.tavoForm;
    Program& program = run.program;

    // The press is copied, but program and form are held by reference, so both must live as long
    // as the scheduler may still run a key.
    for (const SnapOptions::KeyPress& press : options.keys)
        scheduler.post(press.time_ms, [&program, &form, press] { program.dispatch([&] { sendKey(form, press); }); });

    for (int64_t time_ms : options.frames_ms) {
        scheduler.advanceTo(time_ms);
        // Checked after each advance and before the grab: with frames at 1000 and 5000 and an end
        // at 3000, the first is written and the second reported.
        if (program.ended() || scheduler.quitRequested() || !form.isLoaded())
            return reportEnd(platform.process(), time_ms);
        // Layout and visibility changes Qt keeps queued must reach the widgets first.
        QCoreApplication::sendPostedEvents();
        const QString path = QDir(options.outDir).filePath(QStringLiteral("frame-%1.png").arg(time_ms));
        if (!form.grab().save(path, "PNG")) {
            std::fprintf(stderr, "chronivex-snap: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

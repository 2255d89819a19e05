#include "SnapRun.h"

#include "app/Run.h"
#include "app/RunMode.h"
#include "platform/FakePlatform.h"
#include "platform/LinuxPlatform.h"
#include "runtime/files/LocalPath.h"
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
    QWidget* target = form.focusWidget() ? form.focusWidget() : &form;
    QKeyEvent event(QEvent::KeyPress, press.key.key(), press.key.keyboardModifiers(), press.text);
    QCoreApplication::sendEvent(target, &event);
}

// Says on stderr that the show ended and why; the exit status: 1 after a run-time error.
int reportEnd(const FakePlatform& platform, int64_t time_ms)
{
    for (const QString& report : platform.runtimeErrors)
        std::fprintf(stderr, "chronivex-snap: %s\n", qPrintable(report));
    std::fprintf(stderr, "chronivex-snap: the show ended by %lld ms; no frames from there on\n",
                 static_cast<long long>(time_ms));
    return platform.runtimeErrors.isEmpty() ? 0 : 1;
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
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    FakePlatform platform;
    platform.arguments = options.tour ? "-tour" : "/S";
    platform.screen_px = options.screen_px;
    platform.id = 2;
    platform.registry.clear();
    // The same pictures and video as the program finds, and the host's time zone.
    const LinuxPlatform host({}, LocalPath::programFolder());
    platform.systemDir = host.systemDirectory();
    platform.bias_min = host.timeZoneBias_min();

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
        run.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", options.video);

    run.start(RunMode::of(platform.commandLine()));
    if (!run.forms.tavoForm)
        return reportEnd(platform, 0);
    TavoForm& form = *run.forms.tavoForm;
    Program& program = run.program;

    for (const SnapOptions::KeyPress& press : options.keys)
        scheduler.post(press.time_ms, [&program, &form, press] { program.dispatch([&] { sendKey(form, press); }); });

    for (int64_t time_ms : options.frames_ms) {
        scheduler.advanceTo(time_ms);
        if (program.ended() || scheduler.quitRequested() || !form.isLoaded())
            return reportEnd(platform, time_ms);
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

#include "app/Launch.h"

#include "app/DisplayStart.h"
#include "app/IdleRun.h"
#include "app/ProcessEnd.h"
#include "app/ProgramHelp.h"
#include "app/ProgramLine.h"
#include "app/QtMessages.h"
#include "app/Run.h"
#include "app/RunMode.h"
#include "app/ScreenFill.h"
#include "daemon/DaemonWindow.h"
#include "platform/CloseSignals.h"
#include "platform/FileRoom.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessStart.h"
#include "platform/QtRuntimeDir.h"
#include "platform/QtScaleFactor.h"
#include "platform/SessionBus.h"
#include "platform/ThreadRoom.h"
#include "platform/X11Display.h"
#include "runtime/files/LocalPath.h"
#include "runtime/time/RealScheduler.h"

#include <QApplication>
#include <cstdio>

namespace {

// False after one line that says why the show cannot draw in the daemon's window, which
// Qt would not tell. The window's name and id stand as the system gave them, byte for byte.
bool canDrawIn(const DaemonWindow& daemonWindow)
{
    if (!daemonWindow.refusal().isEmpty()) {
        std::fprintf(stderr, "chronivex: %s=\"%s\" names %s\n", daemonWindow.name().constData(),
                     daemonWindow.text().constData(), qPrintable(daemonWindow.refusal()));
        return false;
    }
    if (daemonWindow.missing()) {
        std::fprintf(stderr, "chronivex: %s=\"%s\" names no window to draw the show in\n",
                     daemonWindow.name().constData(), daemonWindow.text().constData());
        return false;
    }
    return true;
}

// CHRONIVEX_TRACE=FILE records every handler entry there, for a developer: the whole run,
// each start anew at a new scale appended.
void traceWhenAsked(Run& run)
{
    const QString tracePath = LocalPath::fromEnvironment("CHRONIVEX_TRACE");
    if (tracePath.isEmpty())
        return;
    QString error;
    if (!run.traceTo(tracePath, ProcessStart::startedAnew(), &error))
        ProgramLine::say(error + "; the program goes on without it");
}

} // namespace

Launch::Launch(int& argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
{
    ProcessStart::prepare();
    m_wholeArgv.assign(argv, argv + argc + 1);
    for (int i = 1; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);
}

int Launch::exec(const RunMode& mode)
{
    if (mode.mode == RunMode::Mode::Help || mode.mode == RunMode::Mode::Version) {
        const QString text = mode.mode == RunMode::Mode::Help ? ProgramHelp::usage() : ProgramHelp::version();
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (mode.mode == RunMode::Mode::Idle || mode.needsDisplay())
        if (const QString refusal = FileRoom::refusal(); !refusal.isEmpty()) {
            ProgramLine::say(refusal);
            return 1;
        }
    // The idle starter takes no display platform: its shows are processes of their own.
    if (mode.mode == RunMode::Mode::Idle)
        return IdleRun::exec(m_argc, m_argv, *mode.idle_s, mode.fill);

    // Before Qt reads it, and before a daemon's window keeps the desktop's value.
    if (const QString note = QtScaleFactor::dropUnusable(); !note.isEmpty())
        ProgramLine::say(note);
    // Qt's X11 platform reads the display on a thread of its own, its D-Bus a second.
    if (mode.needsDisplay())
        if (const QString refusal = ThreadRoom::refusal(2); !refusal.isEmpty()) {
            ProgramLine::say(refusal);
            return 1;
        }
    DaemonWindow daemonWindow(mode.hack, mode.mayDrawInDaemonWindow(), m_wholeArgv);
    DisplayStart display;
    if (!display.open(mode, daemonWindow))
        return 1;
    daemonWindow.take(X11Display());
    if (!canDrawIn(daemonWindow))
        return 1;
    if (const QString note = SessionBus::dropSilent(); !note.isEmpty())
        ProgramLine::say(note);

    QtMessages::install();
    QtRuntimeDir runtimeDirForQt;
    QApplication application(m_argc, m_argv);
    runtimeDirForQt.restore();
    display.release();
    LinuxPlatform platform(m_arguments, LocalPath::programFolder());
    daemonWindow.applyTo(platform.windowHosts());
    RealScheduler scheduler;
    Run run(platform, scheduler);
    // The trace starts here, so that a start anew to fill the screen adds to it.
    traceWhenAsked(run);
    if (mode.mode == RunMode::Mode::Show && mode.fill && !daemonWindow.present())
        ScreenFill::startAnewToFill(m_wholeArgv.data());

    platform.process().onCloseRequest([&] { run.closeForms(); });
    run.start(mode);
    if (run.program.ended() || run.program.loadedForms() == 0)
        return ProcessEnd::withStatus(0);
    daemonWindow.follow(platform.windowHosts(), platform.process());
    run.mirrorOnOtherOutputs(mode.fill);
    const int status = QApplication::exec();
    // A daemon expects the hack it stops to end by its signal; a show started by hand
    // ends with its status.
    if (platform.windowHosts().saverWindow() != 0)
        CloseSignals::endByReceivedSignal();
    return ProcessEnd::withStatus(status);
}

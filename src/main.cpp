#include "app/DisplayStart.h"
#include "app/IdleRun.h"
#include "app/Run.h"
#include "app/RunMode.h"
#include "daemon/DaemonWindow.h"
#include "platform/CloseSignals.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessStart.h"
#include "platform/QtRuntimeDir.h"
#include "platform/QtScaleFactor.h"
#include "platform/WaylandDisplay.h"
#include "platform/X11Display.h"
#include "runtime/files/LocalPath.h"
#include "runtime/time/RealScheduler.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// At start Qt looks in XDG_RUNTIME_DIR for a sign that it runs in a Flatpak sandbox, and
// warns when the variable is not set, as MATE starts its hacks. The program keeps nothing
// there, so that one note is no news to the user.
bool isRuntimeDirNote(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set");
}

// Qt's messages go on to its own handler, but for that note and a fatal error. Qt ends
// a fatal error with abort(), which leaves a core dump: a platform it cannot start, or a
// display that refuses the connection after the check above. The program says why in
// one line and ends with status 1 instead.
void passQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isRuntimeDirNote(type, message))
        return;
    if (type != QtFatalMsg) {
        g_qtMessages(type, context, message);
        return;
    }
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(message.simplified()));
    std::fflush(stderr);
    ::_exit(1);
}

// Qt 6.4's Wayland platform can hang in its teardown: its event thread may still wait for
// the compositor when the display is destroyed. Everything the program keeps is written
// by the time a run ends, so on Wayland it ends without that teardown.
int ending(int status)
{
    if (WaylandDisplay::inUse()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    ProcessStart::prepare();
    // Qt takes its own arguments out of argv; a start anew needs them all.
    std::vector<char*> wholeArgv(argv, argv + argc + 1);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const RunMode mode = RunMode::of(arguments.join(' '));
    if (!mode.badSwitch.isEmpty()) {
        std::fprintf(stderr, "chronivex: %s\n", qPrintable(mode.badSwitch));
        return 1;
    }
    if (!mode.ignoredNote.isEmpty())
        std::fprintf(stderr, "chronivex: %s\n", qPrintable(mode.ignoredNote));
    // The idle starter takes no display platform: its shows are processes of their own.
    if (mode.idle_s)
        return IdleRun::exec(argc, argv, *mode.idle_s);

    // Before Qt reads it, and before a daemon's window keeps the desktop's value.
    if (const QString note = QtScaleFactor::dropUnusable(); !note.isEmpty())
        std::fprintf(stderr, "chronivex: %s\n", qPrintable(note));
    // Named before the display is chosen: a daemon's window is an X window.
    DaemonWindow daemonWindow(mode.hack, mode.mayDrawInDaemonWindow(), wholeArgv);
    // Qt aborts when it cannot reach the display, so a mode that shows a window checks first
    // and says so in one line. A mode without a window starts no display platform: it runs
    // where no display is.
    DisplayStart display;
    if (!mode.needsDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!display.open(mode, daemonWindow))
        return 1;

    daemonWindow.take(X11Display());
    if (!daemonWindow.refusal().isEmpty()) {
        std::fprintf(stderr, "chronivex: %s=\"%s\" names %s\n", daemonWindow.name().constData(),
                     daemonWindow.text().constData(), qPrintable(daemonWindow.refusal()));
        return 1;
    }
    if (daemonWindow.missing()) {
        std::fprintf(stderr, "chronivex: %s=\"%s\" names no window to draw the show in\n",
                     daemonWindow.name().constData(), daemonWindow.text().constData());
        return 1;
    }
    g_qtMessages = qInstallMessageHandler(passQtMessages);
    QtRuntimeDir runtimeDirForQt;
    QApplication application(argc, argv);
    runtimeDirForQt.restore();
    display.release();
    LinuxPlatform platform(arguments, LocalPath::programFolder());
    daemonWindow.applyTo(platform);
    RealScheduler scheduler;
    Run run(platform, scheduler);
    // CHRONIVEX_TRACE=FILE records every handler entry there, for a developer: the whole
    // run, each start anew at a new scale appended.
    if (const QString tracePath = LocalPath::fromEnvironment("CHRONIVEX_TRACE"); !tracePath.isEmpty()) {
        QString error;
        if (!run.traceTo(tracePath, ProcessStart::startedAnew(), &error))
            std::fprintf(stderr, "chronivex: %s; the program goes on without it\n", qPrintable(error));
    }

    platform.onCloseRequest([&] { run.closeForms(); });
    run.start(mode);
    if (run.program.ended() || run.program.loadedForms() == 0)
        return ending(0);
    daemonWindow.follow(platform);
    run.mirrorOnOtherOutputs();
    const int status = QApplication::exec();
    // A daemon expects the hack it stops to end by its signal; a show started by hand
    // ends with its status.
    if (platform.saverWindow() != 0)
        CloseSignals::endByReceivedSignal();
    return ending(status);
}

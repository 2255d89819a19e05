#include "app/IdleRun.h"

#include "app/ProgramLine.h"
#include "idle/DesktopLocks.h"
#include "idle/GnomeSessionInhibit.h"
#include "idle/IdleSourceChoice.h"
#include "idle/IdleStarter.h"
#include "idle/KdeInhibit.h"
#include "idle/LogindSession.h"
#include "idle/OtherSavers.h"
#include "idle/ScreenSaverService.h"
#include "idle/ShowProcess.h"
#include "platform/CloseRequests.h"
#include "platform/OwnProgram.h"
#include "platform/SessionBus.h"
#include "platform/SessionLock.h"
#include "runtime/files/LocalPath.h"
#include "runtime/time/RealScheduler.h"

#include <QCoreApplication>

int IdleRun::exec(int& argc, char** argv, int delay_s, bool fill)
{
    // Before anything asks the bus: Qt waits for a bus that takes the connection and never
    // answers without a limit. The shows inherit the environment it leaves.
    if (const QString note = SessionBus::dropSilent(); !note.isEmpty())
        ProgramLine::say(note);
    QCoreApplication application(argc, argv);
    RealScheduler scheduler;
    QString error;
    const std::unique_ptr<IdleSource> source = IdleSourceChoice::forSession(scheduler, int64_t(delay_s) * 1000, &error);
    if (!source) {
        ProgramLine::say(error);
        return 1;
    }
    const QStringList showArguments = fill ? QStringList { "/S", "--fill" } : QStringList { "/S" };
    const OwnProgram::Command self = OwnProgram::command(showArguments);
    ShowProcess show(self.program, self.arguments);

    // One starter per session: its lock is named for the session's display, as the show's.
    const QString runtimeDir = LocalPath::fromEnvironment("XDG_RUNTIME_DIR");
    const bool wayland = IdleSourceChoice::sessionIsWayland();
    const QString x11Display = wayland ? QString() : LocalPath::fromEnvironment("DISPLAY");
    const QString lock = wayland
        ? SessionLock::path(runtimeDir, LocalPath::fromEnvironment("WAYLAND_DISPLAY"), SessionLock::IdleStarter)
        : SessionLock::x11Path(runtimeDir, x11Display, SessionLock::IdleStarter);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    OtherSavers otherSavers(bus, x11Display, lock);
    ScreenSaverService players(bus, [&show] { return show.running(); });
    // GNOME on Xorg uses the X server's idle time, but a player there still asks
    // gnome-session to keep the desktop awake; KDE's players ask its power manager.
    const GnomeSessionInhibit gnomeSession(bus);
    const KdeInhibit kde(bus);
    LogindSession logind;
    DesktopLocks desktopLocks(bus, [&players] { return !players.owned(); });

    IdleStarter::Session session;
    session.otherSaver = [&otherSavers] { return otherSavers.why(); };
    session.locked = [&] { return logind.locked() || desktopLocks.locked(); };
    session.keptAwake = [&] {
        return players.inhibited() || logind.idleInhibited() || gnomeSession.inhibited() || kde.inhibited();
    };
    IdleStarter starter(scheduler, *source, show, session);
    QObject::connect(&starter, &IdleStarter::standingAside, [](const QString& why) {
        ProgramLine::say(why + " in this session; the idle starter starts no show while it does");
    });
    QObject::connect(&logind, &LogindSession::lockedNow, &starter, &IdleStarter::sessionLocked);
    QObject::connect(&desktopLocks, &DesktopLocks::lockedNow, &starter, &IdleStarter::sessionLocked);
    QObject::connect(&starter, &IdleStarter::ended, [](const QString& why) {
        // The session's end is the starter's own end: status 0, as after a close request.
        if (!why.isEmpty())
            ProgramLine::say(why + "; the idle starter ends");
        QCoreApplication::exit(0);
    });
    const CloseRequests closeRequests([&starter] { starter.close(); });
    // Another saver that runs already is said at once.
    starter.recheck();
    return QCoreApplication::exec();
}

#include "app/IdleRun.h"

#include "app/ProgramLine.h"
#include "idle/GnomeSessionInhibit.h"
#include "idle/IdleSourceChoice.h"
#include "idle/IdleStarter.h"
#include "idle/ShowProcess.h"
#include "platform/CloseRequests.h"
#include "runtime/time/RealScheduler.h"

#include <QCoreApplication>

int IdleRun::exec(int& argc, char** argv, int delay_s, bool fill)
{
    QCoreApplication application(argc, argv);
    QString error;
    const std::unique_ptr<IdleSource> source = IdleSourceChoice::forSession(int64_t(delay_s) * 1000, &error);
    if (!source) {
        ProgramLine::say(error);
        return 1;
    }
    const QStringList showArguments = fill ? QStringList { "/S", "--fill" } : QStringList { "/S" };
    ShowProcess show(QCoreApplication::applicationFilePath(), showArguments);
    RealScheduler scheduler;
    // GNOME on Xorg uses the X server's idle time, but a player there still asks
    // gnome-session to keep the desktop awake.
    const GnomeSessionInhibit gnomeSession;
    IdleStarter starter(scheduler, *source, show, [&gnomeSession] { return gnomeSession.inhibited(); });
    QObject::connect(&starter, &IdleStarter::ended, [](const QString& why) {
        // The session's end is the starter's own end: status 0, as after a close request.
        if (!why.isEmpty())
            ProgramLine::say(why + "; the idle starter ends");
        QCoreApplication::exit(0);
    });
    const CloseRequests closeRequests([&starter] { starter.close(); });
    return QCoreApplication::exec();
}

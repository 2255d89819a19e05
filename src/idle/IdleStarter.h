#pragma once

#include "idle/IdleClock.h"
#include "runtime/time/Timer.h"

#include <QObject>
#include <QString>
#include <functional>

class IdleSource;
class Scheduler;
class ShowLauncher;

// Starts the show once per idle period of the session: when the source reports idle and
// no show of the starter's runs, unless another screen saver has the session, the session
// is locked or something keeps the desktop awake; it asks these again every 2 s while the
// session stays idle or its show runs. Another saver or a lock ends its show, as does
// sessionLocked() (a lock or the system's sleep). A show that has ended, by input or
// otherwise, is not started again before the source's next idle period, which needs input
// first. A close request or the end of the session stops the show and ends it.
class IdleStarter : public QObject {
    Q_OBJECT
public:
    static constexpr int Recheck_ms = 2000;

    // What the starter asks of the session besides its idle time; each may be left empty.
    struct Session {
        // Why another screen saver has the session, in a few words ("xscreensaver runs");
        // empty when none has.
        std::function<QString()> otherSaver;
        // True while the session is locked.
        std::function<bool()> locked;
        // True while something the source does not honour itself keeps the desktop awake.
        std::function<bool()> keptAwake;
    };

    IdleStarter(Scheduler& scheduler, IdleSource& source, ShowLauncher& show, Session session = {});

    // A close request (SIGTERM, SIGINT): stops the show and ends.
    void close();
    // The session has locked or the system is about to sleep: the running show ends.
    void sessionLocked();
    // Asks the session now, as every 2 s: at the start, and when it has said that
    // something changed.
    void recheck();

signals:
    // The starter is done and its show has ended; why is one line for the user when the
    // session ended, empty after close().
    void ended(const QString& why);
    // Another screen saver has the session (why, as otherSaver says it): no show starts
    // until it has gone. Once each time one comes.
    void standingAside(const QString& why);

private:
    // Starts the show for the idle period that has not had one, if nothing holds it.
    void startShow();
    // Whether another saver or a lock holds the session; ends the running show if so.
    bool heldBySession();
    // The 2 s recheck runs while the session is idle without its show, or the show runs.
    void keepRechecking();
    void end(const QString& why);

    IdleClock m_clock;
    ShowLauncher& m_show;
    Session m_session;
    // The session is idle, and this idle period has not had its show yet.
    bool m_showDue { false };
    bool m_ended { false };
    // What otherSaver said last.
    QString m_otherSaver;
    Timer m_recheck;
};

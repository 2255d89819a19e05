#pragma once

#include "runtime/time/EventDispatch.h"
#include "runtime/time/Timer.h"

#include <QObject>
#include <QString>
#include <functional>

class IdleSource;
class Scheduler;
class ShowLauncher;

// Starts the show once per idle period of the session: when the source reports idle and
// no show of the starter's runs, unless something keeps the desktop awake, which it asks
// again every 2 s while the session stays idle. A show that has ended, by input or
// otherwise, is not started again before the source's next idle period, which needs
// input first. A close request or the end of the session stops the show and ends it.
class IdleStarter : public QObject, private EventDispatch {
    Q_OBJECT
public:
    // True while something the source does not honour itself keeps the desktop awake.
    using KeptAwake = std::function<bool()>;
    static constexpr int KeptAwakeRecheck_ms = 2000;

    IdleStarter(Scheduler& scheduler, IdleSource& source, ShowLauncher& show, KeptAwake keptAwake = {});

    // A close request (SIGTERM, SIGINT): stops the show and ends.
    void close();

signals:
    // The starter is done and its show has ended; why is one line for the user when the
    // session ended, empty after close().
    void ended(const QString& why);

private:
    Scheduler& scheduler() override { return m_scheduler; }
    void dispatch(const char*, int, const std::function<void()>& handler) override { handler(); }

    // Starts the show for the idle period that has not had one, if nothing keeps the
    // desktop awake.
    void startShow();
    void end(const QString& why);

    Scheduler& m_scheduler;
    ShowLauncher& m_show;
    KeptAwake m_keptAwake;
    // The session is idle, and this idle period has not had its show yet.
    bool m_showDue { false };
    bool m_ended { false };
    Timer m_keptAwakeRecheck;
};

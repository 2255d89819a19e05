#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

// What tells the idle starter that the desktop session has gone idle: a Wayland
// compositor's idle protocol, GNOME's idle monitor on the session bus, or the X server's
// idle time. Each honours what keeps its desktop awake (a player's idle inhibitor, a
// suspended X screen saver): it does not report idle while that holds.
class IdleSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching for delay_ms without input. False, with one line for the user in
    // error, when the session does not offer this source. The signals come from the
    // event loop, never from within watch(): the starter connects to them after it.
    virtual bool watch(int64_t delay_ms, QString* error) = 0;
    // How the source is named in messages: "ext_idle_notifier_v1", "MIT-SCREEN-SAVER", ...
    virtual QString name() const = 0;

signals:
    // The session has had no input for the delay: once per idle period.
    void idled();
    // Input came after idled(); the next idled() needs a whole new idle period.
    void resumed();
    // The session is gone (its display or bus closed); why, in one line.
    void sessionEnded(const QString& why);
};

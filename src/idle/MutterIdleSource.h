#pragma once

#include "idle/IdleClock.h"
#include "idle/IdleSource.h"
#include "runtime/time/Timer.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

class QDBusPendingCallWatcher;

// GNOME's idle time: mutter offers no Wayland idle protocol, only its idle monitor on the
// session bus. A watch there belongs to the connection that added it, so the source keeps
// its connection for as long as it watches. mutter's idle watch fires again after each
// new idle period; a user-active watch fires once, so one is added after each idled().
class MutterIdleSource : public IdleSource {
    Q_OBJECT
public:
    // How long the user-active watch's answer is waited for, on the event loop, before it
    // is asked for again; and how long after a refusal.
    static constexpr int ActiveWatchTimeout_ms = 10000;
    static constexpr int ActiveWatchRetry_ms = 1000;

    explicit MutterIdleSource(Scheduler& scheduler, QDBusConnection bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);
    ~MutterIdleSource() override;

    bool watch(int64_t delay_ms, QString* error) override;
    QString name() const override;

private slots:
    void watchFired(uint id);

private:
    // Asks for the user-active watch of this idle period without waiting for the answer.
    void askForInput();
    void activeWatchAnswered(QDBusPendingCallWatcher* answer);
    // mutter forgets a watch only when told or when the connection goes.
    void removeWatch(uint id);
    void end(const QString& why);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_owner;
    uint m_idleWatch { 0 };
    uint m_activeWatch { 0 };
    // The user-active watch asked for and not answered yet.
    QDBusPendingCallWatcher* m_activeAsked { nullptr };
    IdleClock m_clock;
    Timer m_askAgain;
    // idled() was said and resumed() not yet.
    bool m_awaitingInput { false };
    // A refusal of this idle period has been said.
    bool m_refusalSaid { false };
    bool m_ended { false };
};

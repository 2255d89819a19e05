#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>

// mutter's idle monitor as the source sees it. It answers on a thread of its own, as
// mutter would, while the source waits for its reply; the test fires its watches.
class FakeIdleMonitor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    static inline const QString Service = "org.gnome.Mutter.IdleMonitor";
    static inline const QString Path = "/org/gnome/Mutter/IdleMonitor/Core";

    struct Watch {
        uint id;
        quint64 interval_ms; // 0: a user-active watch
    };

    explicit FakeIdleMonitor(QDBusConnection bus)
        : m_bus(bus)
    {
        moveToThread(&m_thread);
        m_thread.start();
        m_bus.registerObject(Path, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(Service);
    }
    ~FakeIdleMonitor() override
    {
        m_thread.quit();
        m_thread.wait();
    }

    QList<Watch> watches() const
    {
        QMutexLocker locked(&m_mutex);
        return m_watches;
    }

    // mutter ends: its name leaves the bus.
    void leave() { m_bus.unregisterService(Service); }

    // The signal mutter sends, from the monitor's own connection or from SENDER's.
    void fire(uint id) { fire(id, m_bus); }
    static void fire(uint id, QDBusConnection sender)
    {
        sender.send(QDBusMessage::createSignal(Path, Service, "WatchFired") << id);
    }

    // The session has been idle longer than any watch asks: mutter fires a new idle
    // watch at once, here even before its reply.
    void setIdleAlready() { m_idleAlready = true; }

    // AddIdleWatch answers 0, which names no watch.
    void setIdleIdZero() { m_idleIdZero = true; }

    // How the first AddUserActiveWatch is answered; those after it answer at once.
    enum class FirstActiveAnswer { AtOnce, After3s, AnError, Never, IdZero };
    void setFirstActiveAnswer(FirstActiveAnswer answer) { m_firstActive = answer; }

    // How many user-active watches the source has asked for, answered or not.
    qsizetype activeAsks() const
    {
        QMutexLocker locked(&m_mutex);
        return m_activeAsks;
    }

    // The watches the source removed, in order.
    QList<uint> removed() const
    {
        QMutexLocker locked(&m_mutex);
        return m_removed;
    }

public slots:
    uint AddIdleWatch(quint64 interval_ms)
    {
        if (m_idleIdZero)
            return 0;
        const uint id = add(interval_ms);
        if (m_idleAlready)
            fire(id);
        return id;
    }
    uint AddUserActiveWatch()
    {
        const uint id = add(0);
        {
            QMutexLocker locked(&m_mutex);
            ++m_activeAsks;
        }
        const FirstActiveAnswer answer = m_firstActive.exchange(FirstActiveAnswer::AtOnce);
        if (answer == FirstActiveAnswer::AtOnce)
            return id;
        setDelayedReply(true);
        const QDBusMessage call = message();
        if (answer == FirstActiveAnswer::AnError)
            m_bus.send(call.createErrorReply(QDBusError::Failed, "the monitor is busy"));
        else if (answer == FirstActiveAnswer::IdZero)
            m_bus.send(call.createReply(0u));
        else if (answer == FirstActiveAnswer::After3s)
            QTimer::singleShot(3000, this, [this, call, id] { m_bus.send(call.createReply(id)); });
        return 0;
    }
    void RemoveWatch(uint id)
    {
        QMutexLocker locked(&m_mutex);
        m_removed.append(id);
        m_watches.removeIf([id](const Watch& watch) { return watch.id == id; });
    }

private:
    uint add(quint64 interval_ms)
    {
        QMutexLocker locked(&m_mutex);
        m_watches.append({ m_nextId, interval_ms });
        return m_nextId++;
    }

    QDBusConnection m_bus;
    QThread m_thread;
    mutable QMutex m_mutex;
    QList<Watch> m_watches;
    QList<uint> m_removed;
    qsizetype m_activeAsks { 0 };
    uint m_nextId { 1 };
    std::atomic<bool> m_idleAlready { false };
    std::atomic<bool> m_idleIdZero { false };
    std::atomic<FirstActiveAnswer> m_firstActive { FirstActiveAnswer::AtOnce };
};

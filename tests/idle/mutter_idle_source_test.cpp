// GNOME's idle source against a stand-in for mutter's idle monitor on a private bus: each
// idle period gives one idled(), each input after it one resumed(), and the end of mutter
// or of the bus one sessionEnded().
#include "idle/MutterIdleSource.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

const QString service = "org.gnome.Mutter.IdleMonitor";
const QString path = "/org/gnome/Mutter/IdleMonitor/Core";

// mutter's idle monitor as the source sees it. It answers on a thread of its own, as
// mutter would, while the source waits for its reply; the test fires its watches.
class FakeIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    struct Watch {
        uint id;
        quint64 interval_ms; // 0: a user-active watch
    };

    explicit FakeIdleMonitor(QDBusConnection bus)
        : m_bus(bus)
    {
        moveToThread(&m_thread);
        m_thread.start();
        m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(service);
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
    void leave() { m_bus.unregisterService(service); }

    // The signal mutter sends, from the monitor's own connection or from SENDER's.
    void fire(uint id) { fire(id, m_bus); }
    static void fire(uint id, QDBusConnection sender)
    {
        sender.send(QDBusMessage::createSignal(path, service, "WatchFired") << id);
    }

    // The session has been idle longer than any watch asks: mutter fires a new idle
    // watch at once, here even before its reply.
    void setIdleAlready() { m_idleAlready = true; }

public slots:
    uint AddIdleWatch(quint64 interval_ms)
    {
        const uint id = add(interval_ms);
        if (m_idleAlready)
            fire(id);
        return id;
    }
    uint AddUserActiveWatch() { return add(0); }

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
    uint m_nextId { 1 };
    std::atomic<bool> m_idleAlready { false };
};

// What the source reported, in order: "idled", "resumed", "ended: <why>", joined by " | ".
class Reports : public QObject {
public:
    explicit Reports(IdleSource& source)
    {
        connect(&source, &IdleSource::idled, this, [this] { add("idled"); });
        connect(&source, &IdleSource::resumed, this, [this] { add("resumed"); });
        connect(&source, &IdleSource::sessionEnded, this, [this](const QString& why) { add("ended: " + why); });
    }

    // Waits (at most 5 s) until COUNT reports are there, then lets a moment pass for any
    // report that should not come; returns them all.
    std::string await(qsizetype count)
    {
        for (int i = 0; i < 500 && m_seen.size() < count; ++i)
            QTest::qWait(10);
        QTest::qWait(200);
        return m_seen.join(" | ").toStdString();
    }

private:
    void add(const QString& report) { m_seen << report; }
    QStringList m_seen;
};

struct MutterIdleSourceTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start"; }

    // The watch the source added last.
    FakeIdleMonitor::Watch newest() const { return monitor->watches().last(); }

    PrivateBus bus;
    std::unique_ptr<FakeIdleMonitor> monitor { std::make_unique<FakeIdleMonitor>(bus.connect()) };
    MutterIdleSource source { bus.connect() };
    Reports reports { source };
    QString error;
};

TEST_F(MutterIdleSourceTest, EachIdlePeriodIdlesOnceAndTheNextInputResumes)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    ASSERT_EQ(monitor->watches().size(), 1);
    const uint idleWatch = newest().id;
    EXPECT_EQ(newest().interval_ms, 3000u) << "the idle watch waits the delay";

    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(1), "idled");
    const FakeIdleMonitor::Watch firstActive = newest();
    EXPECT_EQ(firstActive.interval_ms, 0u) << "after idled() a user-active watch waits for input";

    monitor->fire(firstActive.id);
    EXPECT_EQ(reports.await(2), "idled | resumed");
    monitor->fire(firstActive.id);
    EXPECT_EQ(reports.await(2), "idled | resumed") << "a user-active watch fires once; another firing is none of ours";

    // mutter fires the same idle watch after each new idle period.
    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(3), "idled | resumed | idled");
    EXPECT_NE(newest().id, firstActive.id) << "a new user-active watch for the new idle period";
    EXPECT_EQ(monitor->watches().size(), 3);
}

TEST_F(MutterIdleSourceTest, InputBeforeTheUserActiveWatchWasThereResumesAtTheNextIdlePeriod)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    const uint idleWatch = newest().id;
    monitor->fire(idleWatch);
    ASSERT_EQ(reports.await(1), "idled");
    // The user-active watch missed the input; the idle watch fires again after it.
    monitor->fire(idleWatch);
    EXPECT_EQ(reports.await(3), "idled | resumed | idled");
}

TEST_F(MutterIdleSourceTest, SessionIdleLongerAlreadyIdlesAtOnce)
{
    monitor->setIdleAlready();
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    EXPECT_EQ(reports.await(1), "idled");
}

TEST_F(MutterIdleSourceTest, WatchFiredByAnotherProgramIsIgnored)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    FakeIdleMonitor::fire(newest().id, bus.connect());
    EXPECT_EQ(reports.await(0), "");
}

TEST_F(MutterIdleSourceTest, WithoutMutterWatchFailsWithOneLine)
{
    monitor->leave();
    EXPECT_FALSE(source.watch(3000, &error));
    EXPECT_EQ(error, "not on the session bus");
}

TEST_F(MutterIdleSourceTest, WithoutABusWatchFailsWithOneLine)
{
    MutterIdleSource unconnected(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no bus"));
    EXPECT_FALSE(unconnected.watch(3000, &error));
    EXPECT_EQ(error, "no session bus (DBUS_SESSION_BUS_ADDRESS unset or unreachable)");
    QDBusConnection::disconnectFromBus("no bus");
}

TEST_F(MutterIdleSourceTest, MutterGoneEndsTheSessionOnce)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    monitor->leave();
    const std::string ended = "ended: mutter's idle monitor left the session bus";
    EXPECT_EQ(reports.await(1), ended);
    bus.close();
    monitor->fire(1);
    EXPECT_EQ(reports.await(1), ended) << "nothing after the end";
}

TEST_F(MutterIdleSourceTest, TheBusClosingEndsTheSessionOnce)
{
    ASSERT_TRUE(source.watch(3000, &error)) << qPrintable(error);
    bus.close();
    EXPECT_EQ(reports.await(1), "ended: the session bus closed");
}

} // namespace

#include "mutter_idle_source_test.moc"

// org.freedesktop.ScreenSaver as the idle starter owns it on a private bus: taken when
// free, and once its owner leaves; a player's inhibit, on either path, holds until that
// player's UnInhibit or until its connection goes; GetActive says whether the show runs.
#include "idle/ScreenSaverService.h"
#include "support/PrivateBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One string is both the bus name and the interface name: call() passes it in both places, and
// TakenOnceItsOwnerLeaves registers it to occupy the name first.
const QString name = ScreenSaverService::Name;

struct ScreenSaverServiceTest : ::testing::Test {
    // A call from another program's connection, answered by the service on this thread's
    // event loop.
    template <typename... T>
    QDBusPendingReply<T...> call(QDBusConnection from, const QString& path, const QString& method,
                              const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(name, path, name, method);
        message.setArguments(arguments);
        // The call must not block: the service answers on this same thread, so a blocking call
        // would stop the event loop that has to produce the reply. The call's own 5000 ms limit
        // ends before the 6000 ms wait, so an unanswered call still finishes, as an error reply
        // the caller can inspect.
        QDBusPendingReply<T...> reply = from.asyncCall(message, 5000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 6000)) << qPrintable(method);
        return reply;
    }

    PrivateBus bus;
    // The services built with a lambda over this read it when they ask, so a test can change the
    // answer to GetActive after construction.
    bool showRuns { false };
};

TEST_F(ScreenSaverServiceTest, AnInhibitHoldsUntilItsUnInhibitOrItsCallerGoes)
{
    ScreenSaverService service(bus.connect(), [this] { return showRuns; });
    ASSERT_TRUE(service.owned());
    EXPECT_FALSE(service.inhibited());

    // Each round ends with nothing inhibited, so the second path starts from the same state as the
    // first.
    for (const QString path : { "/org/freedesktop/ScreenSaver", "/ScreenSaver" }) {
        SCOPED_TRACE(path.toStdString());
        QDBusConnection player = bus.connect();
        const QDBusPendingReply<uint> cookie = call<uint>(player, path, "Inhibit", { "player", "a film" });
        ASSERT_TRUE(cookie.isValid()) << qPrintable(cookie.error().message());
        EXPECT_NE(cookie.value(), 0u);
        EXPECT_TRUE(service.inhibited());
        // Another program's UnInhibit of that cookie lets nothing go.
        call<void>(bus.connect(), path, "UnInhibit", { cookie.value() });
        EXPECT_TRUE(service.inhibited());
        call<void>(player, path, "UnInhibit", { cookie.value() });
        EXPECT_FALSE(service.inhibited());
    }

    const QString leaving = "leaving";
    {
        // The connection has a name so that it can be closed by name below. The inner scope drops
        // this handle first, because Qt keeps a connection open while a handle to it remains.
        QDBusConnection player = QDBusConnection::connectToBus(bus.address(), leaving);
        ASSERT_TRUE(call<uint>(player, "/ScreenSaver", "Inhibit", { "player", "a film" }).isValid());
    }
    ASSERT_TRUE(service.inhibited());
    QDBusConnection::disconnectFromBus(leaving);
    // The bus reports a lost connection some time later, so this is polled, while UnInhibit can be
    // checked as soon as its reply is in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !service.inhibited(); }, 5000)) << "the player's exit let it go";
}

TEST_F(ScreenSaverServiceTest, AnswersWhatAppsAsk)
{
    ScreenSaverService service(bus.connect(), [this] { return showRuns; });
    QDBusConnection app = bus.connect();
    EXPECT_FALSE(call<bool>(app, "/ScreenSaver", "GetActive").value());
    showRuns = true;
    EXPECT_TRUE(call<bool>(app, "/org/freedesktop/ScreenSaver", "GetActive").value());
    EXPECT_FALSE(call<bool>(app, "/ScreenSaver", "SetActive", { false }).value()) << "the show ends on input only";
    EXPECT_TRUE(call<void>(app, "/ScreenSaver", "SimulateUserActivity").isValid());
    for (const char* method : { "Lock", "GetSessionIdleTime", "GetActiveTime" }) {
        // An error reply counts as finished too, so call() passes here and the error type is what
        // decides.
        const QDBusPendingReply<> reply = call<>(app, "/ScreenSaver", method);
        EXPECT_EQ(reply.error().type(), QDBusError::NotSupported) << method;
    }
}

TEST_F(ScreenSaverServiceTest, TakenOnceItsOwnerLeaves)
{
    const QString desktop = "desktop";
    // Qt keeps the named connection open after this temporary handle is gone, so the name stays
    // taken until disconnectFromBus. It must be registered before the service is built, or the
    // service would find it free.
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), desktop).registerService(name));
    ScreenSaverService service(bus.connect(), [] { return false; });
    EXPECT_FALSE(service.owned()) << "the name is the desktop's";
    QDBusConnection::disconnectFromBus(desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.owned(); }, 5000));
}

} // namespace

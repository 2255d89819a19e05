// gnome-session's inhibit as the idle starter reads it: held awake only while idle is
// inhibited, and never held up by a gnome-session that is missing or hangs.
#include "idle/GnomeSessionInhibit.h"
#include "support/PrivateBus.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QStringList session; // the fake gnome-session's argument; none: no gnome-session
    bool inhibited;
};

const Case cases[] = {
    { "NoGnomeSession", {}, false },
    { "NothingInhibited", { "0" }, false },
    { "IdleInhibitedAsByAVideoPlayer", { "8" }, true },
    { "IdleAmongOthers", { "13" }, true },
    { "OnlyLogoutAndSuspendInhibited", { "5" }, false },
    // A busy session answers late, yet within the question's limit.
    { "IdleInhibitedAnsweredAfter700ms", { "8", "700" }, true },
    { "IdleInhibitedAnsweredAfter1s", { "8", "1000" }, true },
    { "GnomeSessionThatNeverAnswers", { "--hang" }, false },
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class GnomeSessionInhibitTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        if (GetParam().session.isEmpty())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        session.setProcessEnvironment(environment);
        session.start(FAKE_GNOME_SESSION, GetParam().session);
        ASSERT_TRUE(session.waitForReadyRead(10000)) << qPrintable(session.readAllStandardError());
        ASSERT_EQ(session.readLine().trimmed(), "ready");
    }
    void TearDown() override
    {
        session.kill();
        session.waitForFinished(5000);
    }

    PrivateBus bus;
    QProcess session;
};

TEST_P(GnomeSessionInhibitTest, HeldAwakeOnlyWhileIdleIsInhibited)
{
    const GnomeSessionInhibit inhibit(bus.connect());
    QElapsedTimer asked;
    asked.start();
    EXPECT_EQ(inhibit.inhibited(), GetParam().inhibited);
    // The question is asked again every few seconds while the session is idle.
    EXPECT_LT(asked.elapsed(), 2000) << "the answer took " << asked.elapsed() << " ms";
}

INSTANTIATE_TEST_SUITE_P(Sessions, GnomeSessionInhibitTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the desktop runs no gnome-session, asking must not start one.
TEST(GnomeSessionInhibit, StartsNoGnomeSession)
{
    QTemporaryDir folder;
    const QString started = folder.filePath("started");
    PrivateBus bus({ { "org.gnome.SessionManager",
                       QString("/bin/sh -c \"touch %1; exec %2 8\"").arg(started, FAKE_GNOME_SESSION) } });
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    EXPECT_FALSE(GnomeSessionInhibit(bus.connect()).inhibited());
    QTest::qWait(500);
    EXPECT_FALSE(QFileInfo::exists(started)) << "the bus started a gnome-session";
}

} // namespace

// The desktops' screen locks as the idle starter reads them, from stand-ins for GNOME
// Shell's org.gnome.ScreenSaver and KDE's org.freedesktop.ScreenSaver on a private bus:
// locked while either's GetActive says so (KDE's only while that name is another's),
// lockedNow() on either's ActiveChanged(true), and a lock that never answers is no lock
// and holds nothing up.
#include "idle/DesktopLocks.h"
#include "support/FakeBusObject.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Desktop {
    const char* service;
    const char* path;
};
const Desktop gnome { "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver" };
const Desktop kde { "org.freedesktop.ScreenSaver", "/ScreenSaver" };

struct Case {
    const char* name;
    Desktop desktop;
    bool active;
    bool hang;
    bool askFreedesktop;
    bool locked;
};

const Case cases[] = {
    { "GnomeUnlocked", gnome, false, false, true, false },
    { "GnomeLocked", gnome, true, false, true, true },
    { "KdeLocked", kde, true, false, true, true },
    { "KdeUnlocked", kde, false, false, true, false },
    // The starter owns org.freedesktop.ScreenSaver itself: not asked.
    { "FreedesktopNameIsTheStarters", kde, true, false, false, false },
    { "GnomeNeverAnswers", gnome, true, true, true, false },
    { "KdeNeverAnswers", kde, true, true, true, false },
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class DesktopLocksTest : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopLocksTest, LockedWhileTheDesktopSaysSo)
{
    const Case& row = GetParam();
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    QDBusConnection desktop = bus.connect();
    FakeBusObject lock(row.active, row.hang);
    ASSERT_TRUE(desktop.registerVirtualObject(row.desktop.path, &lock));
    ASSERT_TRUE(desktop.registerService(row.desktop.service));

    DesktopLocks locks(bus.connect(), [&] { return row.askFreedesktop; });
    QElapsedTimer asked;
    asked.start();
    EXPECT_EQ(locks.locked(), row.locked);
    EXPECT_LT(asked.elapsed(), 1500) << "a lock that hangs held the starter up";

    int lockedNow = 0;
    QObject::connect(&locks, &DesktopLocks::lockedNow, [&] { ++lockedNow; });
    for (const bool active : { false, true }) {
        desktop.send(QDBusMessage::createSignal(row.desktop.path, row.desktop.service, "ActiveChanged") << active);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockedNow > 0; }, 5000)) << "ActiveChanged(true) was not seen";
    QTest::qWait(100);
    EXPECT_EQ(lockedNow, 1) << "ActiveChanged(false) is no lock";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopLocksTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// KDE Plasma's inhibits as the idle starter reads them, from stand-ins for its power
// manager's two services on a private bus (Plasma's session cannot run here): held awake
// while HasInhibit says so or the PolicyAgent lists an inhibition, never held up by a
// service that is missing or does not answer.
#include "idle/KdeInhibit.h"
#include "support/FakeBusObject.h"
#include "support/PrivateBus.h"

#include <QDBusMetaType>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

struct Inhibition {
    QString application;
    QString reason;
};

QDBusArgument& operator<<(QDBusArgument& out, const Inhibition& inhibition)
{
    out.beginStructure();
    out << inhibition.application << inhibition.reason;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Inhibition& inhibition)
{
    in.beginStructure();
    in >> inhibition.application >> inhibition.reason;
    in.endStructure();
    return in;
}

} // namespace

Q_DECLARE_METATYPE(Inhibition)

namespace {

struct Case {
    const char* name;
    bool services; // whether KDE's services run at all
    bool hasInhibit;
    int inhibitions;
    bool hang;
    bool inhibited;
};

const Case cases[] = {
    { "NoKde", false, false, 0, false, false },
    { "NothingInhibited", true, false, 0, false, false },
    { "HasInhibit", true, true, 0, false, true },
    { "APlayersInhibitionListed", true, false, 1, false, true },
    { "Both", true, true, 2, false, true },
    { "NeverAnswers", true, true, 1, true, false },
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class KdeInhibitTest : public ::testing::TestWithParam<Case> {};

TEST_P(KdeInhibitTest, HeldAwakeWhileKdeSaysAnInhibitHolds)
{
    qDBusRegisterMetaType<Inhibition>();
    qDBusRegisterMetaType<QList<Inhibition>>();
    const Case& row = GetParam();
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    QDBusConnection kde = bus.connect();
    FakeBusObject power(row.hasInhibit, row.hang);
    QList<Inhibition> inhibitions;
    for (int i = 0; i < row.inhibitions; ++i)
        inhibitions << Inhibition { "vlc", "Playing a film" };
    FakeBusObject agent(QVariant::fromValue(inhibitions), row.hang);
    if (row.services) {
        ASSERT_TRUE(kde.registerVirtualObject("/org/freedesktop/PowerManagement/Inhibit", &power));
        ASSERT_TRUE(kde.registerVirtualObject("/org/kde/Solid/PowerManagement/PolicyAgent", &agent));
        ASSERT_TRUE(kde.registerService("org.freedesktop.PowerManagement.Inhibit"));
        ASSERT_TRUE(kde.registerService("org.kde.Solid.PowerManagement.PolicyAgent"));
    }
    const KdeInhibit inhibit(bus.connect());
    QElapsedTimer asked;
    asked.start();
    EXPECT_EQ(inhibit.inhibited(), row.inhibited);
    EXPECT_LT(asked.elapsed(), 1500) << "a service that hangs held the starter up";
}

INSTANTIATE_TEST_SUITE_P(Kde, KdeInhibitTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

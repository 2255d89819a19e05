// KDE Plasma's inhibits as the idle starter reads them, from stand-ins for its power
// manager's two services on a private bus (Plasma's session cannot run here): held awake
// while HasInhibit says so or the PolicyAgent lists an inhibition, never held up by a
// service that is missing or does not answer.
#include "idle/KdeInhibit.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QElapsedTimer>
#include <QThread>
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

// Both services on one connection, answering on a thread of their own as KDE would.
class FakePowerManagement : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PowerManagement.Inhibit")
public:
    FakePowerManagement(bool hasInhibit, bool hang, QThread& thread) : m_hasInhibit(hasInhibit), m_hang(hang)
    {
        moveToThread(&thread);
    }

public slots:
    bool HasInhibit(const QDBusMessage& call)
    {
        call.setDelayedReply(m_hang);
        return m_hasInhibit;
    }

private:
    bool m_hasInhibit;
    bool m_hang;
};

class FakePolicyAgent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.Solid.PowerManagement.PolicyAgent")
public:
    FakePolicyAgent(int inhibitions, bool hang, QThread& thread) : m_inhibitions(inhibitions), m_hang(hang)
    {
        moveToThread(&thread);
    }

public slots:
    QList<Inhibition> ListInhibitions(const QDBusMessage& call)
    {
        call.setDelayedReply(m_hang);
        QList<Inhibition> list;
        for (int i = 0; i < m_inhibitions; ++i)
            list << Inhibition { "vlc", "Playing a film" };
        return list;
    }

private:
    int m_inhibitions;
    bool m_hang;
};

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
    QThread thread;
    thread.start();
    FakePowerManagement power(row.hasInhibit, row.hang, thread);
    FakePolicyAgent agent(row.inhibitions, row.hang, thread);
    if (row.services) {
        ASSERT_TRUE(kde.registerObject("/org/freedesktop/PowerManagement/Inhibit", &power,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(kde.registerObject("/org/kde/Solid/PowerManagement/PolicyAgent", &agent,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(kde.registerService("org.freedesktop.PowerManagement.Inhibit"));
        ASSERT_TRUE(kde.registerService("org.kde.Solid.PowerManagement.PolicyAgent"));
    }
    const KdeInhibit inhibit(bus.connect());
    QElapsedTimer asked;
    asked.start();
    EXPECT_EQ(inhibit.inhibited(), row.inhibited);
    EXPECT_LT(asked.elapsed(), 1500) << "a service that hangs held the starter up";
    thread.quit();
    thread.wait();
}

INSTANTIATE_TEST_SUITE_P(Kde, KdeInhibitTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "kde_inhibit_test.moc"

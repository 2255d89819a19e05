// The idle starter under the virtual clock, fed by a source and a show of the test's own:
// one show per idle period, never two at once, none while the desktop is kept awake, the
// session is locked or another screen saver has it, a lock, the system's sleep or another
// saver ends the show, and a close request or the session's end stops the show and ends
// the starter.
#include "idle/IdleSource.h"
#include "idle/IdleStarter.h"
#include "idle/ShowLauncher.h"
#include "runtime/time/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class TestSource : public IdleSource {
public:
    bool watch(int64_t, QString*) override { return true; }
    QString name() const override { return QStringLiteral("test"); }
};

class TestShow : public ShowLauncher {
public:
    void start() override
    {
        EXPECT_FALSE(m_running) << "a second show started beside the first";
        ++starts;
        m_running = true;
    }
    bool running() const override { return m_running; }
    void stop() override
    {
        if (m_running)
            ++stops;
        m_running = false;
    }
    // The show ends by itself: input closed it, or it failed.
    void end() { m_running = false; }

    int starts { 0 };
    int stops { 0 };

private:
    bool m_running { false };
};

enum class Event {
    Idled, // the source reports idle
    Resumed, // the source reports input after idle
    ShowEnds, // the show ends by itself
    KeptAwake, // a player starts keeping the desktop awake
    Released, // and stops
    Wait, // time passes
    Close, // SIGTERM or SIGINT
    SessionEnds, // the display goes away
    SaverComes, // another screen saver starts in the session
    SaverGoes, // and ends
    Locked, // the session is locked, as its state says (logind's LockedHint)
    Unlocked,
    LockSignal, // the session's lock or the system's sleep is announced
};

// An event, then what holds after it: the shows started so far and whether one runs.
struct Step {
    Event event;
    int starts;
    bool running;
    int64_t wait_ms { 0 };
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // Shows stopped by the starter, and how it ended: not at all, or with that line.
    int stops;
    std::optional<QString> ended;
    // The times the starter said it stands aside for another saver.
    int asides { 0 };
};

void PrintTo(const Sequence& row, std::ostream* out)
{
    *out << row.name;
}

const char* const DisplayGone = "the X display \":5\" has closed";
const char* const OtherSaver = "xscreensaver runs";

class IdleStarterSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(IdleStarterSequence, StartsOneShowPerIdlePeriod)
{
    const Sequence& row = GetParam();
    VirtualScheduler clock(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    TestSource source;
    TestShow show;
    bool keptAwake = false;
    bool locked = false;
    QString otherSaver;
    IdleStarter starter(clock, source, show,
                        { [&] { return otherSaver; }, [&] { return locked; }, [&] { return keptAwake; } });
    std::vector<QString> ends;
    QObject::connect(&starter, &IdleStarter::ended, [&](const QString& why) { ends.push_back(why); });
    int asides = 0;
    QObject::connect(&starter, &IdleStarter::standingAside, [&](const QString& why) {
        EXPECT_EQ(why, OtherSaver);
        ++asides;
    });

    for (size_t i = 0; i < row.steps.size(); ++i) {
        const Step& step = row.steps[i];
        switch (step.event) {
        case Event::Idled: emit source.idled(); break;
        case Event::Resumed: emit source.resumed(); break;
        case Event::ShowEnds: show.end(); break;
        case Event::KeptAwake: keptAwake = true; break;
        case Event::Released: keptAwake = false; break;
        case Event::Wait: clock.advance(step.wait_ms); break;
        case Event::Close: starter.close(); break;
        case Event::SessionEnds: emit source.sessionEnded(DisplayGone); break;
        case Event::SaverComes: otherSaver = OtherSaver; break;
        case Event::SaverGoes: otherSaver.clear(); break;
        case Event::Locked: locked = true; break;
        case Event::Unlocked: locked = false; break;
        case Event::LockSignal: starter.sessionLocked(); break;
        }
        EXPECT_EQ(show.starts, step.starts) << "shows started after step " << i + 1;
        EXPECT_EQ(show.running(), step.running) << "a show running after step " << i + 1;
    }
    EXPECT_EQ(show.stops, row.stops);
    EXPECT_EQ(asides, row.asides);
    if (row.ended) {
        ASSERT_EQ(ends.size(), 1u) << "the starter ends once";
        EXPECT_EQ(ends.front(), *row.ended);
    } else {
        EXPECT_TRUE(ends.empty());
    }
}

using E = Event;

INSTANTIATE_TEST_SUITE_P(
    Sequences, IdleStarterSequence,
    ::testing::Values(
        Sequence { "IdleStartsOneShow", { { E::Idled, 1, true }, { E::Wait, 1, true, 600000 } }, 0, std::nullopt },
        // Input that does not end the show (C, an arrow), then another idle period under it.
        Sequence { "IdleWhileTheShowRunsStartsNone",
                   { { E::Idled, 1, true }, { E::Resumed, 1, true }, { E::Idled, 1, true }, { E::Resumed, 1, true },
                     { E::Idled, 1, true } },
                   0, std::nullopt },
        // The key that ends the show is input; the next idle period starts the next show.
        Sequence { "TheShowEndedByInputStartsAgainAtTheNextIdle",
                   { { E::Idled, 1, true }, { E::Resumed, 1, true }, { E::ShowEnds, 1, false },
                     { E::Wait, 1, false, 2999 }, { E::Idled, 2, true }, { E::Resumed, 2, true },
                     { E::ShowEnds, 2, false }, { E::Idled, 3, true } },
                   0, std::nullopt },
        // Killed or failed with no input since: this idle period has had its show.
        Sequence { "AShowEndedWithoutInputIsNotStartedAgain",
                   { { E::Idled, 1, true }, { E::ShowEnds, 1, false }, { E::Wait, 1, false, 600000 },
                     { E::Resumed, 1, false }, { E::Idled, 2, true } },
                   0, std::nullopt },
        Sequence { "AnIdlePeriodUnderTheShowIsTheShowsOwn",
                   { { E::Idled, 1, true }, { E::Resumed, 1, true }, { E::Idled, 1, true }, { E::ShowEnds, 1, false },
                     { E::Wait, 1, false, 600000 }, { E::Resumed, 1, false }, { E::Idled, 2, true } },
                   0, std::nullopt },
        // Asked at idle, then every 2 s while the session stays idle.
        Sequence { "KeptAwakeHoldsTheShowUntilReleased",
                   { { E::KeptAwake, 0, false }, { E::Idled, 0, false }, { E::Wait, 0, false, 2000 },
                     { E::Released, 0, false }, { E::Wait, 0, false, 1999 }, { E::Wait, 1, true, 1 },
                     { E::Wait, 1, true, 10000 } },
                   0, std::nullopt },
        Sequence { "InputWhileKeptAwakeEndsTheIdlePeriod",
                   { { E::KeptAwake, 0, false }, { E::Idled, 0, false }, { E::Wait, 0, false, 2000 },
                     { E::Resumed, 0, false }, { E::Released, 0, false }, { E::Wait, 0, false, 60000 },
                     { E::Idled, 1, true } },
                   0, std::nullopt },
        Sequence { "KeptAwakeAfterTheShowStartedLeavesItRunning",
                   { { E::Idled, 1, true }, { E::KeptAwake, 1, true }, { E::Wait, 1, true, 10000 } }, 0,
                   std::nullopt },
        Sequence { "ACloseRequestStopsTheShowAndEnds",
                   { { E::Idled, 1, true }, { E::Close, 1, false }, { E::Resumed, 1, false }, { E::Idled, 1, false },
                     { E::SessionEnds, 1, false } },
                   1, QString() },
        Sequence { "TheSessionsEndStopsTheShowAndEnds",
                   { { E::Idled, 1, true }, { E::SessionEnds, 1, false }, { E::Close, 1, false },
                     { E::Idled, 1, false } },
                   1, QString(DisplayGone) },
        Sequence { "ACloseRequestWithoutAShowEnds", { { E::Close, 0, false } }, 0, QString() },
        Sequence { "ACloseRequestWhileKeptAwakeStartsNoShowLater",
                   { { E::KeptAwake, 0, false }, { E::Idled, 0, false }, { E::Close, 0, false },
                     { E::Released, 0, false }, { E::Wait, 0, false, 10000 } },
                   0, QString() },
        // Another saver at idle: none starts while it runs, and it is said once.
        Sequence { "AnotherSaverHoldsTheShowUntilItGoes",
                   { { E::SaverComes, 0, false }, { E::Idled, 0, false }, { E::Wait, 0, false, 10000 },
                     { E::SaverGoes, 0, false }, { E::Wait, 1, true, 2000 } },
                   0, std::nullopt, 1 },
        // One that comes while the show runs ends it within 2 s; the idle period is over.
        Sequence { "AnotherSaverThatComesEndsTheShow",
                   { { E::Idled, 1, true }, { E::SaverComes, 1, true }, { E::Wait, 1, false, 2000 },
                     { E::SaverGoes, 1, false }, { E::Wait, 1, false, 10000 }, { E::Resumed, 1, false },
                     { E::Idled, 2, true }, { E::SaverComes, 2, true }, { E::Wait, 2, false, 2000 } },
                   2, std::nullopt, 2 },
        Sequence { "NoShowWhileLocked",
                   { { E::Locked, 0, false }, { E::Idled, 0, false }, { E::Wait, 0, false, 10000 },
                     { E::Resumed, 0, false }, { E::Idled, 0, false }, { E::Unlocked, 0, false },
                     { E::Wait, 1, true, 2000 } },
                   0, std::nullopt },
        // The lock's or the sleep's signal ends the show at once, a lock state within 2 s;
        // after the unlock, input and an idle period start the next.
        Sequence { "ALockOrTheSleepEndsTheShow",
                   { { E::Idled, 1, true }, { E::LockSignal, 1, false }, { E::Wait, 1, false, 10000 },
                     { E::Resumed, 1, false }, { E::Idled, 2, true }, { E::Locked, 2, true },
                     { E::Wait, 2, false, 2000 }, { E::Unlocked, 2, false }, { E::Wait, 2, false, 10000 },
                     { E::Resumed, 2, false }, { E::Idled, 3, true } },
                   2, std::nullopt },
        Sequence { "ALockSignalWithoutAShowStartsNone",
                   { { E::LockSignal, 0, false }, { E::Idled, 1, true } }, 0, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

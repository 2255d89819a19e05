// The choice of the idle source: the first that watches, in order; each refusal named in
// one line when none does; a Wayland session's sources for a Wayland session, whatever
// QT_QPA_PLATFORM says and whether Xwayland's DISPLAY is set beside it.
#include "idle/IdleSourceChoice.h"
#include "idle/WaylandIdleSource.h"
#include "runtime/time/VirtualScheduler.h"
#include "support/UnixSocket.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The clock the sources that wait are given; none of these cases lets it run.
Scheduler& stillClock()
{
    static VirtualScheduler clock(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    return clock;
}

// A source that refuses with the line given, or watches when it is empty; what it was
// asked goes to the log.
class ScriptedSource : public IdleSource {
public:
    // The log is held by reference and must outlive the source.
    ScriptedSource(QString name, QString refusal, QStringList& log)
        : m_name(std::move(name)), m_refusal(std::move(refusal)), m_log(log)
    {
    }
    bool watch(int64_t delay_ms, QString* error) override
    {
        // Logged before the answer is known, so refused attempts appear in the log as well.
        m_log << QStringLiteral("%1 watches for %2 ms").arg(m_name).arg(delay_ms);
        *error = m_refusal;
        // The refusal text alone decides the result; on success the caller's error is overwritten
        // with an empty text.
        return m_refusal.isEmpty();
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
    QString m_refusal;
    QStringList& m_log;
};

// Nothing is built until the factory is called, and each call builds a new source. The lambda
// copies the two pointers but not their characters, which suits string literals, and refers to the
// caller's log, which must therefore outlive the factory.
IdleSourceChoice::Factory scripted(const char* name, const char* refusal, QStringList& log)
{
    return [=, &log] { return std::make_unique<ScriptedSource>(name, refusal, log); };
}

TEST(IdleSourceChoice, TakesTheFirstSourceThatWatchesAndTriesNoFurther)
{
    QStringList log;
    QString error;
    const auto source = IdleSourceChoice::first(
        { scripted("first", "the compositor does not offer it", log), scripted("second", "", log),
          scripted("third", "", log) },
        3000, &error);
    // A fatal check, since the next line dereferences the source.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->name(), "second");
    // The third source would also watch, so its absence from the log shows that the search stopped
    // at the second.
    EXPECT_EQ(log, QStringList({ "first watches for 3000 ms", "second watches for 3000 ms" }));
}

TEST(IdleSourceChoice, NamesEverySourceTriedAndWhyWhenNoneWatches)
{
    QStringList log;
    QString error;
    EXPECT_EQ(IdleSourceChoice::first({ scripted("first", "the compositor does not offer it", log),
                                        scripted("second", "no session bus", log) },
                                      3000, &error),
              nullptr);
    // Each refusal is paired with its source's name and joined in the order tried.
    EXPECT_EQ(error, "no idle source in this session (first: the compositor does not offer it; second: no session bus)");
    // The error still holds the previous line here, so an empty list must replace it and not
    // merely leave it alone.
    EXPECT_EQ(IdleSourceChoice::first({}, 3000, &error), nullptr);
    EXPECT_EQ(error, "no idle source in this session (none to try)");
}

TEST(IdleSourceChoice, AWaylandSessionTriesTheCompositorsIdleProtocolsFirstNewestFirst)
{
    QStringList names;
    for (const IdleSourceChoice::Factory& make : IdleSourceChoice::waylandSources(stillClock()))
        names << make()->name();
    EXPECT_EQ(names.mid(0, 2), QStringList({ "ext_idle_notifier_v1", "org_kde_kwin_idle" }));
}

// An empty string for a variable means that it is unset during the test.
struct Session {
    const char* name;
    const char* waylandDisplay;
    const char* x11Display;
    const char* qpaPlatform;
    // What the line says, and what it must not name: a source of the other kind of session.
    const char* says;
    // Empty when the row has nothing to exclude.
    const char* notTried;
};

void PrintTo(const Session& row, std::ostream* out)
{
    *out << row.name;
}

// Runs each row with its own display variables. The environment belongs to the whole process, so
// the previous values are put back for the tests that follow.
class IdleSourceOfTheSession : public ::testing::TestWithParam<Session> {
protected:
    void SetUp() override
    {
        // Everything is saved before the first change. The optional keeps an unset variable apart
        // from one that has a value.
        for (const char* name : Variables)
            m_saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        set("WAYLAND_DISPLAY", GetParam().waylandDisplay);
        set("DISPLAY", GetParam().x11Display);
        set("QT_QPA_PLATFORM", GetParam().qpaPlatform);
    }
    void TearDown() override
    {
        // m_saved was filled in the order of Variables, so one index serves both.
        for (size_t i = 0; i < m_saved.size(); ++i)
            set(Variables[i], m_saved[i] ? m_saved[i]->constData() : "");
    }

private:
    // Removes the variable for an empty value, so that a row without a display looks like a
    // session that never set one.
    static void set(const char* name, const char* value)
    {
        if (*value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    static constexpr const char* Variables[] = { "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM" };
    std::vector<std::optional<QByteArray>> m_saved;
};

TEST_P(IdleSourceOfTheSession, SaysInOneLineWhyNoneWatches)
{
    QString error;
    EXPECT_EQ(IdleSourceChoice::forSession(stillClock(), 3000, &error), nullptr);
    EXPECT_TRUE(error.contains(GetParam().says)) << error.toStdString();
    if (*GetParam().notTried) {
        EXPECT_FALSE(error.contains(GetParam().notTried)) << error.toStdString();
    }
    EXPECT_FALSE(error.contains('\n'));
}

// No display answers at these names.
INSTANTIATE_TEST_SUITE_P(
    Sessions, IdleSourceOfTheSession,
    ::testing::Values(
        Session { "NoDisplay", "", "", "",
                  "no idle source: neither a Wayland nor an X display is set (WAYLAND_DISPLAY, DISPLAY)", "" },
        Session { "X11", "", ":4242", "",
                  "no idle source in this session (MIT-SCREEN-SAVER: cannot open the X display \":4242\")", "" },
        Session { "X11WhatEverQtIsAskedFor", "", ":4242", "wayland", "MIT-SCREEN-SAVER: cannot open", "" },
        Session { "WaylandBesideXwayland", "chronivex-test-none", ":4242", "", "no idle source in this session",
                  "MIT-SCREEN-SAVER" },
        Session { "WaylandWithQtAskedForXcb", "chronivex-test-none", ":4242", "xcb", "no idle source in this session",
                  "MIT-SCREEN-SAVER" }),
    [](const auto& info) { return std::string(info.param.name); });

// A compositor that takes the connection and never answers (it hangs, or nobody serves
// the socket): each Wayland protocol gives up after its limit and says so.
TEST(IdleSourceChoice, ASilentCompositorIsGivenUpWithinItsLimit)
{
    QTemporaryDir dir;
    const QByteArray socket = dir.filePath("wayland-silent").toUtf8();
    const UnixSocket silent(socket);
    ASSERT_TRUE(silent.listening());
    const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", socket);
    QString error;
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(IdleSourceChoice::first(IdleSourceChoice::waylandSources(stillClock()), 3000, &error), nullptr);
    const qint64 waited_ms = took.elapsed();
    if (saved.isNull())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", saved);
    const QString says = QStringLiteral("the compositor of the Wayland display \"%1\" does not answer (waited 2 s)")
                             .arg(QString::fromUtf8(socket));
    EXPECT_TRUE(error.contains("ext_idle_notifier_v1: " + says)) << error.toStdString();
    EXPECT_TRUE(error.contains("org_kde_kwin_idle: " + says)) << error.toStdString();
    EXPECT_LT(waited_ms, 2 * 1000 * WaylandIdleSource::AnswerTimeout.count() + 2000);
}

} // namespace

#include "idle/IdleSourceChoice.h"

#include "idle/MutterIdleSource.h"
#include "idle/WaylandIdleSource.h"
#include "idle/X11IdleSource.h"
#include "platform/DisplayChoice.h"

#include <QStringList>

namespace IdleSourceChoice {

std::vector<Factory> waylandSources(Scheduler& scheduler)
{
    // Each Wayland session's source plugs in here, in this order: the compositor's
    // ext_idle_notifier_v1, then its org_kde_kwin_idle (sway 1.7, KWin), then GNOME's
    // org.gnome.Mutter.IdleMonitor on the session bus (mutter offers no idle protocol).
    return {
        [] { return std::make_unique<WaylandIdleSource>(WaylandIdleSource::Protocol::ExtIdleNotifier); },
        [] { return std::make_unique<WaylandIdleSource>(WaylandIdleSource::Protocol::KdeKwinIdle); },
        [&scheduler] { return std::make_unique<MutterIdleSource>(scheduler); },
    };
}

std::vector<Factory> x11Sources(Scheduler& scheduler)
{
    return { [&scheduler] { return std::make_unique<X11IdleSource>(scheduler); } };
}

std::unique_ptr<IdleSource> first(const std::vector<Factory>& sources, int64_t delay_ms, QString* error)
{
    QStringList refusals;
    for (const Factory& make : sources) {
        std::unique_ptr<IdleSource> source = make();
        QString refusal;
        if (source->watch(delay_ms, &refusal))
            return source;
        refusals << QStringLiteral("%1: %2").arg(source->name(), refusal);
    }
    *error = QStringLiteral("no idle source in this session (%1)")
                 .arg(refusals.isEmpty() ? QStringLiteral("none to try") : refusals.join("; "));
    return nullptr;
}

namespace {

// The session as a show takes it when QT_QPA_PLATFORM asks for nothing: the starter runs
// no display platform, and an X server beside a Wayland session (Xwayland) sees only the
// input that goes to X clients.
DisplayChoice::Display sessionDisplay()
{
    DisplayChoice::Environment session = DisplayChoice::Environment::current(false);
    session.qpaPlatform.clear();
    return DisplayChoice::choices(session).first().display;
}

} // namespace

bool sessionIsWayland()
{
    return sessionDisplay() == DisplayChoice::Display::Wayland;
}

std::unique_ptr<IdleSource> forSession(Scheduler& scheduler, int64_t delay_ms, QString* error)
{
    switch (sessionDisplay()) {
    case DisplayChoice::Display::Wayland:
        return first(waylandSources(scheduler), delay_ms, error);
    case DisplayChoice::Display::X11:
        return first(x11Sources(scheduler), delay_ms, error);
    default:
        *error = QStringLiteral("no idle source: neither a Wayland nor an X display is set (WAYLAND_DISPLAY, DISPLAY)");
        return nullptr;
    }
}

} // namespace IdleSourceChoice

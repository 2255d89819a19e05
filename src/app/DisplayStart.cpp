#include "app/DisplayStart.h"

#include "app/ProgramLine.h"
#include "app/RunMode.h"
#include "daemon/DaemonWindow.h"
#include "platform/WaylandDisplay.h"

#include <QStringList>
#include <chrono>

namespace {

// How long a compositor has to answer: Qt would wait for it for good.
constexpr std::chrono::seconds WaylandAnswerTimeout { 5 };

} // namespace

QString DisplayStart::check(DisplayChoice::Display display, const DisplayChoice::Environment& environment)
{
    using DisplayChoice::Display;
    switch (display) {
    case Display::X11: {
        bool silent = false;
        m_x11Check = X11Display::open(&silent);
        if (silent)
            return QString("the X display \"%1\" does not answer (waited %2 s); this mode needs one")
                .arg(environment.x11Display)
                .arg(X11Display::AnswerTimeout.count());
        if (!m_x11Check)
            return QString("cannot open the X display \"%1\"; this mode needs one").arg(environment.x11Display);
        return X11Display::screenRefusal(m_x11Check.get());
    }
    case Display::Wayland:
        switch (WaylandDisplay::reach(WaylandAnswerTimeout)) {
        case WaylandDisplay::Reach::Answers:
            return {};
        case WaylandDisplay::Reach::NoConnection:
            return QString("cannot reach the Wayland display \"%1\"; this mode needs one")
                .arg(environment.waylandDisplay);
        case WaylandDisplay::Reach::NoAnswer:
            return QString("the compositor of the Wayland display \"%1\" does not answer (waited %2 s); "
                           "this mode needs one")
                .arg(environment.waylandDisplay)
                .arg(WaylandAnswerTimeout.count());
        }
        break;
    case Display::Requested:
        return {};
    case Display::NoX11ForDaemon:
        return QString("a daemon's window (-root, -window-id, XSCREENSAVER_WINDOW), the preview (/P) and "
                       "the password change (/A) need an X11 display; only the Wayland display \"%1\" is set")
            .arg(environment.waylandDisplay);
    case Display::None:
        break;
    }
    return "neither a Wayland nor an X display is set (WAYLAND_DISPLAY, DISPLAY); this mode needs one";
}

bool DisplayStart::open(const RunMode& mode, const DaemonWindow& daemonWindow)
{
    // A mode without a window starts no display platform: it runs where no display is.
    if (!mode.needsDisplay()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    // The show in a daemon's window and the preview in the settings dialog's pane draw in
    // another program's X window; the password change names its owner by one.
    const bool x11Window = daemonWindow.present() || mode.namesHostWindow();
    const auto environment = DisplayChoice::Environment::current(x11Window);
    QStringList refusals;
    for (const DisplayChoice::Choice& choice : DisplayChoice::choices(environment)) {
        const QString refusal = check(choice.display, environment);
        if (refusal.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", choice.qpaPlatform);
            return true;
        }
        m_x11Check.reset();
        refusals << refusal;
    }
    ProgramLine::say(refusals.join("; "));
    return false;
}

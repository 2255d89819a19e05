#pragma once

#include "daemon/HackSwitches.h"
#include "runtime/program/DaemonDisplay.h"

#include <QByteArray>
#include <optional>
#include <vector>

class Process;
class WindowHosts;

// The show in a screen-saver daemon's window, before and after Qt starts. Before: the
// window is named by -window-id, else by the daemon's XSCREENSAVER_WINDOW, else (-root) it
// is the root window; once the display answers, the stage's scale is chosen from the
// window's size, since Qt fixes its device pixel ratio when it starts. After: the platform
// learns the scale Qt cannot give, and a window that changes its size so that it needs
// another scale starts the program anew in the same process, which the daemon keeps
// tracking; the show then starts from its beginning.
class DaemonWindow {
public:
    // Names the window, before the display is chosen. show: the mode may draw in a
    // daemon's window; argv: the program's whole argument vector, for a start anew.
    DaemonWindow(const std::optional<HackSwitches>& hack, bool show, std::vector<char*> argv);

    // The show draws into a daemon's window, an X window.
    bool present() const { return m_present; }
    // Looks at the window on the display, once it answers and before Qt starts: the root
    // window for -root when none is named, whether the show can draw there, and the
    // stage's scale from the window's size.
    void take(const DaemonDisplay& display);
    // How the window was named, and its id as written there, for the messages.
    const QByteArray& name() const { return m_name; }
    const QByteArray& text() const { return m_text; }
    // Why the show cannot draw in the named window, which Qt would not tell; empty when it can.
    const QString& refusal() const { return m_refusal; }

    // Names the window to the hosts, with the scale Qt cannot give. From then on the
    // window's end asks the program to close, at any moment of the start.
    void applyTo(WindowHosts& hosts) const;
    // True when the window is named but was not there when the program first looked; one
    // gone since was destroyed by its daemon, which ends the program as a close does.
    bool missing() const { return m_missing; }
    // Watches the window the show fills (after the show is in it); the process starts anew
    // for another scale.
    void follow(WindowHosts& hosts, Process& process);

private:
    QString namedWindow() const;
    void restoreDesktopScale() const;

    QByteArray m_name { "XSCREENSAVER_WINDOW" };
    QByteArray m_text;
    bool m_present { false };
    bool m_fill { false };
    bool m_missing { false };
    QString m_refusal;
    std::optional<double> m_factor;
    std::vector<char*> m_argv;
    QByteArray m_desktopScaleFactor;
    QByteArray m_desktopHighDpi;
};

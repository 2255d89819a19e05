/*
 * Settles which X window the show draws in and at what scale. The constructor picks the window's
 * name from switches or environment, take measures the window and sets Qt's scale variables before
 * Qt starts, applyTo hands over the window and a shrinking factor, and follow compares later sizes
 * with the factor take stored. Without a daemon's window these three do nothing.
 */
#include "daemon/DaemonWindow.h"

#include "daemon/StageScale.h"
#include "daemon/WindowId.h"
#include "runtime/program/Process.h"
#include "runtime/program/WindowHosts.h"

#include <cmath>

DaemonWindow::DaemonWindow(const std::optional<HackSwitches>& hack, bool show, std::vector<char*> argv)
    : m_fill(hack && hack->fill)
    , m_argv(std::move(argv))
    , m_desktopScaleFactor(qgetenv("QT_SCALE_FACTOR"))
    , m_desktopHighDpi(qgetenv("QT_ENABLE_HIGHDPI_SCALING"))
{
    if (hack && !hack->windowId.isEmpty()) {
        m_text = hack->windowId.toLocal8Bit();
        m_name = "-window-id";
    } else {
        m_text = qgetenv("XSCREENSAVER_WINDOW");
    }
    // With -root and no id the text is still empty here; take fills in the root window.
    m_present = show && (!m_text.isEmpty() || (hack && hack->root));
}

void DaemonWindow::take(const DaemonDisplay& display)
{
    if (!m_present)
        return;
    if (m_text.isEmpty())
        m_text = QByteArray::number(display.rootWindow());
    const int64_t window = WindowId::parse(namedWindow());
    m_refusal = display.windowRefusal(window);
    const QSize size_px = display.windowSize_px(window);
    // Blanks name no window either: the show goes nowhere but into the window it was given.
    m_missing = size_px.isEmpty();
    m_factor = StageScale::factor(size_px, m_fill);
    // Qt draws a ratio below 1 wrongly: the platform shrinks the stage itself. Above, Qt's
    // ratio is this factor alone, the window's size being in device pixels already.
    if (m_factor && *m_factor >= 1) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*m_factor, 'g', 12));
    }
}

QString DaemonWindow::namedWindow() const
{
    return QString::fromLocal8Bit(m_text).trimmed();
}

void DaemonWindow::applyTo(WindowHosts& hosts) const
{
    if (!m_present)
        return;
    hosts.setSaverWindow(WindowId::parse(namedWindow()));
    if (m_factor && *m_factor < 1)
        hosts.setStageShrink(*m_factor);
}

void DaemonWindow::follow(WindowHosts& hosts, Process& process)
{
    if (!m_present)
        return;
    hosts.followSaverWindow([this, &process](QSize device_px) {
        const auto wanted = StageScale::factor(device_px, m_fill);
        // A change under 1% of the current factor counts as none: from 0.5, 0.504 keeps the
        // process and 0.51 starts it anew.
        const bool same = wanted.has_value() == m_factor.has_value()
            && (!wanted || std::abs(*wanted - *m_factor) < 0.01 * *m_factor);
        if (same)
            return;
        // The constructor reads these variables again after the new start, and would otherwise
        // take this run's factor for the desktop's own.
        restoreDesktopScale();
        process.startAnew(m_argv.data());
    });
}

void DaemonWindow::restoreDesktopScale() const
{
    for (const auto& [name, value] : { std::pair { "QT_SCALE_FACTOR", m_desktopScaleFactor },
                                       std::pair { "QT_ENABLE_HIGHDPI_SCALING", m_desktopHighDpi } }) {
        // Null means the variable was not set at all, so it is removed, not set empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

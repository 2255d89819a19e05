#include "daemon/DaemonWindow.h"

#include "daemon/StageScale.h"
#include "platform/CloseSignals.h"
#include "platform/LinuxPlatform.h"

#include <QWindow>
#include <cmath>

DaemonWindow::DaemonWindow(const std::optional<HackSwitches>& hack, bool show, std::vector<char*> argv)
    : m_fill(hack && hack->fill)
    , m_argv(std::move(argv))
    , m_desktopScaleFactor(qgetenv("QT_SCALE_FACTOR"))
    , m_desktopHighDpi(qgetenv("QT_ENABLE_HIGHDPI_SCALING"))
{
    if (hack && !hack->windowId.isEmpty()) {
        qputenv("XSCREENSAVER_WINDOW", hack->windowId.toLocal8Bit());
        m_name = "-window-id";
    } else if (hack && hack->root && qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW")) {
        qputenv("XSCREENSAVER_WINDOW", QByteArray::number(LinuxPlatform::rootWindowBeforeStart()));
    }
    m_present = show && !qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW");
    if (!m_present)
        return;
    m_factor = StageScale::factor(
        LinuxPlatform::windowSizeBeforeStart(LinuxPlatform::windowId(qEnvironmentVariable("XSCREENSAVER_WINDOW"))),
        m_fill);
    // Qt draws a ratio below 1 wrongly: the platform shrinks the stage itself. Above, Qt's
    // ratio is this factor alone, the window's size being in device pixels already.
    if (m_factor && *m_factor >= 1) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*m_factor, 'g', 12));
    }
}

void DaemonWindow::applyTo(LinuxPlatform& platform) const
{
    if (m_factor && *m_factor < 1)
        platform.setStageShrink(*m_factor);
}

void DaemonWindow::follow(LinuxPlatform& platform)
{
    QWindow* window = platform.saverWindowHandle();
    if (!m_present || !window)
        return;
    const auto check = [this, window] {
        const QSize device_px = window->size() * window->devicePixelRatio();
        const auto wanted = StageScale::factor(device_px, m_fill);
        const bool same = wanted.has_value() == m_factor.has_value()
            && (!wanted || std::abs(*wanted - *m_factor) < 0.01 * *m_factor);
        if (same)
            return;
        restoreDesktopScale();
        CloseSignals::startAnew("/proc/self/exe", m_argv.data());
    };
    QObject::connect(window, &QWindow::widthChanged, window, check);
    QObject::connect(window, &QWindow::heightChanged, window, check);
}

void DaemonWindow::restoreDesktopScale() const
{
    for (const auto& [name, value] : { std::pair { "QT_SCALE_FACTOR", m_desktopScaleFactor },
                                       std::pair { "QT_ENABLE_HIGHDPI_SCALING", m_desktopHighDpi } }) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

/*
 * Host windows pass close requests to the process; the desktop refers to the daemon's window.
 */
#include "platform/LinuxPlatform.h"

LinuxPlatform::LinuxPlatform(QStringList arguments, QString executableDir)
    : m_process(std::move(arguments), std::move(executableDir))
    , m_windowHosts([this] { m_process.askToClose(); })
    , m_desktop(m_windowHosts.daemonWindow())
{
}

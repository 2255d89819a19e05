/*
 * Swaps two environment variables when the runtime folder's bytes do not survive a UTF-8 round
 * trip, until restore() puts them back.
 */
#include "platform/QtRuntimeDir.h"

#include "platform/WaylandDisplay.h"

#include <QString>

QtRuntimeDir::QtRuntimeDir()
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // Invalid bytes decode to replacement characters and come back changed; an unset variable
    // compares equal.
    if (QString::fromUtf8(runtimeDir).toUtf8() == runtimeDir)
        return;
    m_hidden = true;
    m_runtimeDir = runtimeDir;
    // Stays empty when unset, so that restore() unsets the variable again.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        m_waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_RUNTIME_DIR");
    // The Wayland library finds a socket named without its path in the runtime folder.
    qputenv("WAYLAND_DISPLAY", WaylandDisplay::socketPath(runtimeDir, m_waylandDisplay.value_or("")));
}

void QtRuntimeDir::restore()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir);
    if (m_waylandDisplay)
        qputenv("WAYLAND_DISPLAY", *m_waylandDisplay);
    else
        qunsetenv("WAYLAND_DISPLAY");
}

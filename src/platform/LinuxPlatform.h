#pragma once

#include "platform/LinuxDesktop.h"
#include "platform/LinuxProcess.h"
#include "platform/LinuxTimeZone.h"
#include "platform/LinuxWindowHosts.h"
#include "platform/Standins.h"
#include "runtime/program/Platform.h"

// The platform on a Linux desktop with an X server or in a Wayland session: what it lacks
// comes from Standins. A screen-saver daemon names the window the show draws in; the
// show's screen is then that window.
class LinuxPlatform : public Platform {
public:
    // arguments: the program's arguments after its own name.
    LinuxPlatform(QStringList arguments, QString executableDir);

    LinuxDesktop& desktop() override { return m_desktop; }
    LinuxWindowHosts& windowHosts() override { return m_windowHosts; }
    Standins& systemServices() override { return m_standins; }
    LinuxProcess& process() override { return m_process; }
    LinuxTimeZone& timeZone() override { return m_timeZone; }

private:
    // First: the host windows pass their close requests to it.
    LinuxProcess m_process;
    LinuxWindowHosts m_windowHosts;
    LinuxDesktop m_desktop;
    Standins m_standins;
    LinuxTimeZone m_timeZone;
};

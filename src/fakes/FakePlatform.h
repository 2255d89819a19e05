#pragma once

#include "fakes/FakeDesktop.h"
#include "fakes/FakeProcess.h"
#include "fakes/FakeSystemServices.h"
#include "fakes/FakeTimeZone.h"
#include "fakes/FakeWindowHosts.h"
#include "runtime/program/Platform.h"

// A scriptable platform for tests and the headless renderer: each part's answers are
// fields a test sets, its requests are recorded there. Its daemon's window is one of the
// host windows, which a test resizes or destroys.
class FakePlatform : public Platform {
public:
    FakeDesktop& desktop() override { return m_desktop; }
    FakeWindowHosts& windowHosts() override { return m_windowHosts; }
    FakeSystemServices& systemServices() override { return m_systemServices; }
    FakeProcess& process() override { return m_process; }
    // For a test's question whether the run ended.
    const FakeProcess& process() const { return m_process; }
    FakeTimeZone& timeZone() override { return m_timeZone; }

    // What the daemon does to its window: a new size in device pixels, or its end, which
    // asks the program to close as the window's end does on the desktop.
    void resizeWindow(int64_t window, QSize size_px);
    void destroyWindow(int64_t window);

private:
    FakeDesktop m_desktop;
    FakeWindowHosts m_windowHosts;
    FakeSystemServices m_systemServices;
    FakeProcess m_process;
    FakeTimeZone m_timeZone;
};

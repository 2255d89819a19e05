#pragma once

#include "platform/PreviewHost.h"
#include "platform/SaverWindow.h"
#include "runtime/program/WindowHosts.h"

// Host windows on X11: the preview's host and a screen-saver daemon's window, either of
// which asks the program to close when its owner closes or destroys it.
class LinuxWindowHosts : public WindowHosts {
public:
    explicit LinuxWindowHosts(const std::function<void()>& closeRequest);

    QRect clientRect(int64_t window) const override;
    bool isWindow(int64_t window) const override;
    void embed(QWidget& widget, int64_t hostWindow) override;
    int64_t saverWindow() const override { return m_saverWindow.id(); }
    void setSaverWindow(int64_t window) override { m_saverWindow.setId(window); }
    void setStageShrink(double factor) override { m_saverWindow.setShrink(factor); }
    void followSaverWindow(std::function<void(QSize device_px)> resized) override;

    // The daemon's window, which is the show's screen while it is named.
    const SaverWindow& daemonWindow() const { return m_saverWindow; }

private:
    PreviewHost m_previewHost;
    SaverWindow m_saverWindow;
};

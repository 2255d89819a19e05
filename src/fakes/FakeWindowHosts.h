#pragma once

#include "runtime/program/DaemonDisplay.h"
#include "runtime/program/WindowHosts.h"

#include <map>
#include <vector>

// Scriptable host windows, answering before Qt starts as well: the windows are a field a
// test sets, every embed and the daemon's window named with its shrink are recorded. The
// daemon's window is one of hostWindows.
class FakeWindowHosts : public WindowHosts, public DaemonDisplay {
public:
    // Answers.
    std::map<int64_t, QRect> hostWindows;
    int64_t root { 0 };
    // Set by a test, or named by setSaverWindow.
    int64_t daemonWindow { 0 };

    // Requests seen.
    std::vector<std::pair<QWidget*, int64_t>> embeds;
    double stageShrink { 1 };
    std::function<void(QSize)> saverWindowResized;

    QRect clientRect(int64_t window) const override;
    bool isWindow(int64_t window) const override { return hostWindows.count(window) > 0; }
    void embed(QWidget& widget, int64_t hostWindow) override { embeds.emplace_back(&widget, hostWindow); }
    int64_t saverWindow() const override { return daemonWindow; }
    void setSaverWindow(int64_t window) override { daemonWindow = window; }
    void setStageShrink(double factor) override { stageShrink = factor; }
    void followSaverWindow(std::function<void(QSize)> resized) override { saverWindowResized = std::move(resized); }

    QSize windowSize_px(int64_t window) const override { return clientRect(window).size(); }
    int64_t rootWindow() const override { return root; }
    QString windowRefusal(int64_t) const override { return {}; }
};

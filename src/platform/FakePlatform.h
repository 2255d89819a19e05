#pragma once

#include "runtime/program/DaemonHost.h"

#include <QPoint>
#include <QStringList>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

// A scriptable platform for tests and the headless renderer: every answer is a field a
// test sets, every request is recorded. Its end of the program unwinds (ProgramEnd)
// instead of leaving the process. Its daemon's window is one of hostWindows, which a test
// resizes or destroys.
class FakePlatform : public DaemonHost, public DaemonDisplay {
public:
    struct RegistryValue {
        uint32_t type;
        QByteArray data;
    };

    // Answers.
    QString arguments;
    QString systemDir { "/fake/system/" };
    std::set<QString> windowTitles;
    uint32_t id { 2 };
    // Values by "root\\sub-key" and value name.
    std::map<QString, std::map<QString, RegistryValue>> registry;
    QSize screen_px { 800, 600 };
    QPoint origin_px;
    float twips { 15 };
    int32_t bias_min { -60 };
    std::deque<bool> passwordAnswers;
    std::map<int64_t, QRect> hostWindows;
    int64_t daemonWindow { 0 };
    int64_t root { 0 };

    // Requests seen.
    int32_t cursorCount { 0 };
    std::vector<QPoint> cursorMoves;
    int topmostCalls { 0 };
    std::vector<bool> screenSaverRunningCalls;
    int passwordChecks { 0 };
    std::vector<std::pair<QString, int32_t>> passwordChanges;
    int registryOpens { 0 };
    mutable int timeZoneQueries { 0 };
    std::set<int64_t> openKeys;
    std::vector<std::pair<QWidget*, int64_t>> embeds;
    std::function<void()> closeRequestHandler;
    std::optional<int> terminatedWith;
    QStringList runtimeErrors;
    double stageShrink { 1 };
    std::function<void(QSize)> saverWindowResized;
    std::vector<QStringList> startsAnew;

    QString commandLine() const override { return arguments; }
    QString systemDirectory() const override { return systemDir; }
    bool topLevelWindowExists(const QString& title) const override { return windowTitles.count(title) > 0; }
    int32_t changePassword(const QString& provider, int32_t ownerWindow) override;
    uint32_t platformId() const override { return id; }
    int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) override;
    int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                               QByteArray* data) override;
    void closeRegistryKey(int64_t key) override;
    QSize screenSize_px() const override { return screen_px; }
    QPoint screenOrigin_px() const override { return origin_px; }
    float twipsPerPixel() const override { return twips; }
    int32_t showCursor(bool show) override;
    void setCursorPos(int32_t x_px, int32_t y_px) override;
    void setTopmost(QWidget&) override { ++topmostCalls; }
    void setScreenSaverRunning(bool running) override { screenSaverRunningCalls.push_back(running); }
    bool verifyScreenSavePassword(QWidget& owner) override;
    int32_t timeZoneBias_min() const override
    {
        ++timeZoneQueries;
        return bias_min;
    }
    QRect clientRect(int64_t window) const override;
    bool isWindow(int64_t window) const override { return hostWindows.count(window) > 0; }
    void embed(QWidget& widget, int64_t hostWindow) override { embeds.emplace_back(&widget, hostWindow); }
    int64_t saverWindow() const override { return daemonWindow; }
    void onCloseRequest(std::function<void()> handler) override { closeRequestHandler = std::move(handler); }
    [[noreturn]] void terminate(int exitCode) override;
    void reportRuntimeError(const QString& text) override { runtimeErrors << text; }

    void setSaverWindow(int64_t window) override { daemonWindow = window; }
    void setStageShrink(double factor) override { stageShrink = factor; }
    void followSaverWindow(std::function<void(QSize)> resized) override { saverWindowResized = std::move(resized); }
    void startAnew(char* const argv[]) override;
    QSize windowSize_px(int64_t window) const override { return clientRect(window).size(); }
    int64_t rootWindow() const override { return root; }
    QString windowRefusal(int64_t) const override { return {}; }

    // What the daemon does to its window: a new size in device pixels, or its end, which
    // asks the program to close as the window's end does on the desktop.
    void resizeWindow(int64_t window, QSize size_px);
    void destroyWindow(int64_t window);

    static QString registryPath(int32_t root, const QString& subKey);

private:
    std::map<int64_t, QString> m_keys;
    int64_t m_nextKey { 1 };
};

#pragma once

#include "platform/CloseRequests.h"
#include "platform/PreviewHost.h"
#include "platform/SaverWindow.h"
#include "platform/SessionLock.h"
#include "platform/Standins.h"

#include <QStringList>
#include <memory>

// The platform on a Linux desktop with an X server or in a Wayland session: what it lacks
// comes from Standins, and close requests from outside come as SIGTERM or SIGINT, or as a
// close of our window placed in another program's (WM_DELETE_WINDOW). A screen-saver
// daemon names the window the show draws in; the show's screen is then that window. On
// Wayland a lock stands for the show's window, and the pointer stays where the user left
// it.
class LinuxPlatform : public Standins {
public:
    // arguments: the program's arguments after its own name.
    LinuxPlatform(QStringList arguments, QString executableDir);

    QString commandLine() const override;
    QString systemDirectory() const override;
    bool topLevelWindowExists(const QString& title) const override;
    QSize screenSize_px() const override;
    QPoint screenOrigin_px() const override;
    float twipsPerPixel() const override { return 15; }
    int32_t showCursor(bool show) override;
    void setCursorPos(int32_t x_px, int32_t y_px) override;
    void setTopmost(QWidget& window) override;
    int32_t timeZoneBias_min() const override;
    QRect clientRect(int64_t window) const override;
    bool isWindow(int64_t window) const override;
    void embed(QWidget& widget, int64_t hostWindow) override;
    int64_t saverWindow() const override { return m_saverWindow.id(); }
    void onCloseRequest(std::function<void()> handler) override;
    [[noreturn]] void terminate(int exitCode) override;
    void reportRuntimeError(const QString& text) override;

    void setSaverWindow(int64_t window) override { m_saverWindow.setId(window); }
    void setStageShrink(double factor) override { m_saverWindow.setShrink(factor); }
    void followSaverWindow(std::function<void(QSize device_px)> resized) override;
    void startAnew(char* const argv[]) override;

private:
    // The close request from outside, whichever way it came.
    void askToClose();

    QStringList m_arguments;
    QString m_executableDir;
    int32_t m_cursorCount { 0 };
    std::function<void()> m_closeRequest;
    std::unique_ptr<CloseRequests> m_closeRequests;
    PreviewHost m_previewHost;
    SaverWindow m_saverWindow;
    // Taken when the show asks whether another show runs; kept for the process's life.
    mutable SessionLock m_showLock;
};

#pragma once

#include "runtime/program/Platform.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QGraphicsView;
class QSocketNotifier;
struct xcb_configure_notify_event_t;
struct xcb_connection_t;
class QWindow;

// The platform on a Linux desktop with an X server. The session's locker owns the
// screen-saver password (platform family 2), there is no registry, and close requests
// from outside come as SIGTERM or SIGINT. A screen-saver daemon names the window the
// show draws in through XSCREENSAVER_WINDOW; the show's screen is then that window.
class LinuxPlatform : public Platform, private QAbstractNativeEventFilter {
public:
    // arguments: the program's arguments after its own name.
    LinuxPlatform(QStringList arguments, QString executableDir);
    ~LinuxPlatform() override;

    QString commandLine() const override;
    QString systemDirectory() const override;
    bool topLevelWindowExists(const QString& title) const override;
    int32_t changePassword(const QString& provider, int32_t ownerWindow) override;
    uint32_t platformId() const override { return 2; }
    int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) override;
    int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                               QByteArray* data) override;
    void closeRegistryKey(int64_t key) override;
    QSize screenSize_px() const override;
    QPoint screenOrigin_px() const override;
    float twipsPerPixel() const override { return 15; }
    int32_t showCursor(bool show) override;
    void setCursorPos(int32_t x_px, int32_t y_px) override;
    void setTopmost(QWidget& window) override;
    void setScreenSaverRunning(bool running) override;
    bool verifyScreenSavePassword(QWidget& owner) override;
    int32_t timeZoneBias_min() const override;
    QRect clientRect(int64_t window) const override;
    bool isWindow(int64_t window) const override;
    void embed(QWidget& widget, int64_t hostWindow) override;
    int64_t saverWindow() const override { return m_saverWindow; }
    void onCloseRequest(std::function<void()> handler) override;
    [[noreturn]] void terminate(int exitCode) override;
    void reportRuntimeError(const QString& text) override;

    // Settings of the process made first, before any file is opened and before Qt starts.
    static void prepareProcess();
    // A connection to the X display, empty when it cannot be opened (checked before Qt
    // starts, which would abort).
    using DisplayConnection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;
    static DisplayConnection openDisplay();
    // An X window id written in hexadecimal ("0x1a00007", "&H1A00007") or in decimal; 0
    // when the text names none.
    static int64_t windowId(const QString& text);
    // Asked before Qt starts, on a connection of their own: a window's size in device
    // pixels (empty when it is not there), and the root window of the default screen.
    static QSize windowSizeBeforeStart(int64_t window);
    static int64_t rootWindowBeforeStart();
    // A daemon's window smaller than the stage shows it shrunk by this factor (below 1),
    // which Qt's own device pixel ratio cannot do. Set before the show is embedded.
    void setStageShrink(double factor) { m_stageShrink = factor; }
    // The Qt window that fills the daemon's window, once the show is in it.
    QWindow* saverWindowHandle() const;
    // True when XSCREENSAVER_WINDOW is set but names no window the show can draw in.
    bool saverWindowMissing() const;

private:
    // Returns an embedded widget to its form.
    void takeBack(QWidget& widget);
    // Keeps the widget at the size of the daemon's window.
    void followSaverWindow(QWidget& widget);
    // The daemon's window changes its size, or a window the program draws in is destroyed.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The widget in the daemon's window follows its size.
    void followSaverSize(const xcb_configure_notify_event_t& configure);
    // True for the window the show draws in: the daemon's, or a top-level window of the
    // program's own.
    bool drawsIn(uint32_t window) const;

    QStringList m_arguments;
    QString m_executableDir;
    int32_t m_cursorCount { 0 };
    bool m_screenSaverRunning { false };
    std::function<void()> m_closeRequest;
    std::unique_ptr<QSocketNotifier> m_signalNotifier;
    // The foreign preview window while a widget sits in it; the widget's window is its child.
    std::unique_ptr<QWindow> m_previewHost;
    QString m_saverWindowText;
    int64_t m_saverWindow { 0 };
    // The daemon's window's size in logical pixels, asked once and then kept up to date
    // from its configure events: layers ask for the screen on every move.
    mutable std::optional<QSize> m_saverSize_px;
    QPointer<QWidget> m_saverWidget;
    double m_stageShrink { 1 };
    // What shows the shrunk stage: a view that scales the form.
    std::unique_ptr<QGraphicsView> m_shrinkView;
};

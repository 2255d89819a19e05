#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// Thrown by a platform whose end of the program must unwind instead of leaving the
// process (the fake of the tests); the event dispatcher stops everything on it.
struct ProgramEnd {
    int exitCode;
};

// Everything the program asks of the operating system. Handlers never call X11, Qt's
// screen or the system clock directly; tests put a scriptable fake in its place.
class Platform {
public:
    virtual ~Platform() = default;

    // Start-up.
    // The program's arguments joined with single blanks.
    virtual QString commandLine() const = 0;
    // The folder that holds Erde.avi, ending in "/".
    virtual QString systemDirectory() const = 0;
    virtual bool topLevelWindowExists(const QString& title) const = 0;
    // Asks the password provider to change the password; its status.
    virtual int32_t changePassword(const QString& provider, int32_t ownerWindow) = 0;

    // System queries.
    // 2 for a system whose session owns the screen-saver password (NT family).
    virtual uint32_t platformId() const = 0;
    // Registry access with the statuses of the original calls: 0 is success.
    static constexpr int32_t RegistryNotFound = 2;
    static constexpr int32_t RegistryMoreData = 234;
    virtual int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) = 0;
    // Fills *type and *data (at most bufferSize bytes); RegistryMoreData when longer.
    virtual int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                                       QByteArray* data) = 0;
    virtual void closeRegistryKey(int64_t key) = 0;

    // Screen, cursor and window placement.
    virtual QSize screenSize_px() const = 0;
    // The screen's top-left corner on the desktop: with several monitors the primary one
    // need not lie at 0, 0.
    virtual QPoint screenOrigin_px() const = 0;
    virtual float twipsPerPixel() const = 0;
    // Raises or lowers the cursor display count and returns it; below 0 the cursor is
    // blank over the program's windows.
    virtual int32_t showCursor(bool show) = 0;
    // Puts the pointer at a point of the screen, counted from its top-left corner.
    virtual void setCursorPos(int32_t x_px, int32_t y_px) = 0;
    virtual void setTopmost(QWidget& window) = 0;
    virtual void setScreenSaverRunning(bool running) = 0;
    // The system's password dialog, owned by the window; true when accepted.
    virtual bool verifyScreenSavePassword(QWidget& owner) = 0;

    // Time zone: the host's standard-time offset, UTC = local + bias.
    virtual int32_t timeZoneBias_min() const = 0;

    // Preview host windows, by their native id.
    virtual QRect clientRect(int64_t window) const = 0;
    virtual bool isWindow(int64_t window) const = 0;
    // Places the widget's native window into the host at 0, 0; 0 takes it back.
    virtual void embed(QWidget& widget, int64_t hostWindow) = 0;
    // The window a screen-saver daemon gives the show to draw in, 0 when the show opens
    // its own. A widget embedded there follows the window's size.
    virtual int64_t saverWindow() const { return 0; }

    // A request from outside to close (SIGTERM, SIGINT, or a close of an embedded widget's
    // window by the host's owner) calls this on the UI thread.
    virtual void onCloseRequest(std::function<void()> handler) = 0;

    // The end of the program at once, without close events. Never returns.
    [[noreturn]] virtual void terminate(int exitCode) = 0;
    // The runtime's report of a run-time error.
    virtual void reportRuntimeError(const QString& text) = 0;
};

#pragma once

#include "platform/SessionLock.h"
#include "runtime/program/Desktop.h"

class SaverWindow;

// The desktop on X11 or Wayland. A screen-saver daemon's window is the show's whole
// screen, and the pointer is the daemon's there, as it is the session's under the idle
// starter, which sets PointerStays in the show's environment. On Wayland a lock stands for
// the show's window, and the pointer stays where the user left it; on X11 a lock for the
// display comes before the window.
class LinuxDesktop : public Desktop {
public:
    // Set (to "1") in the environment of a show the idle starter runs.
    static constexpr const char* PointerStays = "CHRONIVEX_POINTER_STAYS";

    explicit LinuxDesktop(const SaverWindow& saverWindow);

    QSize screenSize_px() const override;
    QPoint screenOrigin_px() const override;
    float twipsPerPixel() const override { return 15; }
    int32_t showCursor(bool show) override;
    void setCursorPos(int32_t x_px, int32_t y_px) override;
    void setTopmost(QWidget& window) override;
    bool topLevelWindowExists(const QString& title) const override;

private:
    const SaverWindow& m_saverWindow;
    int32_t m_cursorCount { 0 };
    // Taken when the show asks whether another show runs; kept for the process's life.
    mutable SessionLock m_showLock;
};

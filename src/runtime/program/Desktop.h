#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;

// The desktop the program shows on: its screen, the pointer over it and its top-level
// windows.
class Desktop {
public:
    virtual ~Desktop() = default;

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
    virtual bool topLevelWindowExists(const QString& title) const = 0;
};

#pragma once

#include "runtime/program/DaemonHost.h"

#include <memory>

struct xcb_connection_t;

// The X display before Qt starts, which would abort where it cannot connect and fixes
// its device pixel ratio at its start. Each question opens a connection of its own.
class X11Display : public DaemonDisplay {
public:
    // A connection to the display, empty when it cannot be opened.
    using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;
    static Connection open();

    QSize windowSize_px(int64_t window) const override;
    int64_t rootWindow() const override;
};

#pragma once

#include "runtime/program/DaemonDisplay.h"

#include <QString>
#include <chrono>
#include <memory>

struct xcb_connection_t;

// The X display before Qt starts, which would abort where it cannot connect, fixes its
// device pixel ratio at its start and floods stderr with warnings on a screen it cannot
// draw on. Each question opens a connection of its own.
class X11Display : public DaemonDisplay {
public:
    // A connection to the display, empty when it cannot be opened.
    using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;
    // How long the server has to answer the connection: xcb would wait for good on a
    // server that takes it and says nothing (a frozen one).
    static constexpr std::chrono::seconds AnswerTimeout { 5 };
    // Empty too when the server has not answered within AnswerTimeout, which *silent says.
    static Connection open(bool* silent = nullptr);
    // Why the program cannot draw on the display's default screen; empty when it can.
    static QString screenRefusal(xcb_connection_t* connection);

    QSize windowSize_px(int64_t window) const override;
    int64_t rootWindow() const override;
    QString windowRefusal(int64_t window) const override;
};

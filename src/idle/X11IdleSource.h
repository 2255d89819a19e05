#pragma once

#include "idle/IdleClock.h"
#include "idle/IdleSource.h"
#include "idle/X11SaverSuspension.h"
#include "platform/X11Display.h"
#include "runtime/time/Timer.h"

#include <QSocketNotifier>
#include <memory>
#include <optional>

// The X server's idle time (MIT-SCREEN-SAVER), the one every X11 session has. It asks
// when the delay could have passed, not before; once idle it looks for input about once
// a second. While a client has suspended the screen saver it does not report idle, and
// asks again every 2 s. The display's connection closing ends the session.
class X11IdleSource : public IdleSource {
    Q_OBJECT
public:
    static constexpr int InputPoll_ms = 1000;
    static constexpr int SuspendedRecheck_ms = 2000;

    explicit X11IdleSource(Scheduler& scheduler, QObject* parent = nullptr);
    ~X11IdleSource() override;

    bool watch(int64_t delay_ms, QString* error) override;
    QString name() const override { return QStringLiteral("MIT-SCREEN-SAVER"); }

private:
    // Reads the idle time and says what it means: idle reached, input, or the time to
    // wait before asking again.
    void check();
    // The server's idle time; none when the display does not answer.
    std::optional<int64_t> idle_ms() const;
    // The next reading, after_ms from now.
    void readAgainIn(int64_t after_ms);
    void lose();

    X11Display::Connection m_connection { nullptr, nullptr };
    uint32_t m_root { 0 };
    std::optional<X11SaverSuspension> m_suspension;
    std::unique_ptr<QSocketNotifier> m_closing;
    int64_t m_delay_ms { 0 };
    bool m_idled { false };
    bool m_lost { false };
    // The last input's moment on the scheduler's clock, as the earliest reading since idle
    // gave it: a reading that puts it later saw input.
    int64_t m_lastInput_ms { 0 };
    IdleClock m_clock;
    Timer m_next;
};

#pragma once

#include "idle/IdleSource.h"

#include <chrono>

struct wl_display;
struct wl_proxy;
struct wl_seat;
class QSocketNotifier;

// A Wayland compositor's idle protocol on a connection of the source's own to the
// session's display (WAYLAND_DISPLAY in XDG_RUNTIME_DIR, as Qt finds it). Both protocols
// have the same shape: a global that makes, for a seat and a delay, an object that says
// idle and resumed. The compositor holds back idle while a client's idle inhibitor is
// active, as for a playing video.
class WaylandIdleSource : public IdleSource {
    Q_OBJECT
public:
    enum class Protocol {
        // ext_idle_notifier_v1: KWin 5.27, wlroots 0.17 and later.
        ExtIdleNotifier,
        // org_kde_kwin_idle: KWin, sway 1.7 and other wlroots 0.16 and earlier.
        KdeKwinIdle,
    };

    // How long the compositor has to answer the first round trip: one that hangs (or a
    // socket nobody serves) would hold the starter for good. Both protocols are tried in
    // turn, so the whole wait stays within a few seconds.
    static constexpr std::chrono::seconds AnswerTimeout { 2 };

    explicit WaylandIdleSource(Protocol protocol, QObject* parent = nullptr);
    ~WaylandIdleSource() override;

    bool watch(int64_t delay_ms, QString* error) override;
    QString name() const override;

private:
    // The compositor has written to the connection, or closed it.
    void readEvents();
    void endSession(const QString& why);
    void closeConnection();

    Protocol m_protocol;
    wl_display* m_display { nullptr };
    wl_seat* m_seat { nullptr };
    wl_proxy* m_manager { nullptr };
    wl_proxy* m_notification { nullptr };
    QSocketNotifier* m_notifier { nullptr };
};

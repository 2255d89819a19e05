#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsView;
class QWidget;
class QWindow;
struct xcb_configure_notify_event_t;

// The window a screen-saver daemon gives the show: its size, followed from its configure
// events, up to the largest screen the show serves; the view that shows the stage shrunk
// in a window smaller than it; and noticing that a window the program draws in is
// destroyed.
class SaverWindow : private QAbstractNativeEventFilter {
public:
    // gone: called on the UI thread, from the event loop, when another client destroyed
    // the window the program draws in, or the daemon's window was not there when named.
    explicit SaverWindow(std::function<void()> gone);
    ~SaverWindow() override;

    int64_t id() const { return m_id; }
    // Names the daemon's window (0: none), watched from now on.
    void setId(int64_t window);
    void setShrink(double factor) { m_shrink = factor; }
    // The size of the part of the window the show draws in, in the stage's logical pixels.
    QSize size_px() const;
    // A view that holds the widget scaled down, to place in the window instead of it; null
    // when the stage is not shrunk or already has its view.
    QWidget* shrinkingView(QWidget& widget);
    // Keeps the widget, placed in the window, at the window's size.
    void follow(QWidget& widget);
    // resized gets the window's size in device pixels on each change, once the show is in it.
    void onResized(const std::function<void(QSize device_px)>& resized);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void configured(const xcb_configure_notify_event_t& configure);
    // Puts the widget in the part of a window of that size the show draws in, in its
    // middle, black around it.
    void place(QSize window_device_px);
    // True for the window the show draws in: the daemon's, or a top-level window of the
    // program's own.
    bool drawsIn(uint32_t window) const;

    std::function<void()> m_gone;
    int64_t m_id { 0 };
    double m_shrink { 1 };
    // Asked once and then kept up to date from the configure events: layers ask for the
    // screen on every move.
    mutable std::optional<QSize> m_size_px;
    QPointer<QWidget> m_widget;
    std::unique_ptr<QGraphicsView> m_shrinkView;
};

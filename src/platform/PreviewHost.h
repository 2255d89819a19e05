#pragma once

#include <QObject>
#include <QWindow>
#include <functional>
#include <memory>

class QWidget;

// Another program's window that holds one of ours: the preview's picture in a settings
// program, or the show in a daemon's window.
class PreviewHost : private QObject {
public:
    // closed: called on the UI thread, from the event loop, when the host's owner asks the
    // placed widget's window to close (WM_DELETE_WINDOW): a request to close the program.
    explicit PreviewHost(std::function<void()> closed);

    // The widget becomes a window of its own in the host at 0, 0, still owned by its form.
    void place(QWidget& widget, int64_t hostWindow);
    // Returns a placed widget to its form.
    void takeBack(QWidget& widget);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<void()> m_closed;
    // The foreign window while a widget sits in it; the widget's window is its child.
    std::unique_ptr<QWindow> m_host;
};

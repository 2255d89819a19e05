#pragma once

#include <QWindow>
#include <memory>

class QWidget;

// Another program's window that holds one of ours: the preview's picture in a settings
// program, or the show in a daemon's window.
class PreviewHost {
public:
    // The widget becomes a window of its own in the host at 0, 0, still owned by its form.
    void place(QWidget& widget, int64_t hostWindow);
    // Returns a placed widget to its form.
    void takeBack(QWidget& widget);

private:
    // The foreign window while a widget sits in it; the widget's window is its child.
    std::unique_ptr<QWindow> m_host;
};

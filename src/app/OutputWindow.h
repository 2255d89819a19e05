#pragma once

#include <QMetaObject>
#include <QObject>

class QScreen;
class QWidget;

// A full-screen window of the show, the show's own or a mirror, held on its output while
// the show runs: when the output takes a new resolution the window takes its new geometry
// (on X11 without a window manager nothing else resizes it), and in a Wayland session the
// compositor composes it whole. A child of the shown window: it goes with it.
class OutputWindow : public QObject {
public:
    explicit OutputWindow(QWidget& window);

private:
    void follow(QScreen* output);

    QWidget& m_window;
    QMetaObject::Connection m_resolution;
};

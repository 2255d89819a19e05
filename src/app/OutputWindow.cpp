#include "app/OutputWindow.h"

#include "platform/ComposedWindow.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

OutputWindow::OutputWindow(QWidget& window) : QObject(&window), m_window(window)
{
    ComposedWindow::keep(window);
    // The compositor may move the show to another output when its own goes.
    QWindow* handle = window.windowHandle();
    connect(handle, &QWindow::screenChanged, this, &OutputWindow::follow);
    follow(handle->screen());
}

void OutputWindow::follow(QScreen* output)
{
    disconnect(m_resolution);
    if (output)
        m_resolution = connect(output, &QScreen::geometryChanged, this,
                               [this](const QRect& geometry) { m_window.setGeometry(geometry); });
}

#include "platform/PreviewHost.h"

#include <QWidget>

void PreviewHost::place(QWidget& widget, int64_t hostWindow)
{
    takeBack(widget);
    // As a window of its own the widget paints through its own backing store while the
    // form is never shown.
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget.winId();
    m_host.reset(QWindow::fromWinId(WId(hostWindow)));
    widget.windowHandle()->setParent(m_host.get());
    widget.move(0, 0);
}

void PreviewHost::takeBack(QWidget& widget)
{
    if (!m_host)
        return;
    widget.hide();
    // Without the native flag Qt destroys the widget's X window instead of moving it, so
    // nothing of ours stays in the host.
    widget.setAttribute(Qt::WA_NativeWindow, false);
    widget.setWindowFlags(Qt::Widget);
    m_host.reset();
}

#include "platform/PreviewHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

PreviewHost::PreviewHost(std::function<void()> closed) : m_closed(std::move(closed)) {}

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
    widget.installEventFilter(this);
}

void PreviewHost::takeBack(QWidget& widget)
{
    if (!m_host)
        return;
    widget.removeEventFilter(this);
    widget.hide();
    // Without the native flag Qt destroys the widget's X window instead of moving it, so
    // nothing of ours stays in the host.
    widget.setAttribute(Qt::WA_NativeWindow, false);
    widget.setWindowFlags(Qt::Widget);
    m_host.reset();
}

bool PreviewHost::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return false;
    // Qt would hide the widget and leave the program running with nothing to show. The
    // close goes to the program, once Qt is done with this event, as a close request.
    event->ignore();
    QMetaObject::invokeMethod(qApp, m_closed, Qt::QueuedConnection);
    return true;
}

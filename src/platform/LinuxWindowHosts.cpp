#include "platform/LinuxWindowHosts.h"

#include "platform/X11Queries.h"

#include <QWidget>

LinuxWindowHosts::LinuxWindowHosts(const std::function<void()>& closeRequest)
    : m_previewHost(closeRequest)
    , m_saverWindow(closeRequest)
{
}

QRect LinuxWindowHosts::clientRect(int64_t window) const
{
    return X11Queries::clientRect(window);
}

bool LinuxWindowHosts::isWindow(int64_t window) const
{
    return X11Queries::isWindow(window);
}

void LinuxWindowHosts::embed(QWidget& widget, int64_t hostWindow)
{
    if (hostWindow == 0) {
        m_previewHost.takeBack(widget);
        return;
    }
    // A host that is not there leaves the widget in its form, where nothing shows it. A
    // daemon's window that is gone has asked the program to close (SaverWindow).
    if (!isWindow(hostWindow))
        return;
    const bool saver = hostWindow == m_saverWindow.id();
    if (QWidget* view = saver ? m_saverWindow.shrinkingView(widget) : nullptr) {
        embed(*view, hostWindow);
        return;
    }
    m_previewHost.place(widget, hostWindow);
    if (saver)
        m_saverWindow.follow(widget);
    widget.show();
}

void LinuxWindowHosts::followSaverWindow(std::function<void(QSize device_px)> resized)
{
    m_saverWindow.onResized(resized);
}

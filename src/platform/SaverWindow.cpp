#include "platform/SaverWindow.h"

#include "runtime/program/LargestScreen.h"
#include "platform/WindowManagerRequests.h"
#include "platform/X11Queries.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

double devicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

} // namespace

SaverWindow::SaverWindow(std::function<void()> gone) : m_gone(std::move(gone))
{
    if (qApp)
        qApp->installNativeEventFilter(this);
}

SaverWindow::~SaverWindow()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

void SaverWindow::setId(int64_t window)
{
    m_id = window;
    xcb_connection_t* connection = X11Queries::connection();
    if (!connection || m_id == 0)
        return;
    WindowManagerRequests::holdBack(connection);
    // Watched from the moment it is named, whether the show is in it yet or not: a daemon
    // that cycles its hacks destroys the window while the program still starts. Gone
    // already, it ends the program the same way.
    if (!X11Queries::watchStructure(m_id))
        QMetaObject::invokeMethod(qApp, m_gone, Qt::QueuedConnection);
}

QSize SaverWindow::size_px() const
{
    if (!m_size_px)
        m_size_px = LargestScreen::within(X11Queries::clientRect(m_id).size()) / devicePixelRatio() / m_shrink;
    return *m_size_px;
}

QWidget* SaverWindow::shrinkingView(QWidget& widget)
{
    if (m_shrink >= 1 || m_shrinkView)
        return nullptr;
    m_shrinkView = std::make_unique<QGraphicsView>(new QGraphicsScene);
    m_shrinkView->scene()->setParent(m_shrinkView.get());
    m_shrinkView->scene()->addWidget(&widget);
    m_shrinkView->setRenderHint(QPainter::SmoothPixmapTransform);
    m_shrinkView->setFrameShape(QFrame::NoFrame);
    m_shrinkView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shrinkView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shrinkView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_shrinkView->setBackgroundBrush(Qt::black);
    m_shrinkView->scale(m_shrink, m_shrink);
    // The view carries the form's title. Qt keeps an unmapped window for the form inside
    // the view, which must not pass for a show of its own.
    m_shrinkView->setWindowTitle(widget.windowTitle());
    widget.setWindowTitle(QString());
    return m_shrinkView.get();
}

void SaverWindow::follow(QWidget& widget)
{
    m_widget = &widget;
    // The window may have changed its size since the show asked for it.
    place(X11Queries::clientRect(m_id).size());
}

void SaverWindow::onResized(const std::function<void(QSize device_px)>& resized)
{
    QWindow* window = m_widget ? m_widget->windowHandle() : nullptr;
    if (!window)
        return;
    const auto check = [window, resized] { resized(window->size() * window->devicePixelRatio()); };
    QObject::connect(window, &QWindow::widthChanged, window, check);
    QObject::connect(window, &QWindow::heightChanged, window, check);
}

bool SaverWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        configured(*static_cast<const xcb_configure_notify_event_t*>(message));
        break;
    case XCB_DESTROY_NOTIFY:
        // It ends the program as a close does, once Qt is done with this event.
        if (drawsIn(static_cast<const xcb_destroy_notify_event_t*>(message)->window))
            QMetaObject::invokeMethod(qApp, m_gone, Qt::QueuedConnection);
        break;
    }
    return false;
}

void SaverWindow::configured(const xcb_configure_notify_event_t& configure)
{
    if (configure.window != m_id || !m_widget)
        return;
    place(QSize(configure.width, configure.height));
}

void SaverWindow::place(QSize window_device_px)
{
    const QSize drawn_device_px = LargestScreen::within(window_device_px);
    const double ratio = devicePixelRatio();
    m_size_px = drawn_device_px / ratio / m_shrink;
    const QSize margin_device_px = window_device_px - drawn_device_px;
    m_widget->setGeometry(QRect(QPoint(margin_device_px.width() / 2, margin_device_px.height() / 2) / ratio,
                                drawn_device_px / ratio));
    if (!margin_device_px.isNull())
        X11Queries::blackBackground(m_id);
}

bool SaverWindow::drawsIn(uint32_t window) const
{
    if (m_id != 0)
        return window == m_id;
    // A window of the program's own; one placed in another program's window (the
    // preview's picture) is not, its form watches its host.
    for (const QWidget* topLevel : QApplication::topLevelWidgets())
        if (topLevel->internalWinId() == window && !topLevel->windowHandle()->parent())
            return true;
    return false;
}

#include "platform/LinuxPlatform.h"

#include "platform/CloseSignals.h"
#include "platform/WindowManagerRequests.h"
#include "runtime/program/Conversions.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimeZone>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                    &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                                     &free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<xcb_window_t> children(xcb_connection_t* connection, xcb_window_t window)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &free);
    if (!reply)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(reply.get()));
}

} // namespace

LinuxPlatform::LinuxPlatform(QStringList arguments, QString executableDir)
    : m_arguments(std::move(arguments))
    , m_executableDir(std::move(executableDir))
    , m_saverWindowText(qEnvironmentVariable("XSCREENSAVER_WINDOW").trimmed())
    , m_saverWindow(windowId(m_saverWindowText))
{
    if (qApp)
        qApp->installNativeEventFilter(this);
    if (xcb_connection_t* connection = x11Connection(); connection && m_saverWindow != 0)
        WindowManagerRequests::holdBack(connection);
}

LinuxPlatform::~LinuxPlatform()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

int64_t LinuxPlatform::windowId(const QString& text)
{
    // The daemon writes C's hexadecimal; the program's own number rule reads "&H".
    const QString trimmed = text.trimmed();
    const bool cHex = trimmed.startsWith("0x", Qt::CaseInsensitive);
    const double value = Conversions::Val(cHex ? "&H" + trimmed.mid(2) : trimmed);
    if (value < 1 || value > UINT32_MAX || value != int64_t(value))
        return 0;
    return int64_t(value);
}

QSize LinuxPlatform::windowSizeBeforeStart(int64_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QSize size;
    if (xcb_connection_has_error(connection) == 0 && window > 0 && window <= UINT32_MAX) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window)), nullptr), &free);
        if (reply)
            size = QSize(reply->width, reply->height);
    }
    xcb_disconnect(connection);
    return size;
}

int64_t LinuxPlatform::rootWindowBeforeStart()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    int64_t root = 0;
    if (xcb_connection_has_error(connection) == 0) {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
            xcb_screen_next(&screens);
        if (screens.rem > 0)
            root = screens.data->root;
    }
    xcb_disconnect(connection);
    return root;
}

bool LinuxPlatform::saverWindowMissing() const
{
    return !m_saverWindowText.isEmpty() && !isWindow(m_saverWindow);
}

void LinuxPlatform::prepareProcess()
{
    // A locker may start the program with its standard files closed. The next file or
    // connection opened would take such a number: the X connection would become stderr
    // and Qt's first warning would break it. Each closed one is kept on /dev/null
    // before anything else is opened.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", O_RDWR);
    CloseSignals::start();
    // A message to a closed stderr must not end the show.
    std::signal(SIGPIPE, SIG_IGN);
    // Without a session bus, the first ask for one would launch a bus daemon that outlives
    // the program; the program needs none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

LinuxPlatform::DisplayConnection LinuxPlatform::openDisplay()
{
    DisplayConnection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    return connection;
}

QString LinuxPlatform::commandLine() const
{
    return m_arguments.join(' ');
}

QString LinuxPlatform::systemDirectory() const
{
    const QString configured = qEnvironmentVariable("CHRONIVEX_SYSTEM_DIR");
    if (!configured.isEmpty())
        return configured;
    const QString installed = QDir::cleanPath(m_executableDir + "/../" CHRONIVEX_INSTALLED_DATA_DIR) + "/";
    if (QFileInfo::exists(installed + "Erde.avi"))
        return installed;
    return QStringLiteral(CHRONIVEX_SOURCE_ASSETS_DIR "/");
}

bool LinuxPlatform::topLevelWindowExists(const QString& title) const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const QByteArray wanted = title.toUtf8();
    auto titled = [&](xcb_window_t window) {
        return property(connection, window, netWmName, utf8) == wanted
            || property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title.toLatin1();
    };
    // A window manager puts the client window inside its frame and marks it with WM_STATE.
    // A show drawing into a daemon's window has no such mark: it is not a show of its
    // own, so a daemon's process for a second monitor still starts.
    const xcb_atom_t wmState = atom(connection, "WM_STATE");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    for (xcb_window_t topLevel : children(connection, screen->root)) {
        if (titled(topLevel))
            return true;
        for (xcb_window_t client : children(connection, topLevel))
            if (titled(client) && !property(connection, client, wmState, wmState).isEmpty())
                return true;
    }
    return false;
}

int32_t LinuxPlatform::changePassword(const QString&, int32_t)
{
    // The desktop's locker owns the password; there is no provider to ask.
    return 0;
}

int32_t LinuxPlatform::openRegistryKey(int32_t, const QString&, uint32_t, int64_t*)
{
    return RegistryNotFound;
}

int32_t LinuxPlatform::queryRegistryValue(int64_t, const QString&, uint32_t, uint32_t*, QByteArray*)
{
    return RegistryNotFound;
}

void LinuxPlatform::closeRegistryKey(int64_t)
{
}

QSize LinuxPlatform::screenSize_px() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (m_saverWindow != 0) {
        if (!m_saverSize_px)
            m_saverSize_px = clientRect(m_saverWindow).size() / (screen ? screen->devicePixelRatio() : 1) / m_stageShrink;
        return *m_saverSize_px;
    }
    return screen ? screen->geometry().size() : QSize(800, 600);
}

QPoint LinuxPlatform::screenOrigin_px() const
{
    // A daemon's window is the show's whole screen, in its own coordinates.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return m_saverWindow == 0 && screen ? screen->geometry().topLeft() : QPoint();
}

int32_t LinuxPlatform::showCursor(bool show)
{
    const int32_t before = m_cursorCount;
    m_cursorCount += show ? 1 : -1;
    if (before >= 0 && m_cursorCount < 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else if (before < 0 && m_cursorCount >= 0)
        QGuiApplication::restoreOverrideCursor();
    return m_cursorCount;
}

void LinuxPlatform::setCursorPos(int32_t x_px, int32_t y_px)
{
    // A daemon owns the pointer: moved, it would stay where the show put it after the
    // daemon unblanks, and a locker counts the jump as the user's move.
    if (m_saverWindow != 0)
        return;
    QCursor::setPos(x_px, y_px);
}

void LinuxPlatform::setTopmost(QWidget& window)
{
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.raise();
}

void LinuxPlatform::setScreenSaverRunning(bool running)
{
    // The desktop's daemon knows that a saver runs; nothing to tell it.
    m_screenSaverRunning = running;
}

bool LinuxPlatform::verifyScreenSavePassword(QWidget&)
{
    // Never asked on this platform family; the locker checks the password.
    return true;
}

int32_t LinuxPlatform::timeZoneBias_min() const
{
    return -QTimeZone::systemTimeZone().standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

QRect LinuxPlatform::clientRect(int64_t window) const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || window <= 0 || window > UINT32_MAX)
        return {};
    // The error is taken here, so a window that is gone costs no warning in Qt's log.
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window)), &error), &free);
    free(error);
    return reply ? QRect(0, 0, reply->width, reply->height) : QRect();
}

bool LinuxPlatform::isWindow(int64_t window) const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || window <= 0 || window > UINT32_MAX)
        return false;
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
        xcb_get_window_attributes_reply(connection,
                                        xcb_get_window_attributes(connection, xcb_window_t(window)), &error),
        &free);
    free(error);
    return reply != nullptr;
}

void LinuxPlatform::embed(QWidget& widget, int64_t hostWindow)
{
    if (hostWindow == 0) {
        takeBack(widget);
        return;
    }
    // A host that is not there leaves the widget in its form, where nothing shows it.
    if (!isWindow(hostWindow))
        return;
    if (hostWindow == m_saverWindow && m_stageShrink < 1 && !m_shrinkView) {
        // A view scales the form down: it holds the form and goes into the window instead.
        m_shrinkView = std::make_unique<QGraphicsView>(new QGraphicsScene);
        m_shrinkView->scene()->setParent(m_shrinkView.get());
        m_shrinkView->scene()->addWidget(&widget);
        m_shrinkView->setRenderHint(QPainter::SmoothPixmapTransform);
        m_shrinkView->setFrameShape(QFrame::NoFrame);
        m_shrinkView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_shrinkView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_shrinkView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_shrinkView->setBackgroundBrush(Qt::black);
        m_shrinkView->scale(m_stageShrink, m_stageShrink);
        // The view carries the form's title. Qt keeps an unmapped window for the form
        // inside the view, which must not pass for a show of its own.
        m_shrinkView->setWindowTitle(widget.windowTitle());
        widget.setWindowTitle(QString());
        embed(*m_shrinkView, hostWindow);
        return;
    }
    takeBack(widget);
    // The widget becomes a window of its own, still owned by its form: it paints through
    // its own backing store while the form is never shown.
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget.winId();
    m_previewHost.reset(QWindow::fromWinId(WId(hostWindow)));
    widget.windowHandle()->setParent(m_previewHost.get());
    widget.move(0, 0);
    if (hostWindow == m_saverWindow)
        followSaverWindow(widget);
    widget.show();
}

void LinuxPlatform::followSaverWindow(QWidget& widget)
{
    xcb_connection_t* connection = x11Connection();
    const uint32_t structureEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, xcb_window_t(m_saverWindow), XCB_CW_EVENT_MASK, &structureEvents);
    xcb_flush(connection);
    m_saverWidget = &widget;
    // The window may have changed its size since the show asked for it.
    m_saverSize_px.reset();
    widget.resize(screenSize_px() * m_stageShrink);
}

QWindow* LinuxPlatform::saverWindowHandle() const
{
    return m_saverWidget ? m_saverWidget->windowHandle() : nullptr;
}

bool LinuxPlatform::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        followSaverSize(*static_cast<const xcb_configure_notify_event_t*>(message));
        break;
    case XCB_DESTROY_NOTIFY:
        // Another client destroyed the window the program draws in: it ends as a close
        // does, once Qt is done with this event.
        if (drawsIn(static_cast<const xcb_destroy_notify_event_t*>(message)->window))
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    if (m_closeRequest)
                        m_closeRequest();
                },
                Qt::QueuedConnection);
        break;
    }
    return false;
}

void LinuxPlatform::followSaverSize(const xcb_configure_notify_event_t& configure)
{
    if (configure.window != m_saverWindow || !m_saverWidget)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize window = QSize(configure.width, configure.height) / (screen ? screen->devicePixelRatio() : 1);
    m_saverSize_px = window / m_stageShrink;
    m_saverWidget->resize(window);
}

bool LinuxPlatform::drawsIn(uint32_t window) const
{
    if (m_saverWindow != 0)
        return window == m_saverWindow;
    // A window of the program's own; one placed in another program's window (the
    // preview's picture) is not, its form watches its host.
    for (const QWidget* topLevel : QApplication::topLevelWidgets())
        if (topLevel->internalWinId() == window && !topLevel->windowHandle()->parent())
            return true;
    return false;
}

void LinuxPlatform::takeBack(QWidget& widget)
{
    if (!m_previewHost)
        return;
    widget.hide();
    // Without the native flag Qt destroys the widget's X window instead of moving it, so
    // nothing of ours stays in the host.
    widget.setAttribute(Qt::WA_NativeWindow, false);
    widget.setWindowFlags(Qt::Widget);
    m_previewHost.reset();
}

void LinuxPlatform::onCloseRequest(std::function<void()> handler)
{
    m_closeRequest = std::move(handler);
    if (m_signalNotifier)
        return;
    const int signalPipe = CloseSignals::install();
    if (signalPipe < 0)
        return;
    m_signalNotifier = std::make_unique<QSocketNotifier>(signalPipe, QSocketNotifier::Read);
    QObject::connect(m_signalNotifier.get(), &QSocketNotifier::activated, [this, signalPipe] {
        char bytes[16];
        while (::read(signalPipe, bytes, sizeof bytes) > 0) {
        }
        if (m_closeRequest)
            m_closeRequest();
    });
}

void LinuxPlatform::terminate(int exitCode)
{
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void LinuxPlatform::reportRuntimeError(const QString& text)
{
    // A screen saver runs unattended: a dialog waiting for a click would keep a dead show
    // alive, so the report goes to stderr only.
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(text));
}

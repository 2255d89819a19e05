#include "platform/X11Display.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <xcb/xcb.h>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&free)>;

// The screen of that number; null when the display has none. xcb reads the number of
// DISPLAY's screen into an int, so one past its range comes negative.
const xcb_screen_t* screenOf(xcb_connection_t* connection, int number)
{
    if (number < 0)
        return nullptr;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0 && number > 0; --number)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data : nullptr;
}

// A connection of its own and the screen DISPLAY names, which Qt draws on.
struct DefaultScreen {
    DefaultScreen() : connection(xcb_connect(nullptr, &number), &xcb_disconnect)
    {
        if (xcb_connection_has_error(connection.get()) == 0)
            screen = screenOf(connection.get(), number);
    }

    int number { 0 };
    X11Display::Connection connection;
    const xcb_screen_t* screen { nullptr };
};

const xcb_visualtype_t* visualOf(const xcb_screen_t& screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

// The screen part of DISPLAY as the user wrote it: the number xcb parses from it wraps
// around for one too large to be a screen's.
QString screenNamed()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray screen = display.mid(display.lastIndexOf(':') + 1);
    const qsizetype dot = screen.indexOf('.');
    return dot < 0 ? QStringLiteral("0") : QString::fromLocal8Bit(screen.mid(dot + 1));
}

const char* className(uint8_t visualClass)
{
    switch (visualClass) {
    case XCB_VISUAL_CLASS_STATIC_GRAY: return "StaticGray";
    case XCB_VISUAL_CLASS_GRAY_SCALE: return "GrayScale";
    case XCB_VISUAL_CLASS_STATIC_COLOR: return "StaticColor";
    case XCB_VISUAL_CLASS_PSEUDO_COLOR: return "PseudoColor";
    case XCB_VISUAL_CLASS_DIRECT_COLOR: return "DirectColor";
    default: return "an unknown class of";
    }
}

} // namespace

X11Display::Connection X11Display::open(bool* silent)
{
    // The connection is made on a thread of its own, left behind, its connection closed
    // when it comes, should the server not answer in time.
    struct Attempt {
        std::mutex lock;
        std::condition_variable answered;
        xcb_connection_t* connection { nullptr };
        bool done { false };
        bool abandoned { false };
    };
    auto attempt = std::make_shared<Attempt>();
    xcb_connection_t* made = nullptr;
    try {
        std::thread([attempt] {
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            const std::lock_guard hold(attempt->lock);
            if (attempt->abandoned) {
                xcb_disconnect(connection);
                return;
            }
            attempt->connection = connection;
            attempt->done = true;
            attempt->answered.notify_one();
        }).detach();
        std::unique_lock hold(attempt->lock);
        if (!attempt->answered.wait_for(hold, AnswerTimeout, [&] { return attempt->done; })) {
            attempt->abandoned = true;
            if (silent)
                *silent = true;
            return { nullptr, &xcb_disconnect };
        }
        made = attempt->connection;
    } catch (const std::system_error&) {
        // No thread to be had (a process limit): the connection is made here, unbounded.
        made = xcb_connect(nullptr, nullptr);
    }
    Connection connection(made, &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    return connection;
}

QString X11Display::screenRefusal(xcb_connection_t* connection)
{
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number) != 0)
        free(host);
    const xcb_screen_t* screen = screenOf(connection, number);
    if (!screen)
        return QStringLiteral("the X display has no screen %1").arg(screenNamed());
    // Qt paints into images of the screen's own pixel format, which it has for true colour
    // of 15 bits and more only: on 8 bits with a palette every paint fails with a warning,
    // about 22 a second, and the screen stays black.
    const QString only = QStringLiteral("; the program draws on true colour of 15 bits or more only");
    if (screen->root_depth < 15)
        return QStringLiteral("the X display's screen has %1-bit colour").arg(screen->root_depth) + only;
    const xcb_visualtype_t* visual = visualOf(*screen, screen->root_visual);
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return QStringLiteral("the X display's screen has %1-bit colour of %2 visuals, not true colour")
                   .arg(screen->root_depth)
                   .arg(className(visual ? visual->_class : 0xff)) + only;
    return {};
}

QSize X11Display::windowSize_px(int64_t window) const
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QSize size;
    if (xcb_connection_has_error(connection) == 0 && window > 0 && window <= UINT32_MAX) {
        ReplyPtr<xcb_get_geometry_reply_t> reply(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window)), nullptr), &free);
        if (reply)
            size = QSize(reply->width, reply->height);
    }
    xcb_disconnect(connection);
    return size;
}

int64_t X11Display::rootWindow() const
{
    const DefaultScreen display;
    return display.screen ? display.screen->root : 0;
}

QString X11Display::windowRefusal(int64_t window) const
{
    const DefaultScreen display;
    if (!display.screen || window <= 0 || window > UINT32_MAX)
        return {};
    xcb_connection_t* connection = display.connection.get();
    const auto id = xcb_window_t(window);
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &free);
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &free);
    if (!geometry || !attributes)
        return {};
    // Qt makes the show's window on its own screen; X places no window of one screen in a
    // window of another, and Qt would show it at the corner of its own screen instead.
    if (geometry->root != display.screen->root) {
        int screen = 0;
        while (screenOf(connection, screen) && screenOf(connection, screen)->root != geometry->root)
            ++screen;
        return QStringLiteral("a window on screen %1 of the X display; the program draws on screen %2, the one "
                              "DISPLAY names")
            .arg(screen)
            .arg(display.number);
    }
    // Nothing is drawn in an input-only window, and no window that shows may be placed in it.
    if (attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
        return QStringLiteral("an input-only window, which nothing can be drawn in");
    return {};
}

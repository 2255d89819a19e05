#include "idle/OtherSavers.h"

#include "idle/BusQuestion.h"
#include "platform/X11Queries.h"

#include <QFile>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct BusSaver {
    const char* name;
    // The program that owns the name for it; any owner counts when empty. GNOME Shell owns
    // org.gnome.ScreenSaver too, and KDE (or this starter) org.freedesktop.ScreenSaver.
    const char* program;
    const char* saver;
};

const BusSaver busSavers[] = {
    { "org.mate.ScreenSaver", "", "mate-screensaver" },
    { "org.xfce.ScreenSaver", "", "xfce4-screensaver" },
    { "org.cinnamon.ScreenSaver", "", "cinnamon-screensaver" },
    { "org.gnome.ScreenSaver", "gnome-screensaver", "gnome-screensaver" },
    { "org.freedesktop.ScreenSaver", "light-locker", "light-locker" },
};

// The kernel keeps the first 15 bytes of a program's name.
constexpr int CommandLength = 15;

} // namespace

OtherSavers::OtherSavers(QDBusConnection bus, const QString& x11Display, QString lockPath)
    : m_bus(std::move(bus))
    , m_lockPath(std::move(lockPath))
{
    if (!x11Display.isEmpty())
        m_x11 = X11Display::open();
}

QString OtherSavers::why()
{
    if (xscreensaverRuns())
        return QStringLiteral("xscreensaver runs");
    for (const BusSaver& saver : busSavers) {
        const QString program = owner(saver.name);
        if (!program.isEmpty() && program.startsWith(QByteArray(saver.program).left(CommandLength)))
            return QStringLiteral("%1 runs").arg(saver.saver);
    }
    if (m_lock.heldByAnother(m_lockPath))
        return QStringLiteral("another chronivex --idle runs");
    return {};
}

bool OtherSavers::xscreensaverRuns() const
{
    xcb_connection_t* connection = m_x11.get();
    if (!connection || xcb_connection_has_error(connection) != 0)
        return false;
    // xscreensaver names its own window, a child of the root, with its version; the status
    // it writes on the root window stays there after it has ended.
    const xcb_atom_t version = X11Queries::atom(connection, "_SCREENSAVER_VERSION");
    if (version == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        asked.push_back(xcb_get_property(connection, 0, children[i], version, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
    bool found = false;
    for (const xcb_get_property_cookie_t& cookie : asked) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &free);
        found = found || (reply && reply->type != XCB_ATOM_NONE);
    }
    return found;
}

QString OtherSavers::owner(const QString& name) const
{
    if (!BusQuestion::owned(m_bus, name))
        return {};
    const QVariant pid = BusQuestion::firstValue(BusQuestion::ask(
        m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
        { name }));
    QFile command(QStringLiteral("/proc/%1/comm").arg(pid.toUInt()));
    // An owner whose program cannot be read still owns the name.
    if (!pid.isValid() || !command.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLocal8Bit(command.readAll().trimmed());
}

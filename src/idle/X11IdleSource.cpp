#include "idle/X11IdleSource.h"

#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&free)>;

// A reading that comes late puts the last input later by its delay: only a move beyond
// that is input. Once idle, the idle time is at least the delay of a second, so input
// between two readings moves it by more.
constexpr int64_t ReadingDelay_ms = 500;

QString displayName()
{
    return qEnvironmentVariable("DISPLAY");
}

} // namespace

X11IdleSource::X11IdleSource(Scheduler& scheduler, QObject* parent)
    : IdleSource(parent)
    , m_clock(scheduler)
    , m_next(m_clock, nullptr, [this] {
        // One reading per start: each reading says when the next one comes.
        m_next.setEnabled(false);
        check();
    }, 0, false)
{
}

X11IdleSource::~X11IdleSource() = default;

bool X11IdleSource::watch(int64_t delay_ms, QString* error)
{
    m_connection = X11Display::open();
    if (!m_connection) {
        *error = QStringLiteral("cannot open the X display \"%1\"").arg(displayName());
        return false;
    }
    xcb_connection_t* connection = m_connection.get();
    // Each show would refuse the screen at its start; the starter says it once, at its own.
    if (const QString refusal = X11Display::screenRefusal(connection); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const xcb_query_extension_reply_t* saver = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!saver || !saver->present) {
        *error = QStringLiteral("the X display \"%1\" does not offer it").arg(displayName());
        return false;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_suspension.emplace(connection);
    // The starter runs on: the idle time still holds, and xdg-screensaver's suspension is seen.
    if (!m_suspension->seesClients())
        std::fprintf(stderr,
                     "chronivex: the X display \"%s\" offers no X-Resource: a player's suspension of the screen saver "
                     "cannot be seen, and shows may start over it\n",
                     qPrintable(displayName()));
    m_delay_ms = delay_ms;

    // The server's events are not asked for; the socket turns readable when it closes.
    m_closing = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_closing.get(), &QSocketNotifier::activated, this, [this] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get()))
            std::free(event);
        if (xcb_connection_has_error(m_connection.get()) != 0)
            lose();
    });
    // The first reading once the starter listens.
    m_clock.scheduler().later(*this, [this] { check(); });
    return true;
}

void X11IdleSource::check()
{
    // The first reading was queued before the display closed.
    if (m_lost)
        return;
    const std::optional<int64_t> idle_ms = this->idle_ms();
    if (!idle_ms) {
        lose();
        return;
    }
    const int64_t lastInput_ms = m_clock.scheduler().elapsed_ms() - *idle_ms;
    if (m_idled) {
        if (lastInput_ms <= m_lastInput_ms + ReadingDelay_ms) {
            m_lastInput_ms = std::min(m_lastInput_ms, lastInput_ms);
            readAgainIn(InputPoll_ms);
            return;
        }
        m_idled = false;
        emit resumed();
    }
    m_lastInput_ms = lastInput_ms;
    if (*idle_ms < m_delay_ms) {
        readAgainIn(m_delay_ms - *idle_ms);
        return;
    }
    // A player that keeps the screen awake holds its suspension while it plays.
    if (m_suspension->held()) {
        readAgainIn(SuspendedRecheck_ms);
        return;
    }
    m_idled = true;
    readAgainIn(InputPoll_ms);
    emit idled();
}

std::optional<int64_t> X11IdleSource::idle_ms() const
{
    xcb_connection_t* connection = m_connection.get();
    ReplyPtr<xcb_screensaver_query_info_reply_t> info(
        xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, m_root), nullptr), &free);
    if (!info)
        return std::nullopt;
    return int64_t(info->ms_since_user_input);
}

void X11IdleSource::readAgainIn(int64_t after_ms)
{
    m_next.setInterval(int(after_ms));
    m_next.setEnabled(true);
}

void X11IdleSource::lose()
{
    if (m_lost)
        return;
    m_lost = true;
    m_next.setEnabled(false);
    m_closing->setEnabled(false);
    emit sessionEnded(QStringLiteral("the X display \"%1\" has closed").arg(displayName()));
}

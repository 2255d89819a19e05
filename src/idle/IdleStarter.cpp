/*
 * Turns the source's signals and a repeating recheck into starts and stops of the show. m_showDue
 * links them: idled sets it, and a start, a resume or a lock clears it. While it is set, recheck()
 * retries startShow(); otherwise it checks whether a running show must yield.
 */
#include "idle/IdleStarter.h"

#include "idle/IdleSource.h"
#include "idle/ShowLauncher.h"

IdleStarter::IdleStarter(Scheduler& scheduler, IdleSource& source, ShowLauncher& show, Session session)
    : m_clock(scheduler)
    , m_show(show)
    , m_session(std::move(session))
    , m_recheck(m_clock, nullptr, [this] { recheck(); }, Recheck_ms, false)
{
    connect(&source, &IdleSource::idled, this, [this] {
        m_showDue = true;
        startShow();
    });
    connect(&source, &IdleSource::resumed, this, [this] {
        m_showDue = false;
        keepRechecking();
    });
    connect(&source, &IdleSource::sessionEnded, this, &IdleStarter::end);
}

void IdleStarter::close()
{
    end({});
}

void IdleStarter::sessionLocked()
{
    if (m_ended)
        return;
    // The show's idle period ends with it: after the unlock or the wake, the next one
    // starts the next show.
    if (m_show.running())
        m_show.stop();
    m_showDue = false;
    keepRechecking();
}

void IdleStarter::recheck()
{
    if (m_ended)
        return;
    if (m_showDue)
        startShow();
    else
        heldBySession();
    keepRechecking();
}

bool IdleStarter::heldBySession()
{
    const QString otherSaver = m_session.otherSaver ? m_session.otherSaver() : QString();
    // The empty answer is stored too, so a saver seen on ten rechecks is announced once, and again
    // if it leaves and returns.
    if (otherSaver != m_otherSaver) {
        m_otherSaver = otherSaver;
        if (!otherSaver.isEmpty())
            emit standingAside(otherSaver);
    }
    const bool held = !otherSaver.isEmpty() || (m_session.locked && m_session.locked());
    if (held && m_show.running()) {
        m_show.stop();
        m_showDue = false;
    }
    return held;
}

void IdleStarter::startShow()
{
    if (m_ended || !m_showDue)
        return;
    // The show's own idle period: the session went idle under it. Never a second show.
    if (m_show.running()) {
        m_showDue = false;
        keepRechecking();
        return;
    }
    // m_showDue stays set, so the recheck tries again. keptAwake only delays a start; it does not
    // stop a running show.
    if (heldBySession() || (m_session.keptAwake && m_session.keptAwake())) {
        keepRechecking();
        return;
    }
    // Cleared whether or not the start succeeds: a failed one waits for the next idled().
    m_showDue = false;
    m_show.start();
    keepRechecking();
}

void IdleStarter::keepRechecking()
{
    const bool wanted = !m_ended && (m_showDue || m_show.running());
    if (wanted != m_recheck.enabled())
        m_recheck.setEnabled(wanted);
}

void IdleStarter::end(const QString& why)
{
    if (m_ended)
        return;
    // Set before the stop, so a second end() returns early and ended() is emitted once.
    m_ended = true;
    m_recheck.setEnabled(false);
    m_show.stop();
    emit ended(why);
}

/*
 * Turns the source's signals into at most one start of the show per idle period. An idled() marks
 * a show as due, and startShow() clears the mark when it starts one or finds one running. While
 * the desktop is kept awake the mark stays, and the timer calls startShow() again until resumed()
 * or end() stops it.
 */
#include "idle/IdleStarter.h"

#include "idle/IdleSource.h"
#include "idle/ShowLauncher.h"

IdleStarter::IdleStarter(Scheduler& scheduler, IdleSource& source, ShowLauncher& show, KeptAwake keptAwake)
    : m_scheduler(scheduler)
    , m_show(show)
    , m_keptAwake(std::move(keptAwake))
    , m_keptAwakeRecheck(*this, nullptr, [this] { startShow(); }, KeptAwakeRecheck_ms, false)
{
    connect(&source, &IdleSource::idled, this, [this] {
        m_showDue = true;
        startShow();
    });
    connect(&source, &IdleSource::resumed, this, [this] {
        m_showDue = false;
        m_keptAwakeRecheck.setEnabled(false);
    });
    connect(&source, &IdleSource::sessionEnded, this, &IdleStarter::end);
}

void IdleStarter::close()
{
    end({});
}

void IdleStarter::startShow()
{
    if (m_ended || !m_showDue)
        return;
    // The show's own idle period: the session went idle under it. Never a second show.
    if (m_show.running()) {
        m_showDue = false;
        return;
    }
    if (m_keptAwake && m_keptAwake()) {
        if (!m_keptAwakeRecheck.enabled())
            m_keptAwakeRecheck.setEnabled(true);
        return;
    }
    m_keptAwakeRecheck.setEnabled(false);
    m_showDue = false;
    m_show.start();
}

void IdleStarter::end(const QString& why)
{
    if (m_ended)
        return;
    // Set before the show stops and ended() goes out, so a repeated close() or sessionEnded()
    // returns early.
    m_ended = true;
    m_keptAwakeRecheck.setEnabled(false);
    m_show.stop();
    emit ended(why);
}

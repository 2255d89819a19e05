#include "show/EarthSegment.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"
#include "runtime/program/RuntimeError.h"
#include "runtime/time/Scheduler.h"
#include "show/Finale.h"
#include "show/LogoAnimation.h"
#include "show/OpeningCycle.h"
#include "show/Skyline.h"
#include "show/Stage.h"
#include "worldclock/HomeClock.h"

EarthSegment::EarthSegment(Program& program, Stage& stage, Module1& globals, OpeningCycle& opening,
                           LogoAnimation& logo, Skyline& skyline, Finale& finale)
    : m_program(program)
    , m_stage(stage)
    , m_globals(globals)
    , m_opening(opening)
    , m_logo(logo)
    , m_skyline(skyline)
    , m_finale(finale)
    , AVITimer(program, "AVITimer", [this] { AVITimer_Timer(); }, 4000, false)
{
}

void EarthSegment::teil2()
{
    m_globals.CityIndex = 0;
    FFM_Reset();
    m_opening.stop();
    m_logo.stop();
    m_skyline.stop();
    m_stage.BAN1PIC->setVisible(true);
    m_stage.shape1->setHeight_twips(0);
    m_stage.shape1->setWidth_twips(0);
    m_stage.BAN2PIC->setVisible(false);
    m_stage.Picture1->setVisible(false);
    m_stage.skypic->setVisible(false);
    m_stage.logopic->setPicture(m_stage.Xform["Morva2PIC"]);
    m_stage.WT1PIC->setVisible(true);
    m_stage.WT2PIC->setVisible(true);
    if (m_globals.VideoSetting == 1) {
        m_stage.FXVid1->setTop_twips(m_stage.stageTopPlus(3800));
        m_stage.FXVid1->setLeft_twips(m_stage.StageLeft + 4664);
        m_stage.FXVid1->setFileName(earthVideo());
        m_stage.FXVid1->setVideoMode(VideoLayer::Waiting);
        m_stage.FXVid1->setVisible(false);
        m_stage.WT2PIC->setFocus();
        AVITimer.setEnabled(true);
    } else {
        m_stage.place(*m_stage.FXImage1, 4664, 3800, Stage::EarthWidth_twips, Stage::EarthHeight_twips);
        m_stage.FXImage1->setEffectPicture(m_stage.Xform["Erde2"]);
        m_stage.FXImage1->setVisible(true);
        m_stage.WT2PIC->setFocus();
    }
    m_finale.start();
    // The clock keeps the time FFM_Reset wrote for Frankfurt: the host's own time of
    // day would be wrong under that name anywhere outside Frankfurt's zone.
    m_stage.FFMLabel->setVisible(true);
    m_stage.FFMZeit->setVisible(true);
}

void EarthSegment::FFM_Reset()
{
    if (m_globals.CityIndex < 0 || m_globals.CityIndex >= int16_t(m_globals.CityTable.size()))
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    const HomeClockText clock = homeClock(m_globals.CityTable[size_t(m_globals.CityIndex)], m_program.scheduler().now(),
                                          m_program.platform().timeZone().timeZoneBias_min());
    m_stage.FFMLabel->setCaption(clock.city);
    m_stage.FFMZeit->setCaption(clock.time);
}

void EarthSegment::stopVideoTimer()
{
    AVITimer.setEnabled(false);
}

QString EarthSegment::earthVideo() const
{
    return m_globals.SystemDir + "Erde.avi";
}

void EarthSegment::AVITimer_Timer()
{
    const int tick = AVITimer.tick();
    m_program.scheduler().doEvents();
    // Teil3 stops this timer: when it ran in the pending events (EndeTimer falls due with
    // this tick a minute into the segment), the segment is over and its video must stay
    // stopped and hidden. A teil2 after it starts a segment of its own, whose video waits
    // for that segment's first tick.
    if (AVITimer.tick() != tick)
        return;
    if (!m_stage.FXVid1->visibleProperty()) {
        m_stage.FXVid1->setVisible(true);
        m_stage.FXVid1->setVideoRun(true);
        m_stage.FXVid1->setVideoMode(VideoLayer::Running);
    }
    m_stage.WT2PIC->setFocus();
}

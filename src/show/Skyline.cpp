/*
 * Steps an index up or down the skyline pictures every 500 ms and ties a banner to it: after the
 * first round the banner comes with the last picture, and it goes once the index is back at 1. The
 * opening cycle starts and stops the stepping; here it is only asked for its round.
 */
#include "show/Skyline.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"
#include "show/OpeningCycle.h"
#include "show/Stage.h"

#include <array>

namespace {

constexpr std::array<const char*, 10> SkyFrames = {
    nullptr, "Sky1", "Sky2", "Sky3", "Sky4", "sky5", "Sky6", "Sky7", "Sky8", "Sky9",
};
constexpr int16_t LastSkyFrame = int16_t(SkyFrames.size() - 1);

} // namespace

Skyline::Skyline(Program& program, Stage& stage, const OpeningCycle& opening)
    : m_program(program)
    , m_stage(stage)
    , m_opening(opening)
    , SKYTimer(program, "SKYTimer", [this] { SKYTimer_Timer(); }, 500, false)
{
}

void Skyline::lightUp()
{
    stepFrom(0, true);
}

void Skyline::goDark()
{
    stepFrom(LastSkyFrame, false);
}

void Skyline::stop()
{
    SKYTimer.setEnabled(false);
}

void Skyline::stepFrom(int16_t frame, bool forward)
{
    SkyFrame = frame;
    SkyForward = forward;
    SKYTimer.setEnabled(true);
}

void Skyline::SKYTimer_Timer()
{
    m_program.scheduler().doEvents();
    m_stage.skypic->setVisible(true);
    if (SkyForward) {
        // The index runs on past 9 up to 17: those ticks set no picture, so the last one stays,
        // and the banner test below passes once per run.
        if (SkyFrame < 17)
            SkyFrame = int16_t(SkyFrame + 1);
        if (SkyFrame == LastSkyFrame && !m_opening.inFirstRound())
            m_stage.BAN2PIC->setVisible(true);
    }
    if (!SkyForward) {
        if (SkyFrame > 1)
            SkyFrame = int16_t(SkyFrame - 1);
        if (SkyFrame == 1)
            m_stage.BAN2PIC->setVisible(false);
    }
    if (SkyFrame >= 1 && SkyFrame <= LastSkyFrame)
        m_stage.skypic->setPicture(m_stage.Xform[SkyFrames[SkyFrame]]);
}

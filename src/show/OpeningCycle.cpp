/*
 * Conducts the opening with one counter raised on each 100 ms tick; a few of its values switch the
 * logo, the skyline and the banners, and the others pass without effect. The last value returns it
 * to 0 within the same tick, so a round takes about 31.2 s. A second timer wipes the cover off the
 * slogan.
 */
#include "show/OpeningCycle.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"
#include "show/LogoAnimation.h"
#include "show/Skyline.h"
#include "show/Stage.h"

namespace {

// The cover moves right and shrinks by this much per tick, so its right edge stays put.
constexpr float WipeStep_twips = 260;

} // namespace

OpeningCycle::OpeningCycle(Program& program, Stage& stage, LogoAnimation& logo, Skyline& skyline)
    : m_program(program)
    , m_stage(stage)
    , m_logo(logo)
    , m_skyline(skyline)
    , MEGATimer(program, "MEGATimer", [this] { MEGATimer_Timer(); }, MegaStep_ms, true)
    , Tiptimer(program, "Tiptimer", [this] { Tiptimer_Timer(); }, 100, false)
{
}

void OpeningCycle::toFirstRound()
{
    MegaStep = 0;
    FirstRound = 1;
}

void OpeningCycle::restart()
{
    toFirstRound();
    MEGATimer.setEnabled(true);
}

void OpeningCycle::stop()
{
    MEGATimer.setEnabled(false);
}

std::optional<int64_t> OpeningCycle::untilLastStep_ms() const
{
    if (!MEGATimer.running() || MEGATimer.tick() == 0)
        return std::nullopt;
    // The coming tick is itself a step, hence the minus 1: at step 311 only the wait for that tick
    // is left, at step 0 another 311 steps follow it.
    return m_program.scheduler().untilTick_ms(MEGATimer) + int64_t(OpeningSteps - 1 - MegaStep) * MegaStep_ms;
}

void OpeningCycle::MEGATimer_Timer()
{
    m_program.scheduler().doEvents();
    MegaStep = int16_t(MegaStep + 1);
    switch (MegaStep) {
    case 1:
        m_skyline.stop();
        m_logo.formFromStars();
        break;
    case 82:
        m_logo.flicker();
        break;
    case 83:
        m_skyline.lightUp();
        break;
    case 142: // the slogan is uncovered
        m_stage.shape1->setWidth_twips(8055);
        m_stage.shape1->setVisible(true);
        m_stage.BAN1PIC->setVisible(true);
        Tiptimer.setEnabled(true);
        break;
    case 197:
        Tiptimer.setEnabled(false);
        m_stage.shape1->setVisible(false);
        // In later rounds the skyline shows this banner, going by the same flag; clearing it no
        // earlier than here holds the banner back until this step.
        if (FirstRound == 1) {
            m_stage.BAN2PIC->setVisible(true);
            FirstRound = 0;
        }
        break;
    case 202:
        m_skyline.stop();
        m_logo.dissolveIntoStars();
        break;
    case 252:
        m_logo.stop();
        m_skyline.goDark();
        break;
    case OpeningSteps:
        MegaStep = 0;
        break;
    }
}

void OpeningCycle::Tiptimer_Timer()
{
    m_program.scheduler().doEvents();
    if (m_stage.shape1->width_twips() > 0) {
        m_stage.shape1->setLeft_twips(m_stage.shape1->left_twips() + WipeStep_twips);
        // From 8055 twips, 30 ticks leave 255; the 31st finds less than a full step and sets 0, so
        // the width never turns negative.
        if (m_stage.shape1->width_twips() < WipeStep_twips) {
            m_stage.shape1->setWidth_twips(0);
            m_stage.shape1->setVisible(false);
        } else {
            m_stage.shape1->setWidth_twips(m_stage.shape1->width_twips() - WipeStep_twips);
        }
    }
}

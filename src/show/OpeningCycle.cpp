/*
 * Runs the opening as a timetable: one timer counts steps, and chosen steps set the frame and
 * direction of the logo or skyline before starting its timer. The animations then run by
 * themselves until a later step stops them. A second timer shrinks the cover over the slogan.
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
    : MEGATimer(program, "MEGATimer", [this] { MEGATimer_Timer(); }, MegaStep_ms, true)
    , Tiptimer(program, "Tiptimer", [this] { Tiptimer_Timer(); }, 100, false)
    , m_program(program)
    , m_stage(stage)
    , m_logo(logo)
    , m_skyline(skyline)
{
}

void OpeningCycle::MEGATimer_Timer()
{
    // Pending events can run other handlers that change MegaStep, as the finale does, so the count
    // is read only afterwards.
    m_program.scheduler().doEvents();
    MegaStep = int16_t(MegaStep + 1);
    switch (MegaStep) {
    case 1: // the logo forms out of stars
        m_skyline.SKYTimer.setEnabled(false);
        m_logo.LogoFrame = 0;
        m_logo.LogoForward = true;
        m_logo.LOGOTimer.setEnabled(true);
        break;
    case 82: // the neon logo flickers
        m_logo.LOGOTimer.setEnabled(false);
        m_logo.SwinStep = 0;
        m_logo.SwinTimer.setEnabled(true);
        break;
    case 83: // the skyline lights up
        m_skyline.SkyForward = true;
        m_skyline.SkyFrame = 0;
        m_skyline.SKYTimer.setEnabled(true);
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
        // In the first round the banner waits until here; later rounds leave it to the skyline,
        // which shows it at frame 9.
        if (FirstRound == 1) {
            m_stage.BAN2PIC->setVisible(true);
            FirstRound = 0;
        }
        break;
    case 202: // the logo dissolves into stars
        m_skyline.SKYTimer.setEnabled(false);
        // Both logo timers write logopic, so a flicker left running would draw the neon logo over
        // the star frames.
        m_logo.SwinTimer.setEnabled(false);
        m_logo.LogoFrame = 23;
        m_logo.LogoForward = false;
        m_logo.LOGOTimer.setEnabled(true);
        break;
    case 252: // the skyline goes dark
        m_logo.LOGOTimer.setEnabled(false);
        m_skyline.SkyFrame = 9;
        m_skyline.SkyForward = false;
        m_skyline.SKYTimer.setEnabled(true);
        break;
    case OpeningSteps:
        // The next tick counts to 1, so a round lasts 312 ticks, or 31.2 seconds.
        MegaStep = 0;
        break;
    }
}

void OpeningCycle::Tiptimer_Timer()
{
    m_program.scheduler().doEvents();
    if (m_stage.shape1->width_twips() > 0) {
        m_stage.shape1->setLeft_twips(m_stage.shape1->left_twips() + WipeStep_twips);
        // From 8055 the width falls to 255 after 30 ticks; the 31st finds less than a full step
        // left and closes the cover, so the width never goes negative.
        if (m_stage.shape1->width_twips() < WipeStep_twips) {
            m_stage.shape1->setWidth_twips(0);
            m_stage.shape1->setVisible(false);
        } else {
            m_stage.shape1->setWidth_twips(m_stage.shape1->width_twips() - WipeStep_twips);
        }
    }
}

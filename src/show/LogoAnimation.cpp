/*
 * Runs the logo on two timers: one walks an index through a table of 25 frames spread over two
 * image stores, the other flickers between the two neon pictures. Callers set the start frame, the
 * direction and which timer runs; the drawing happens in the tick handlers. Both stores must be
 * loaded before the first tick, since looking up a picture in an unloaded one throws.
 */
#include "show/LogoAnimation.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"
#include "show/Stage.h"

#include <array>
#include <cmath>

namespace {

// Logo frames 1 to 23 come from X2Form, 24 and 25 from Xform.
constexpr std::array<const char*, 26> LogoFrames = {
    nullptr,    "Stars20",  "Stars19",  "Stars18",  "Stars17", "Stars16", "stars15",  "stars14",   "stars13",
    "stars12",  "stars11",  "stars10",  "stars09",  "stars08", "stars07", "stars06",  "stars05",   "stars04",
    "stars03",  "stars02",  "stars01",  "stars00",  "stars00a", "Stars00b", "LOGOSaum2", "LOGOSaum1",
};
constexpr int16_t FirstNeonFrame = 24;
constexpr int16_t LastStarFrame = FirstNeonFrame - 1;

} // namespace

LogoAnimation::LogoAnimation(Program& program, Stage& stage)
    : m_program(program)
    , m_stage(stage)
    , LOGOTimer(program, "LOGOTimer", [this] { LOGOTimer_Timer(); }, 200, false)
    , SwinTimer(program, "SwinTimer", [this] { SwinTimer_Timer(); }, 50, false)
{
}

void LogoAnimation::formFromStars()
{
    stepFrom(0, true);
}

void LogoAnimation::flicker()
{
    LOGOTimer.setEnabled(false);
    SwinStep = 0;
    SwinTimer.setEnabled(true);
}

void LogoAnimation::dissolveIntoStars()
{
    // The tick steps before it draws, so frame 22 is the first one shown, and frame 1 comes after
    // 22 ticks, 4.4 s at 200 ms.
    SwinTimer.setEnabled(false);
    stepFrom(LastStarFrame, false);
}

void LogoAnimation::stop()
{
    LOGOTimer.setEnabled(false);
    SwinTimer.setEnabled(false);
}

void LogoAnimation::stepFrom(int16_t frame, bool forward)
{
    LogoFrame = frame;
    LogoForward = forward;
    LOGOTimer.setEnabled(true);
}

void LogoAnimation::LOGOTimer_Timer()
{
    m_program.scheduler().doEvents();
    m_stage.logopic->setVisible(true);
    if (LogoForward && LogoFrame < 25)
        LogoFrame = int16_t(LogoFrame + 1);
    if (!LogoForward && LogoFrame > 1)
        LogoFrame = int16_t(LogoFrame - 1);
    if (LogoFrame >= 1 && LogoFrame <= 25) {
        ImageStore& store = LogoFrame >= FirstNeonFrame ? m_stage.Xform : m_stage.X2Form;
        m_stage.logopic->setPicture(store[LogoFrames[LogoFrame]]);
    }
}

void LogoAnimation::SwinTimer_Timer()
{
    m_program.scheduler().doEvents();
    SwinStep = int16_t(SwinStep + 1);
    // Drawn on every tick, used or not, so the flicker follows the same sequence.
    const int r = int(std::floor(m_program.rnd().next() + 0.5));
    // Only a seventh tick can show the other picture, and only if the draw rounds to 1: 0.4 gives
    // 0 and leaves LOGOSaum1 up, 0.6 gives 1 and shows LOGOSaum2 until the next tick.
    if (SwinStep % 7 == 0) {
        if (r == 1)
            m_stage.logopic->setPicture(m_stage.Xform["LOGOSaum2"]);
    } else {
        m_stage.logopic->setPicture(m_stage.Xform["LOGOSaum1"]);
    }
}

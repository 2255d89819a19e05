#include "show/Finale.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"
#include "show/EarthSegment.h"
#include "show/OpeningCycle.h"
#include "show/Stage.h"

namespace {

struct FinaleEffect {
    int16_t number;
    int16_t steps_nt, steps_other;
    int16_t delay_nt, delay_other;
    const char* picture;
};

// Finale steps 2 to 4; step 1's effect is put by Teil3.
constexpr FinaleEffect FinaleEffects[] = {
    { 64, 20, 10, 1, 1, "Fin02" },
    { 39, 30, 15, 1, 2, "Fin03" },
    { 68, 20, 10, 5, 10, "Fin04" },
};

// The step that returns to the opening cycle.
constexpr int16_t LastStep = 5;

} // namespace

Finale::Finale(Program& program, Stage& stage, Module1& globals, OpeningCycle& opening, EarthSegment& earth)
    : m_stage(stage)
    , m_globals(globals)
    , m_opening(opening)
    , m_earth(earth)
    , EndeTimer(program, "EndeTimer", [this] { EndeTimer_Timer(); }, 6000, false)
{
}

void Finale::start()
{
    restartMinute();
    EndeStep = 0;
}

void Finale::restartMinute()
{
    EndeTimer.setEnabled(false);
    EndeTimer.setInterval(Minute_ms);
    EndeTimer.setEnabled(true);
}

void Finale::EndeTimer_Timer()
{
    // An arrow key after a finished finale restarts this timer, which then ticks every
    // minute for good; the count stops one past the last step, so it never overflows.
    if (EndeStep <= LastStep)
        EndeStep = int16_t(EndeStep + 1);
    m_stage.FXImage1->setVisible(false);
    m_stage.FXImage1->setEffectRun(false);
    switch (EndeStep) {
    case 1:
        Teil3();
        break;
    case 2:
    case 3:
    case 4: {
        const FinaleEffect& effect = FinaleEffects[EndeStep - 2];
        const bool nt = m_globals.OsPlatform == 2;
        m_stage.FXImage1->setEffectNumber(effect.number);
        m_stage.FXImage1->setEffectSteps(nt ? effect.steps_nt : effect.steps_other);
        m_stage.FXImage1->setEffectDelay(nt ? effect.delay_nt : effect.delay_other);
        m_stage.FXImage1->setEffectPicture(m_stage.Xform[effect.picture]);
        if (EndeStep == 4)
            EndeTimer.setInterval(30000);
        break;
    }
    case LastStep:
        m_stage.FXImage1->setEffectRun(false);
        break;
    }
    m_stage.FXImage1->setVisible(true);
    m_stage.FXImage1->setEffectRun(true);
    if (EndeStep == LastStep) {
        m_globals.CityIndex = 0;
        EndeTimer.setEnabled(false);
        m_opening.restart();
        m_stage.Picture1->setVisible(true);
        m_stage.shape1->setTop_twips(0);
        m_stage.shape1->setLeft_twips(0);
        m_stage.shape1->setHeight_twips(496);
        m_stage.shape1->setWidth_twips(8055);
        m_stage.shape1->setVisible(true);
        m_stage.BAN2PIC->setVisible(false);
        m_stage.BAN1PIC->setVisible(false);
        m_stage.FXImage1->setVisible(false);
        m_stage.FXImage1->setEffectRun(false);
        m_stage.skypic->setVisible(false);
        m_stage.place(*m_stage.skypic, 1560, 2545, 7935, 4695);
    }
}

// The hand-over from the earth segment: its layers go, and the image-effect layer
// becomes the finale box with the starry sky and the first picture.
void Finale::Teil3()
{
    m_earth.stopVideoTimer();
    m_stage.FXVid1->setVideoMode(VideoLayer::Stopped);
    m_stage.FXVid1->setVisible(false);
    m_stage.FXVid1->setVideoRun(false);
    m_stage.place(*m_stage.FXImage1, 2675, 1700, 6650, 6840);
    m_stage.FXImage1->setEffectPicture(m_stage.Xform["Himm2"]);
    m_stage.FXImage1->setVisible(true);
    m_stage.WT1PIC->setVisible(false);
    m_stage.WT2PIC->setVisible(false);
    m_stage.FFMZeit->setVisible(false);
    m_stage.FFMLabel->setVisible(false);
    m_stage.logopic->setVisible(false);
    m_stage.FXImage1->setEffectNumber(24);
    m_stage.FXImage1->setEffectSteps(9);
    m_stage.FXImage1->setEffectDelay(55);
    m_stage.FXImage1->setEffectPicture(m_stage.Xform["Fin01"]);
    EndeTimer.setInterval(m_globals.OsPlatform == 2 ? 14000 : 7000);
}

// The finale: EndeTimer brings in the four finale pictures on the image-effect layer,
// then restores the stage and restarts the opening cycle from step 0.
#include "show/TavoForm.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/program/Module1.h"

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

void TavoForm::EndeTimer_Timer()
{
    // An arrow key after a finished finale restarts this timer, which then ticks every
    // minute for good; the count stops one past the last step, so it never overflows.
    if (EndeStep <= LastStep)
        EndeStep = int16_t(EndeStep + 1);
    FXImage1->setVisible(false);
    FXImage1->setEffectRun(false);
    switch (EndeStep) {
    case 1:
        Teil3();
        break;
    case 2:
    case 3:
    case 4: {
        const FinaleEffect& effect = FinaleEffects[EndeStep - 2];
        const bool nt = m_globals.OsPlatform == 2;
        FXImage1->setEffectNumber(effect.number);
        FXImage1->setEffectSteps(nt ? effect.steps_nt : effect.steps_other);
        FXImage1->setEffectDelay(nt ? effect.delay_nt : effect.delay_other);
        FXImage1->setEffectPicture(Xform[effect.picture]);
        if (EndeStep == 4)
            EndeTimer.setInterval(30000);
        break;
    }
    case LastStep:
        FXImage1->setEffectRun(false);
        break;
    }
    FXImage1->setVisible(true);
    FXImage1->setEffectRun(true);
    if (EndeStep == LastStep) {
        m_globals.CityIndex = 0;
        FirstRound = 1;
        EndeTimer.setEnabled(false);
        MegaStep = 0;
        MEGATimer.setEnabled(true);
        Picture1->setVisible(true);
        shape1->setTop_twips(0);
        shape1->setLeft_twips(0);
        shape1->setHeight_twips(496);
        shape1->setWidth_twips(8055);
        shape1->setVisible(true);
        BAN2PIC->setVisible(false);
        BAN1PIC->setVisible(false);
        FXImage1->setVisible(false);
        FXImage1->setEffectRun(false);
        skypic->setVisible(false);
        skypic->setTop_twips(stageTopPlus(2545));
        skypic->setLeft_twips(StageLeft + 1560);
        skypic->setWidth_twips(7935);
        skypic->setHeight_twips(4695);
    }
}

// The opening cycle: MEGATimer counts 312 steps and at eight of them starts, stops or
// re-aims the animation timers and shows the banners; Tiptimer uncovers the slogan.
#include "show/TavoForm.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"

namespace {

// The cover moves right and shrinks by this much per tick, so its right edge stays put.
constexpr float WipeStep_twips = 260;

} // namespace

void TavoForm::MEGATimer_Timer()
{
    program().scheduler().doEvents();
    MegaStep = int16_t(MegaStep + 1);
    switch (MegaStep) {
    case 1: // the logo forms out of stars
        SKYTimer.setEnabled(false);
        LogoFrame = 0;
        LogoForward = true;
        LOGOTimer.setEnabled(true);
        break;
    case 82: // the neon logo flickers
        LOGOTimer.setEnabled(false);
        SwinStep = 0;
        SwinTimer.setEnabled(true);
        break;
    case 83: // the skyline lights up
        SkyForward = true;
        SkyFrame = 0;
        SKYTimer.setEnabled(true);
        break;
    case 142: // the slogan is uncovered
        shape1->setWidth_twips(8055);
        shape1->setVisible(true);
        BAN1PIC->setVisible(true);
        Tiptimer.setEnabled(true);
        break;
    case 197:
        Tiptimer.setEnabled(false);
        shape1->setVisible(false);
        if (FirstRound == 1) {
            BAN2PIC->setVisible(true);
            FirstRound = 0;
        }
        break;
    case 202: // the logo dissolves into stars
        SKYTimer.setEnabled(false);
        SwinTimer.setEnabled(false);
        LogoFrame = 23;
        LogoForward = false;
        LOGOTimer.setEnabled(true);
        break;
    case 252: // the skyline goes dark
        LOGOTimer.setEnabled(false);
        SkyFrame = 9;
        SkyForward = false;
        SKYTimer.setEnabled(true);
        break;
    case OpeningSteps:
        MegaStep = 0;
        break;
    }
}

void TavoForm::Tiptimer_Timer()
{
    program().scheduler().doEvents();
    if (shape1->width_twips() > 0) {
        shape1->setLeft_twips(shape1->left_twips() + WipeStep_twips);
        if (shape1->width_twips() < WipeStep_twips) {
            shape1->setWidth_twips(0);
            shape1->setVisible(false);
        } else {
            shape1->setWidth_twips(shape1->width_twips() - WipeStep_twips);
        }
    }
}

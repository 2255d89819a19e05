// The logo and skyline animations: each timer steps its own counter within fixed bounds
// and points its layer at the picture for the counter's value.
#include "show/TavoForm.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"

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

constexpr std::array<const char*, 10> SkyFrames = {
    nullptr, "Sky1", "Sky2", "Sky3", "Sky4", "sky5", "Sky6", "Sky7", "Sky8", "Sky9",
};

} // namespace

void TavoForm::LOGOTimer_Timer()
{
    program().scheduler().doEvents();
    logopic->setVisible(true);
    if (LogoForward && LogoFrame < 25)
        LogoFrame = int16_t(LogoFrame + 1);
    if (!LogoForward && LogoFrame > 1)
        LogoFrame = int16_t(LogoFrame - 1);
    if (LogoFrame >= 1 && LogoFrame <= 25) {
        ImageStore& store = LogoFrame >= FirstNeonFrame ? Xform : X2Form;
        logopic->setPicture(store[LogoFrames[LogoFrame]]);
    }
}

void TavoForm::SwinTimer_Timer()
{
    program().scheduler().doEvents();
    SwinStep = int16_t(SwinStep + 1);
    // Drawn on every tick, used or not, so the flicker follows the same sequence.
    const int r = int(std::floor(program().rnd().next() + 0.5));
    if (SwinStep % 7 == 0) {
        if (r == 1)
            logopic->setPicture(Xform["LOGOSaum2"]);
    } else {
        logopic->setPicture(Xform["LOGOSaum1"]);
    }
}

void TavoForm::SKYTimer_Timer()
{
    program().scheduler().doEvents();
    skypic->setVisible(true);
    if (SkyForward) {
        if (SkyFrame < 17)
            SkyFrame = int16_t(SkyFrame + 1);
        if (SkyFrame == 9 && FirstRound == 0)
            BAN2PIC->setVisible(true);
    }
    if (!SkyForward) {
        if (SkyFrame > 1)
            SkyFrame = int16_t(SkyFrame - 1);
        if (SkyFrame == 1)
            BAN2PIC->setVisible(false);
    }
    if (SkyFrame >= 1 && SkyFrame <= 9)
        skypic->setPicture(Xform[SkyFrames[SkyFrame]]);
}

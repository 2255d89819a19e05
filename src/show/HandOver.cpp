// The hand-over from the clock segment to the finale: the segment's layers go, and the
// image-effect layer becomes the finale box with the starry sky and the first picture.
#include "show/TavoForm.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"

void TavoForm::Teil3()
{
    AVITimer.setEnabled(false);
    FXVid1->setVideoMode(VideoLayer::Stopped);
    FXVid1->setVisible(false);
    FXVid1->setVideoRun(false);
    FXImage1->setTop_twips(stageTopPlus(1700));
    FXImage1->setLeft_twips(StageLeft + 2675);
    FXImage1->setWidth_twips(6650);
    FXImage1->setHeight_twips(6840);
    FXImage1->setEffectPicture(Xform["Himm2"]);
    FXImage1->setVisible(true);
    WT1PIC->setVisible(false);
    WT2PIC->setVisible(false);
    FFMZeit->setVisible(false);
    FFMLabel->setVisible(false);
    logopic->setVisible(false);
    FXImage1->setEffectNumber(24);
    FXImage1->setEffectSteps(9);
    FXImage1->setEffectDelay(55);
    FXImage1->setEffectPicture(Xform["Fin01"]);
    EndeTimer.setInterval(m_globals.OsPlatform == 2 ? 14000 : 7000);
}

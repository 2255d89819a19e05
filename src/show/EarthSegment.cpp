// The earth and clock segment that the C key opens: the earth as a video or a still
// picture, the title and the home clock; the finale follows a minute later.
#include "show/TavoForm.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"

void TavoForm::teil2()
{
    m_globals.CityIndex = 0;
    FFM_Reset();
    MEGATimer.setEnabled(false);
    LOGOTimer.setEnabled(false);
    SwinTimer.setEnabled(false);
    SKYTimer.setEnabled(false);
    BAN1PIC->setVisible(true);
    shape1->setHeight_twips(0);
    shape1->setWidth_twips(0);
    BAN2PIC->setVisible(false);
    Picture1->setVisible(false);
    skypic->setVisible(false);
    logopic->setPicture(Xform["Morva2PIC"]);
    WT1PIC->setVisible(true);
    WT2PIC->setVisible(true);
    if (m_globals.VideoSetting == 1) {
        FXVid1->setTop_twips(stageTopPlus(3800));
        FXVid1->setLeft_twips(StageLeft + 4664);
        FXVid1->setFileName(earthVideo());
        FXVid1->setVideoMode(VideoLayer::Waiting);
        FXVid1->setVisible(false);
        WT2PIC->setFocus();
        AVITimer.setEnabled(true);
    } else {
        FXImage1->setTop_twips(stageTopPlus(3800));
        FXImage1->setLeft_twips(StageLeft + 4664);
        FXImage1->setWidth_twips(EarthWidth_twips);
        FXImage1->setHeight_twips(EarthHeight_twips);
        FXImage1->setEffectPicture(Xform["Erde2"]);
        FXImage1->setVisible(true);
        WT2PIC->setFocus();
    }
    EndeTimer.setInterval(60000);
    EndeTimer.setEnabled(true);
    // The clock keeps the time FFM_Reset wrote for Frankfurt: the host's own time of
    // day would be wrong under that name anywhere outside Frankfurt's zone.
    FFMLabel->setVisible(true);
    FFMZeit->setVisible(true);
    EndeStep = 0;
}

QString TavoForm::earthVideo() const
{
    return m_globals.SystemDir + "Erde.avi";
}

void TavoForm::AVITimer_Timer()
{
    const int tick = AVITimer.tick();
    program().scheduler().doEvents();
    // Teil3 stops this timer: when it ran in the pending events (EndeTimer falls due with
    // this tick a minute into the segment), the segment is over and its video must stay
    // stopped and hidden. A teil2 after it starts a segment of its own, whose video waits
    // for that segment's first tick.
    if (AVITimer.tick() != tick)
        return;
    if (!FXVid1->visibleProperty()) {
        FXVid1->setVisible(true);
        FXVid1->setVideoRun(true);
        FXVid1->setVideoMode(VideoLayer::Running);
    }
    WT2PIC->setFocus();
}

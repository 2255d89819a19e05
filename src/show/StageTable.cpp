// The stage table of the show's form: every layer with its container, design-time
// geometry in twips, back colour, start visibility and picture.
#include "show/TavoForm.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Program.h"

#include <QApplication>

namespace {

const QColor DarkPurple(64, 0, 64);
const QColor White(255, 255, 255);

// The platform's window-background colour.
QColor systemWindowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QFont clockFont()
{
    QFont font("Courier New");
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

} // namespace

void TavoForm::buildStage()
{
    Program& p = program();
    // The first frame waits for the stage's own pictures: two threads read them side by
    // side, the largest first.
    ImageStore pictures("TavoForm", { { "HimmerPIC", { 800, 600 } }, { "Picture1", { 800, 436 } },
                                      { "BAN1PIC", { 538, 35 } }, { "shape1", { 564, 43 } },
                                      { "WT1PIC", { 223, 55 } }, { "WT2PIC", { 354, 99 } },
                                      { "BAN2PIC", { 398, 25 } } });
    pictures.Load();
    pictures.readAhead();
    // Qt stacks later siblings in front, so each container's layers are created from the
    // back of the table to its front.
    m_stage.HimmerPIC = new PictureLayer(p, this, "HimmerPIC", { 0, 0, 12000, 9000 }, true, White,
                                         pictures["HimmerPIC"]);
    m_stage.BAN1PIC = new PictureLayer(p, m_stage.HimmerPIC, "BAN1PIC", { 1680, 240, 8055, 495 }, false,
                                       systemWindowColor(), pictures["BAN1PIC"]);
    m_stage.shape1 = new PictureLayer(p, m_stage.BAN1PIC, "shape1", { 0, 0, 8055, 495 }, true, DarkPurple,
                                      pictures["shape1"]);
    m_stage.WT1PIC = new PictureLayer(p, m_stage.HimmerPIC, "WT1PIC", { 1080, 5950, 3255, 690 }, false,
                                      systemWindowColor(), pictures["WT1PIC"]);
    m_stage.WT2PIC = new PictureLayer(p, m_stage.HimmerPIC, "WT2PIC", { 3480, 6960, 5295, 1455 }, false,
                                      systemWindowColor(), pictures["WT2PIC"]);
    m_stage.FFMLabel = new Label(p, m_stage.WT2PIC, "FFMLabel", { 2040, 600, 3135, 375 }, false, "Frankfurt",
                                 clockFont(), White);
    m_stage.FFMZeit = new Label(p, m_stage.WT2PIC, "FFMZeit", { 3960, 1080, 1215, 255 }, false, "00:00", clockFont(),
                                White);
    m_stage.Picture1 = new PictureLayer(p, this, "Picture1", { 0, 2520, 12015, 6495 }, true, DarkPurple,
                                        pictures["Picture1"]);
    m_stage.skypic = new PictureLayer(p, this, "skypic", { 1560, 2545, 7935, 4695 }, false, White);
    m_stage.logopic = new PictureLayer(p, this, "logopic", { 6600, 1800, 4425, 2175 }, false, systemWindowColor());
    m_stage.BAN2PIC = new PictureLayer(p, this, "BAN2PIC", { 3090, 8480, 5940, 365 }, false, systemWindowColor(),
                                       pictures["BAN2PIC"]);
    m_stage.FXVid1 = new VideoLayer(p, this, "FXVid1", { 0, 0, 720, 360 }, false,
                                    { Stage::EarthWidth_twips, Stage::EarthHeight_twips });
    m_stage.FXImage1 = new EffectLayer(p, this, "FXImage1", { 0, 0, 570, 465 }, false);

    m_stage.FXImage1->onMouseMove = [this] { FXImage1_MouseMove(); };
    m_stage.FXVid1->onMouseMove = [this] { FXVid1_MouseMove(); };
    m_stage.logopic->onMouseMove = [this] { logopic_MouseMove(); };
    m_stage.Picture1->onMouseMove = [this] { Picture1_MouseMove(); };
    m_stage.WT1PIC->onMouseMove = [this] { WT1PIC_MouseMove(); };
    // Key preview: the form's key handlers hear every key whatever layer has the focus.
    m_stage.WT2PIC->setFocusPolicy(Qt::StrongFocus);
}

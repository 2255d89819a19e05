// The stage table of the show's form: every layer with its container, design-time
// geometry in twips, back colour, start visibility and picture, and the seven timers.
#include "show/TavoForm.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Platform.h"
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

TavoForm::TavoForm(Program& program, Module1& globals)
    : Form(program)
    , MEGATimer(program, "MEGATimer", [this] { MEGATimer_Timer(); }, MegaStep_ms, true)
    , LOGOTimer(program, "LOGOTimer", [this] { LOGOTimer_Timer(); }, 200, false)
    , SKYTimer(program, "SKYTimer", [this] { SKYTimer_Timer(); }, 500, false)
    , Tiptimer(program, "Tiptimer", [this] { Tiptimer_Timer(); }, 100, false)
    , SwinTimer(program, "SwinTimer", [this] { SwinTimer_Timer(); }, 50, false)
    , AVITimer(program, "AVITimer", [this] { AVITimer_Timer(); }, 4000, false)
    , EndeTimer(program, "EndeTimer", [this] { EndeTimer_Timer(); }, 6000, false)
    , m_globals(globals)
{
    setObjectName("TavoForm");
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMouseTracking(true);
    // On the primary monitor, wherever it lies on the desktop.
    setGeometry(QRect(program.platform().desktop().screenOrigin_px(), program.screen().size_px()));
    buildStage();
}

TavoForm::~TavoForm() = default;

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
    HimmerPIC = new PictureLayer(p, this, "HimmerPIC", { 0, 0, 12000, 9000 }, true, White,
                                 pictures["HimmerPIC"]);
    BAN1PIC = new PictureLayer(p, HimmerPIC, "BAN1PIC", { 1680, 240, 8055, 495 }, false, systemWindowColor(),
                               pictures["BAN1PIC"]);
    shape1 = new PictureLayer(p, BAN1PIC, "shape1", { 0, 0, 8055, 495 }, true, DarkPurple,
                              pictures["shape1"]);
    WT1PIC = new PictureLayer(p, HimmerPIC, "WT1PIC", { 1080, 5950, 3255, 690 }, false, systemWindowColor(),
                              pictures["WT1PIC"]);
    WT2PIC = new PictureLayer(p, HimmerPIC, "WT2PIC", { 3480, 6960, 5295, 1455 }, false, systemWindowColor(),
                              pictures["WT2PIC"]);
    FFMLabel = new Label(p, WT2PIC, "FFMLabel", { 2040, 600, 3135, 375 }, false, "Frankfurt", clockFont(), White);
    FFMZeit = new Label(p, WT2PIC, "FFMZeit", { 3960, 1080, 1215, 255 }, false, "00:00", clockFont(), White);
    Picture1 = new PictureLayer(p, this, "Picture1", { 0, 2520, 12015, 6495 }, true, DarkPurple,
                                pictures["Picture1"]);
    skypic = new PictureLayer(p, this, "skypic", { 1560, 2545, 7935, 4695 }, false, White);
    logopic = new PictureLayer(p, this, "logopic", { 6600, 1800, 4425, 2175 }, false, systemWindowColor());
    BAN2PIC = new PictureLayer(p, this, "BAN2PIC", { 3090, 8480, 5940, 365 }, false, systemWindowColor(),
                               pictures["BAN2PIC"]);
    FXVid1 = new VideoLayer(p, this, "FXVid1", { 0, 0, 720, 360 }, false, { EarthWidth_twips, EarthHeight_twips });
    FXImage1 = new EffectLayer(p, this, "FXImage1", { 0, 0, 570, 465 }, false);

    FXImage1->onMouseMove = [this] { FXImage1_MouseMove(); };
    FXVid1->onMouseMove = [this] { FXVid1_MouseMove(); };
    logopic->onMouseMove = [this] { logopic_MouseMove(); };
    Picture1->onMouseMove = [this] { Picture1_MouseMove(); };
    WT1PIC->onMouseMove = [this] { WT1PIC_MouseMove(); };
    // Key preview: the form's key handlers hear every key whatever layer has the focus.
    WT2PIC->setFocusPolicy(Qt::StrongFocus);
}

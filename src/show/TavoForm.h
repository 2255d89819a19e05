#pragma once

#include "runtime/controls/Form.h"
#include "runtime/time/Timer.h"
#include "show/ImageStore.h"

#include <optional>

struct Module1;
class PictureLayer;
class Label;
class VideoLayer;
class EffectLayer;
class Screen;

// The show's full-screen form: a black screen with the 800 x 600 pixel stage centred on
// it. Its handlers live in files named for the part of the show they drive: the stage's
// layers and the constructor in StageTable.cpp; load, close, the cursor and the stage's
// place in TavoForm.cpp; mouse input in MouseInput.cpp; keys in KeyboardCommands.cpp; the
// opening cycle in OpeningCycle.cpp, its logo and skyline in LogoAnimation.cpp; the earth
// and world clock (teil2, the video, the cities' labels) in EarthSegment.cpp and
// HomeClockLabels.cpp; the hand-over to the finale (Teil3) in HandOver.cpp and the finale
// in Finale.cpp.
class TavoForm : public Form {
public:
    static constexpr const char* Caption = "Screen Saver Main Form";
    // The opening cycle: MEGATimer's steps and their length; the last step starts it again.
    static constexpr int16_t OpeningSteps = 312;
    static constexpr int MegaStep_ms = 100;
    static constexpr int64_t OpeningCycle_ms = int64_t(OpeningSteps) * MegaStep_ms;
    // The earth's rectangle: the still earth's box, and the most the earth video covers.
    static constexpr float EarthWidth_twips = 2664;
    static constexpr float EarthHeight_twips = 2704;

    TavoForm(Program& program, Module1& globals);
    ~TavoForm() override;

    // The stage table: earlier layers lie in front of later ones with the same container.
    EffectLayer* FXImage1;
    VideoLayer* FXVid1;
    PictureLayer* BAN2PIC;
    PictureLayer* logopic;
    PictureLayer* skypic;
    PictureLayer* Picture1;
    PictureLayer* HimmerPIC;
    PictureLayer* WT2PIC;
    Label* FFMZeit;
    Label* FFMLabel;
    PictureLayer* WT1PIC;
    PictureLayer* BAN1PIC;
    PictureLayer* shape1;

    Timer MEGATimer;
    Timer LOGOTimer;
    Timer SKYTimer;
    Timer Tiptimer;
    Timer SwinTimer;
    Timer AVITimer;
    Timer EndeTimer;

    ImageStore Xform { ImageStore::Xform() };
    ImageStore X2Form { ImageStore::X2Form() };

    // The form's variables.
    float StageLeft { 0 };
    // Formed in 32 bits: on a screen taller than about 4,970 pixels it leaves 16.
    int32_t StageTop { 0 };
    int16_t MegaStep { 0 };
    int16_t FirstRound { 0 };
    int16_t LogoFrame { 0 };
    bool LogoForward { false };
    int16_t SkyFrame { 0 };
    bool SkyForward { false };
    int16_t SwinStep { 0 };
    int16_t EndeStep { 0 };

    // Set-up and close.
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

    // Mouse input.
    void Form_MouseDown();
    void Form_MouseMove();
    void FXImage1_MouseMove();
    void FXVid1_MouseMove();
    void logopic_MouseMove();
    void Picture1_MouseMove();
    void WT1PIC_MouseMove();

    // Opening cycle, logo and skyline, finale.
    void MEGATimer_Timer();
    void Tiptimer_Timer();
    void LOGOTimer_Timer();
    void SwinTimer_Timer();
    void SKYTimer_Timer();
    void EndeTimer_Timer();

    // World clock and keyboard commands.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t KeyAscii);
    void teil2();
    void AVITimer_Timer();
    void Teil3();
    void FFM_Reset();

    // Where the stage's top-left corner lies on a screen of that size, centred as on the
    // show's own screen: other outputs show the same stage there.
    QPoint stageOrigin_px(QSize screen_px);

protected:
    void showWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum MoveSource { FormMoves, FXImage1Moves, FXVid1Moves, logopicMoves, Picture1Moves, WT1PICMoves, MoveSources };

    void buildStage();
    // The stage's offset that centres it on the screen, in twips.
    float centredStageLeft(const Screen& screen);
    int32_t centredStageTop(const Screen& screen);
    // Moves the stage to the centre of a screen that changed its size.
    void recentreStage();
    void hideCursor();
    void showCursor();
    bool passwordCondition() const;
    // The show ends on mouse and key input: at once, or through the password check
    // when the system asks for one; in a daemon's window never.
    void endOnInput();
    void countMove(MoveSource source);
    void commandKey(int16_t code);
    // The earth video's file.
    QString earthVideo() const;
    // A stage-relative top in form twips.
    int32_t stageTopPlus(int16_t top_twips) const;

    Module1& m_globals;
    // The remembered whole second of each move handler's first move, on the
    // scheduler's steady clock so that midnight does not matter.
    std::optional<int64_t> m_firstMoveTime_s[MoveSources];
};

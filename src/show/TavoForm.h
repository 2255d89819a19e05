#pragma once

#include "runtime/controls/Form.h"
#include "show/EarthSegment.h"
#include "show/Finale.h"
#include "show/LogoAnimation.h"
#include "show/OpeningCycle.h"
#include "show/Skyline.h"
#include "show/Stage.h"

#include <optional>

struct Module1;
class Screen;

// The show's full-screen form: a black screen with the 800 x 600 pixel stage centred on
// it. It keeps the stage and wires the show's segments, each with its own timers,
// counters and handlers in a file named for it: the opening cycle (OpeningCycle), the
// logo (LogoAnimation), the skyline (Skyline), the earth and world clock (EarthSegment)
// and the hand-over with the finale (Finale). The form's own handlers: the constructor,
// load, close, the cursor and the stage's place in TavoForm.cpp; the stage table in
// StageTable.cpp; mouse input in MouseInput.cpp; keys in KeyboardCommands.cpp.
class TavoForm : public Form {
public:
    static constexpr const char* Caption = "Screen Saver Main Form";

    TavoForm(Program& program, Module1& globals);
    ~TavoForm() override;

    // What the tour, the output mirrors and the tests see of the show: the stage, its
    // picture stores, which load on demand, and the segments, read-only.
    const Stage& stage() const { return m_stage; }
    ImageStore& Xform() { return m_stage.Xform; }
    ImageStore& X2Form() { return m_stage.X2Form; }
    const OpeningCycle& opening() const { return m_opening; }
    const LogoAnimation& logo() const { return m_logo; }
    const Skyline& skyline() const { return m_skyline; }
    const EarthSegment& earth() const { return m_earth; }
    const Finale& finale() const { return m_finale; }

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

    // Keyboard commands.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t KeyAscii);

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

    Module1& m_globals;
    Stage m_stage;
    // Each segment built before those that hold a reference to it, but for two pairs that
    // call on each other: the opening cycle and the skyline, the earth segment and the
    // finale. NOTE: the skyline and the finale keep a reference to a segment built after
    // them and use it only in their handlers, which no tick runs before the form is
    // built. Of the segments' timers only the opening cycle's runs from the start.
    LogoAnimation m_logo;
    Skyline m_skyline;
    OpeningCycle m_opening;
    Finale m_finale;
    EarthSegment m_earth;
    // The remembered whole second of each move handler's first move, on the
    // scheduler's steady clock so that midnight does not matter.
    std::optional<int64_t> m_firstMoveTime_s[MoveSources];
};

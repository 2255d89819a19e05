#pragma once

#include "runtime/time/Timer.h"

#include <cstdint>

class Program;
struct Stage;

// The logo: LOGOTimer steps it through its frames, from stars to the neon logo or back,
// and SwinTimer makes the neon logo flicker. The opening cycle starts, stops and aims both.
class LogoAnimation {
public:
    LogoAnimation(Program& program, Stage& stage);

    // The logo forms out of stars, frame by frame up to the neon logo.
    void formFromStars();
    // The frames stop and the neon logo flickers, from its first flicker step.
    void flicker();
    // The flicker stops and the logo dissolves into stars, from the last star frame back.
    void dissolveIntoStars();
    // Both timers stop; the logo keeps its picture.
    void stop();

    // A read-only view of the animation for the tests.
    bool stepping() const { return LOGOTimer.enabled(); }
    bool flickering() const { return SwinTimer.enabled(); }
    int16_t frame() const { return LogoFrame; }
    bool forward() const { return LogoForward; }
    int16_t flickerStep() const { return SwinStep; }

private:
    // LOGOTimer steps the frames from that one on.
    void stepFrom(int16_t frame, bool forward);
    void LOGOTimer_Timer();
    void SwinTimer_Timer();

    Program& m_program;
    Stage& m_stage;
    Timer LOGOTimer;
    Timer SwinTimer;
    int16_t LogoFrame { 0 };
    bool LogoForward { false };
    int16_t SwinStep { 0 };
};

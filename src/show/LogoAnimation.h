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

    Timer LOGOTimer;
    Timer SwinTimer;
    int16_t LogoFrame { 0 };
    bool LogoForward { false };
    int16_t SwinStep { 0 };

    void LOGOTimer_Timer();
    void SwinTimer_Timer();

private:
    Program& m_program;
    Stage& m_stage;
};

#pragma once

#include "runtime/time/Timer.h"

#include <cstdint>

class LogoAnimation;
class Program;
class Skyline;
struct Stage;

// The opening cycle: MEGATimer counts its steps and at eight of them starts, stops or
// re-aims the logo's and the skyline's timers and shows the banners; Tiptimer uncovers
// the slogan. The show starts with it, and the finale returns to it.
class OpeningCycle {
public:
    // MEGATimer's steps and their length; the last step starts the cycle again.
    static constexpr int16_t OpeningSteps = 312;
    static constexpr int MegaStep_ms = 100;
    static constexpr int64_t OpeningCycle_ms = int64_t(OpeningSteps) * MegaStep_ms;

    OpeningCycle(Program& program, Stage& stage, LogoAnimation& logo, Skyline& skyline);

    Timer MEGATimer;
    Timer Tiptimer;
    int16_t MegaStep { 0 };
    // 1 until the first cycle has shown the banner asking for C.
    int16_t FirstRound { 0 };

    void MEGATimer_Timer();
    void Tiptimer_Timer();

private:
    Program& m_program;
    Stage& m_stage;
    LogoAnimation& m_logo;
    Skyline& m_skyline;
};

#pragma once

#include "runtime/time/Timer.h"

#include <cstdint>

class OpeningCycle;
class Program;
struct Stage;

// The skyline: SKYTimer lights it up frame by frame or lets it go dark, and shows or
// hides the banner asking for C with it after the opening cycle's first round.
class Skyline {
public:
    Skyline(Program& program, Stage& stage, const OpeningCycle& opening);

    Timer SKYTimer;
    int16_t SkyFrame { 0 };
    bool SkyForward { false };

    void SKYTimer_Timer();

private:
    Program& m_program;
    Stage& m_stage;
    const OpeningCycle& m_opening;
};

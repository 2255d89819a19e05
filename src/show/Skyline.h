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

    // The skyline lights up from its first frame.
    void lightUp();
    // The skyline goes dark from its last frame.
    void goDark();
    // SKYTimer stops; the skyline keeps its picture.
    void stop();

    // A read-only view of the skyline for the tests.
    bool stepping() const { return SKYTimer.enabled(); }
    int16_t frame() const { return SkyFrame; }
    bool forward() const { return SkyForward; }

private:
    // SKYTimer steps the frames from that one on.
    void stepFrom(int16_t frame, bool forward);
    void SKYTimer_Timer();

    Program& m_program;
    Stage& m_stage;
    const OpeningCycle& m_opening;
    Timer SKYTimer;
    int16_t SkyFrame { 0 };
    bool SkyForward { false };
};

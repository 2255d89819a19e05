#pragma once

#include "runtime/time/Timer.h"

#include <cstdint>

class EarthSegment;
class OpeningCycle;
class Program;
struct Module1;
struct Stage;

// The finale: a minute into the earth segment EndeTimer's first step hands over (Teil3),
// the next ones bring in the finale pictures on the image-effect layer, and the last
// restores the stage and restarts the opening cycle from step 0.
class Finale {
public:
    // How long after C or the last arrow key the finale's first step comes.
    static constexpr int Minute_ms = 60000;

    Finale(Program& program, Stage& stage, Module1& globals, OpeningCycle& opening, EarthSegment& earth);

    // A new segment's finale: from its first step, a minute from now.
    void start();
    // The minute before the first step counts again from now; the steps stay as they are.
    void restartMinute();

    // A read-only view of the finale for the tests.
    bool running() const { return EndeTimer.enabled(); }
    int16_t step() const { return EndeStep; }
    int stepInterval_ms() const { return EndeTimer.interval_ms(); }

private:
    void EndeTimer_Timer();
    void Teil3();

    Stage& m_stage;
    Module1& m_globals;
    OpeningCycle& m_opening;
    EarthSegment& m_earth;
    Timer EndeTimer;
    int16_t EndeStep { 0 };
};

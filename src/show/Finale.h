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
    Finale(Program& program, Stage& stage, Module1& globals, OpeningCycle& opening, EarthSegment& earth);

    Timer EndeTimer;
    int16_t EndeStep { 0 };

    void EndeTimer_Timer();
    void Teil3();

private:
    Stage& m_stage;
    Module1& m_globals;
    OpeningCycle& m_opening;
    EarthSegment& m_earth;
};

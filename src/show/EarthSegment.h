#pragma once

#include "runtime/time/Timer.h"

#include <QString>

class Finale;
class LogoAnimation;
class OpeningCycle;
class Program;
class Skyline;
struct Module1;
struct Stage;

// The earth and world clock segment that C opens (teil2): the opening cycle stops, the
// earth shows as a video (AVITimer starts it) or a still picture, and the home clock
// names the selected city and its time (FFM_Reset); the finale follows a minute later.
class EarthSegment {
public:
    EarthSegment(Program& program, Stage& stage, Module1& globals, OpeningCycle& opening, LogoAnimation& logo,
                 Skyline& skyline, Finale& finale);

    Timer AVITimer;

    void teil2();
    void AVITimer_Timer();
    void FFM_Reset();
    // The earth video's file.
    QString earthVideo() const;

private:
    Program& m_program;
    Stage& m_stage;
    Module1& m_globals;
    OpeningCycle& m_opening;
    LogoAnimation& m_logo;
    Skyline& m_skyline;
    Finale& m_finale;
};

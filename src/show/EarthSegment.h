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

    void teil2();
    void FFM_Reset();
    // AVITimer stops: the video waits for no more ticks of this segment.
    void stopVideoTimer();
    // The earth video's file.
    QString earthVideo() const;

    // A read-only view of the segment for the tests.
    bool videoTimerRunning() const { return AVITimer.enabled(); }

private:
    void AVITimer_Timer();

    Program& m_program;
    Stage& m_stage;
    Module1& m_globals;
    OpeningCycle& m_opening;
    LogoAnimation& m_logo;
    Skyline& m_skyline;
    Finale& m_finale;
    Timer AVITimer;
};

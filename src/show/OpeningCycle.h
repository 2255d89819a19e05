#pragma once

#include "runtime/time/Timer.h"

#include <cstdint>
#include <optional>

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

    // Step 0 of a first round, whose banner asking for C comes at step 197; the count of
    // the steps goes on as it ran.
    void toFirstRound();
    // The cycle starts again from step 0 of a first round, its steps counted from now.
    void restart();
    // MEGATimer stops: the cycle stays at its step.
    void stop();

    // A read-only view of the cycle for the tests and the tour.
    bool running() const { return MEGATimer.enabled(); }
    int16_t step() const { return MegaStep; }
    bool inFirstRound() const { return FirstRound == 1; }
    bool wiping() const { return Tiptimer.enabled(); }
    // Milliseconds from now to the cycle's last step, counted on MEGATimer's own ticks:
    // none while it stands and before its first tick, which on the real clock may come
    // late behind the window's set-up and restart the count.
    std::optional<int64_t> untilLastStep_ms() const;

private:
    void MEGATimer_Timer();
    void Tiptimer_Timer();

    Program& m_program;
    Stage& m_stage;
    LogoAnimation& m_logo;
    Skyline& m_skyline;
    Timer MEGATimer;
    Timer Tiptimer;
    int16_t MegaStep { 0 };
    // 1 until the first cycle has shown the banner asking for C.
    int16_t FirstRound { 0 };
};

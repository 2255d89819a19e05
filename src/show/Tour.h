#pragma once

#include "runtime/program/Module1.h"
#include "runtime/time/Timer.h"
#include "show/Finale.h"

class Program;
class TavoForm;

// The show played by itself, for a screen-saver daemon's window, where no key reaches the
// show: after an opening cycle it presses C, then Right at a steady pace until all 21
// cities have shown, and once the finale has given the stage back to the opening cycle
// the round starts again. It presses the keys through the form's own key handlers, so
// what shows is what those keys would show.
class Tour {
public:
    // 20 steps from the first city to the last, all within the segment's minute.
    static constexpr int CityStep_ms = 2800;
    static constexpr int CitySteps = Module1::CityCount - 1;
    static_assert(CitySteps * CityStep_ms < Finale::Minute_ms, "the last city shows before the finale");
    // How often the tour looks whether the opening cycle runs (at the start, and after
    // the finale); no multiple of the finale's whole seconds, so a look never falls on
    // the tick that ends it.
    static constexpr int CycleWatch_ms = 950;

    Tour(Program& program, TavoForm& form);

private:
    enum class Phase { AwaitingCycle, Opening, Cities };

    void TourTimer_Timer();
    // A key as the form hears it: its key-down code, then its character if it types one.
    void press(int16_t keyCode, int16_t character);

    Program& m_program;
    TavoForm& m_form;
    Phase m_phase { Phase::AwaitingCycle };
    int m_citySteps { 0 };
    Timer TourTimer;
};

#include "show/Tour.h"

#include "runtime/program/Program.h"
#include "show/CommandKeys.h"
#include "show/TavoForm.h"

namespace {

using namespace CommandKeys;

constexpr int16_t NoCharacter = 0;

} // namespace

Tour::Tour(Program& program, TavoForm& form)
    : m_program(program)
    , m_form(form)
    , TourTimer(program, "TourTimer", [this] { TourTimer_Timer(); }, CycleWatch_ms, true)
{
}

void Tour::TourTimer_Timer()
{
    switch (m_phase) {
    case Phase::AwaitingCycle: { // C half a step after the cycle's last step
        // Half a step, so that the last step has run and no tick of the cycle shares the
        // key's moment: every round at the same moment of its cycle.
        if (const auto untilLastStep_ms = m_form.opening().untilLastStep_ms()) {
            m_phase = Phase::Opening;
            TourTimer.setInterval(int(*untilLastStep_ms + OpeningCycle::MegaStep_ms / 2));
        }
        break;
    }
    case Phase::Opening: // the world clock opens over the earth
        press(KeyC, KeyNumpad3OrLowerC);
        m_phase = Phase::Cities;
        m_citySteps = 0;
        TourTimer.setInterval(CityStep_ms);
        break;
    case Phase::Cities: // the next city; the finale follows a minute after the last
        press(KeyRight, NoCharacter);
        if (++m_citySteps == CitySteps) {
            // The finale's last step restarts the opening cycle.
            m_phase = Phase::AwaitingCycle;
            TourTimer.setInterval(CycleWatch_ms);
        }
        break;
    }
}

void Tour::press(int16_t keyCode, int16_t character)
{
    m_program.dispatch("Form_KeyDown", keyCode, [&] { m_form.Form_KeyDown(keyCode, 0); });
    if (character != NoCharacter)
        m_program.dispatch("Form_KeyPress", character, [&] { m_form.Form_KeyPress(character); });
}

#include "show/Tour.h"

#include "clock/CommandKeys.h"
#include "screen/TavoForm.h"
#include "stage/Program.h"

namespace {

using namespace CommandKeys;

constexpr int16_t NoCharacter = 0;

} // namespace

Tour::Tour(Program& program, TavoForm& form)
    : TourTimer(program, "TourTimer", [this] { TourTimer_Timer(); }, OpeningCycle_ms, true)
    , m_program(program)
    , m_form(form)
{
}

void Tour::TourTimer_Timer()
{
    switch (m_phase) {
    case Phase::Opening: // the world clock opens over the earth
        press(KeyC, KeyNumpad3OrLowerC);
        m_phase = Phase::Cities;
        m_citySteps = 0;
        TourTimer.setInterval(CityStep_ms);
        break;
    case Phase::Cities: // the next city; the finale follows a minute after the last
        press(KeyRight, NoCharacter);
        if (++m_citySteps == CitySteps) {
            m_phase = Phase::Finale;
            TourTimer.setInterval(FinaleWatch_ms);
        }
        break;
    case Phase::Finale: // the finale's last step restarts the opening cycle
        if (m_form.MEGATimer.enabled()) {
            m_phase = Phase::Opening;
            TourTimer.setInterval(OpeningCycle_ms);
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

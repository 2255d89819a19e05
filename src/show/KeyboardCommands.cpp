// Keyboard commands: C opens the earth and clock segment, the arrow keys step the home
// clock through the cities, every other key ends the show.
#include "show/TavoForm.h"

#include "runtime/controls/KeyMapping.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"
#include "show/CommandKeys.h"

#include <QKeyEvent>

namespace {

using namespace CommandKeys;

constexpr int16_t LastCity = 20;

bool isCommand(int16_t code)
{
    return code == KeyNumpad3OrLowerC || code == KeyC || code == KeyLeft || code == KeyRight;
}

} // namespace

void TavoForm::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const int16_t keyCode = KeyMapping::virtualKey(event->key(), event->modifiers());
    const int16_t shift = int16_t((event->modifiers() & Qt::ShiftModifier ? 1 : 0)
                                  | (event->modifiers() & Qt::ControlModifier ? 2 : 0)
                                  | (event->modifiers() & Qt::AltModifier ? 4 : 0));
    Scheduler& scheduler = program().scheduler();
    // Both handlers of the key count from its moment: the character's teil2 starts the
    // segment's timers as of the key, however long the key-down's teil2 took.
    scheduler.asOf(scheduler.elapsed_ms(), [&] {
        program().dispatch("Form_KeyDown", keyCode, [&] { Form_KeyDown(keyCode, shift); });
        // A key that is no command ends the show at its key-down, before its character;
        // when the system asked for the password there instead, that was the key's one
        // question.
        if (!isCommand(keyCode))
            return;
        if (const auto keyAscii = KeyMapping::characterCode(event->text()))
            program().dispatch("Form_KeyPress", *keyAscii, [&] { Form_KeyPress(*keyAscii); });
    });
}

void TavoForm::Form_KeyDown(int16_t KeyCode, int16_t)
{
    commandKey(KeyCode);
}

void TavoForm::Form_KeyPress(int16_t KeyAscii)
{
    commandKey(KeyAscii);
}

void TavoForm::commandKey(int16_t code)
{
    if (m_globals.OsPlatform == 2 && !isCommand(code)) {
        endOnInput();
        return;
    }
    if (code == KeyNumpad3OrLowerC || code == KeyC) {
        m_earth.teil2();
    } else {
        if (code == KeyLeft)
            m_globals.CityIndex = m_globals.CityIndex > 0 ? int16_t(m_globals.CityIndex - 1) : LastCity;
        if (code == KeyRight)
            m_globals.CityIndex = m_globals.CityIndex < LastCity ? int16_t(m_globals.CityIndex + 1) : int16_t(0);
        if (code == KeyLeft || code == KeyRight) {
            m_earth.FFM_Reset();
            m_finale.restartMinute();
        }
    }
    if (!isCommand(code))
        endOnInput();
}

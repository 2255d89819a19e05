#include "app/RunMode.h"

#include "idle/IdleSwitch.h"

RunMode RunMode::of(const QString& argumentText)
{
    RunMode mode;
    mode.idle_s = IdleSwitch::parse(argumentText, &mode.badSwitch);
    if (mode.idle_s || !mode.badSwitch.isEmpty())
        return mode;
    mode.hack = HackSwitches::parse(argumentText, &mode.badSwitch);
    if (mode.hack) {
        mode.modeSwitch = QStringLiteral("/S");
    } else if (mode.badSwitch.isEmpty()) {
        const QString cut = argumentText.left(2).toUpper();
        mode.modeSwitch = cut.isEmpty() ? QStringLiteral("/S") : cut;
    }
    return mode;
}

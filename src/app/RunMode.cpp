#include "app/RunMode.h"

RunMode RunMode::of(const QString& argumentText)
{
    RunMode mode;
    mode.hack = HackSwitches::parse(argumentText, &mode.badHackSwitch);
    if (mode.hack) {
        mode.modeSwitch = QStringLiteral("/S");
    } else if (mode.badHackSwitch.isEmpty()) {
        const QString cut = argumentText.left(2).toUpper();
        mode.modeSwitch = cut.isEmpty() ? QStringLiteral("/S") : cut;
    }
    return mode;
}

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
        // "/S" takes the stored options; a hack's switch after it would look as if it were
        // taken, so the show says it is not.
        const QString rest = argumentText.mid(2).trimmed();
        if (mode.modeSwitch == "/S" && !rest.isEmpty())
            mode.ignoredNote = QStringLiteral("\"%1\" after /S is ignored: the show runs with the stored options")
                                   .arg(rest);
    }
    return mode;
}

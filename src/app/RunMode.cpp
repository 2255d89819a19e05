#include "app/RunMode.h"

#include "idle/IdleSwitch.h"

namespace {

using Mode = RunMode::Mode;

// The mode of the first two characters of the argument text, upper-cased; none of them
// is the show.
Mode modeOfSwitch(const QString& cut)
{
    if (cut.isEmpty() || cut == "/S")
        return Mode::Show;
    if (cut == "/C")
        return Mode::Options;
    if (cut == "/P")
        return Mode::Preview;
    if (cut == "/A")
        return Mode::Password;
    return Mode::None;
}

} // namespace

RunMode RunMode::of(const QString& argumentText)
{
    RunMode mode;
    mode.idle_s = IdleSwitch::parse(argumentText, &mode.badSwitch);
    if (mode.idle_s)
        mode.mode = Mode::Idle;
    if (mode.idle_s || !mode.badSwitch.isEmpty())
        return mode;
    mode.hack = HackSwitches::parse(argumentText, &mode.badSwitch);
    if (mode.hack) {
        mode.mode = Mode::Show;
    } else if (mode.badSwitch.isEmpty()) {
        mode.mode = modeOfSwitch(argumentText.left(2).toUpper());
        // "/S" takes the stored options; a hack's switch after it would look as if it were
        // taken, so the show says it is not.
        const QString rest = argumentText.mid(2).trimmed();
        if (mode.mode == Mode::Show && !rest.isEmpty())
            mode.ignoredNote = QStringLiteral("\"%1\" after /S is ignored: the show runs with the stored options")
                                   .arg(rest);
    }
    return mode;
}

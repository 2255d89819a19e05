#include "app/RunMode.h"

#include "idle/IdleSwitch.h"

#include <QStringList>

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

bool isFill(const QString& word)
{
    return word == "--fill" || word == "-fill";
}

} // namespace

RunMode RunMode::of(const QString& argumentText)
{
    RunMode mode;
    // "--idle SECONDS --fill": the starter's own switch is what stands before the fill.
    const QStringList words = argumentText.split(' ', Qt::SkipEmptyParts);
    const QString idleText = words.size() == 3 && isFill(words.last())
        ? argumentText.left(argumentText.lastIndexOf(words.last()))
        : argumentText;
    mode.idle_s = IdleSwitch::parse(idleText, &mode.badSwitch);
    mode.fill = mode.idle_s && idleText != argumentText;
    if (mode.idle_s)
        mode.mode = Mode::Idle;
    if (mode.idle_s || !mode.badSwitch.isEmpty())
        return mode;
    mode.hack = HackSwitches::parse(argumentText, &mode.badSwitch);
    if (mode.hack) {
        mode.mode = Mode::Show;
        mode.fill = mode.hack->fill;
    } else if (mode.badSwitch.isEmpty()) {
        mode.mode = modeOfSwitch(argumentText.left(2).toUpper());
        if (mode.mode != Mode::Show)
            return mode;
        // "/S" takes the stored options and the fill of the screen; another hack's switch
        // after it would look as if it were taken, so the show says it is not.
        QStringList rest = argumentText.mid(2).split(' ', Qt::SkipEmptyParts);
        mode.fill = rest.removeIf(isFill) > 0;
        if (!rest.isEmpty())
            mode.ignoredNote = QStringLiteral("\"%1\" after /S is ignored: the show runs with the stored options")
                                   .arg(rest.join(' '));
    }
    return mode;
}

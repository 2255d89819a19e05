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

// The first argument as it stands, blanks before it included: " /s" is not "/s".
QString firstArgument(const QString& argumentText)
{
    qsizetype start = 0;
    while (start < argumentText.size() && argumentText[start] == ' ')
        ++start;
    const qsizetype end = argumentText.indexOf(' ', start);
    return argumentText.left(end < 0 ? argumentText.size() : end);
}

// The questions a newcomer asks first, answered without a run.
std::optional<Mode> questionOf(const QString& argumentText)
{
    const QString first = firstArgument(argumentText);
    if (first == "--help" || first == "-h")
        return Mode::Help;
    if (first == "--version")
        return Mode::Version;
    return std::nullopt;
}

void refuseUnknown(RunMode& mode, const QString& word)
{
    mode.mode = Mode::None;
    mode.badSwitch = QStringLiteral("unknown switch \"%1\"; see chronivex --help").arg(word);
    mode.badSwitchStatus = 2;
}

} // namespace

RunMode RunMode::of(const QString& argumentText)
{
    RunMode mode;
    if (const std::optional<Mode> question = questionOf(argumentText)) {
        mode.mode = *question;
        return mode;
    }
    // "--idle SECONDS --fill": the starter's own switch is what stands before the fill.
    const QStringList words = argumentText.split(' ', Qt::SkipEmptyParts);
    const QString idleText = words.size() == 3 && HackSwitches::isFill(words.last())
        ? argumentText.left(argumentText.lastIndexOf(words.last()))
        : argumentText;
    mode.idle_s = IdleSwitch::parse(idleText, &mode.badSwitch);
    mode.fill = mode.idle_s && idleText != argumentText;
    if (mode.idle_s)
        mode.mode = Mode::Idle;
    if (mode.idle_s || !mode.badSwitch.isEmpty())
        return mode;
    QString unknown;
    mode.hack = HackSwitches::parse(argumentText, &mode.badSwitch, &unknown);
    if (!unknown.isEmpty()) {
        refuseUnknown(mode, unknown);
    } else if (mode.hack) {
        mode.mode = Mode::Show;
        mode.fill = mode.hack->fill;
    } else if (mode.badSwitch.isEmpty()) {
        mode.mode = modeOfSwitch(argumentText.left(2).toUpper());
        // Any other switch still starts nothing, but no longer ends as if it had succeeded.
        if (mode.mode == Mode::None)
            refuseUnknown(mode, firstArgument(argumentText));
        if (mode.mode != Mode::Show)
            return mode;
        // "/S" takes the stored options and the fill of the screen; another hack's switch
        // after it would look as if it were taken, so the show says it is not.
        QStringList rest = argumentText.mid(2).split(' ', Qt::SkipEmptyParts);
        mode.fill = rest.removeIf(HackSwitches::isFill) > 0;
        if (!rest.isEmpty())
            mode.ignoredNote = QStringLiteral("\"%1\" after /S is ignored: the show runs with the stored options")
                                   .arg(rest.join(' '));
    }
    return mode;
}

#include "idle/IdleSwitch.h"

#include <QStringList>
#include <algorithm>

namespace {

// Digits only: no sign, no blank, no fraction, no other base.
bool wholeNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The text as the refusal shows it, on its one line: a line end or another control
// character as its C escape.
QString shown(const QString& text)
{
    QString line;
    for (const QChar c : text) {
        if (c == '\n')
            line += QStringLiteral("\\n");
        else if (c == '\t')
            line += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
            line += c;
    }
    return line;
}

} // namespace

std::optional<int> IdleSwitch::parse(const QString& argumentText, QString* error)
{
    error->clear();
    const QStringList words = argumentText.split(' ', Qt::SkipEmptyParts);
    // As for a daemon's switches, a blank before the first argument keeps it a mode switch.
    if (words.isEmpty() || argumentText.startsWith(' ') || (words.first() != "--idle" && words.first() != "-idle"))
        return std::nullopt;

    const QString delay = words.mid(1).join(' ');
    bool inRange = false;
    const int delay_s = delay.toInt(&inRange);
    if (words.size() == 2 && wholeNumber(delay) && inRange && delay_s >= 1 && delay_s <= MaxDelay_s)
        return delay_s;
    *error = QStringLiteral("%1 takes a whole number of seconds from 1 to %2").arg(words.first()).arg(MaxDelay_s);
    if (!delay.isEmpty())
        *error += QStringLiteral(", not \"%1\"").arg(shown(delay));
    return std::nullopt;
}

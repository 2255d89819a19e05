/*
 * Splits the argument into switch and id text, then picks the line that fits how the id failed.
 */
#include "app/HostWindowLine.h"

QString HostWindowLine::absent(const QString& argumentText, int32_t window)
{
    // "/p 12" gives "/P" here and "12" below.
    const QString modeSwitch = argumentText.left(2).toUpper();
    const QString rest = argumentText.mid(2).trimmed();
    const QString rule = QStringLiteral("%1 takes the window id in decimal or &H hex, as the settings program passes it")
                             .arg(modeSwitch);
    // Tested before zero, so a bare switch isn't quoted as empty text.
    if (rest.isEmpty())
        return QStringLiteral("%1 without a window id: %2").arg(modeSwitch, rule);
    if (window == 0)
        return QStringLiteral("\"%1\" reads as 0: %2").arg(rest, rule);
    return QStringLiteral("\"%1\" reads as %2: no window has that id").arg(rest).arg(window);
}

/*
 * Turns Qt's standard offset, seconds east of UTC, into minutes west: 3600 gives -60.
 */
#include "platform/LinuxTimeZone.h"

#include <QDateTime>
#include <QTimeZone>

int32_t LinuxTimeZone::timeZoneBias_min() const
{
    return -QTimeZone::systemTimeZone().standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

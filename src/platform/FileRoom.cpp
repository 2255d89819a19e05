/*
 * Checks the limit on open files, raising the soft one where needed.
 */
#include "platform/FileRoom.h"

#include <algorithm>
#include <sys/resource.h>

QString FileRoom::refusal()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= rlim_t(Needed))
        return {};
    limit.rlim_cur = std::min(rlim_t(Needed), limit.rlim_max);
    // Success alone is not enough: a hard limit of 32 is set without error, yet stays below 64.
    if (::setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= rlim_t(Needed))
        return {};
    return QStringLiteral("the process may keep only %1 files open at once (ulimit -n); this mode needs %2")
        .arg(qulonglong(limit.rlim_max))
        .arg(Needed);
}

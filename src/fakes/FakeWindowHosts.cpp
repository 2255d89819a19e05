/*
 * Answers from the test's map; an unknown window measures 0 x 0.
 */
#include "fakes/FakeWindowHosts.h"

QRect FakeWindowHosts::clientRect(int64_t window) const
{
    const auto host = hostWindows.find(window);
    return host == hostWindows.end() ? QRect() : host->second;
}

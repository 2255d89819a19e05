/*
 * Leaves by _exit on Wayland, flushing stdio first because _exit does not.
 */
#include "app/ProcessEnd.h"

#include "platform/WaylandDisplay.h"

#include <cstdio>
#include <unistd.h>

int ProcessEnd::withStatus(int status)
{
    if (WaylandDisplay::inUse()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}

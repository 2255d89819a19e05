#pragma once

#include "runtime/program/Desktop.h"
#include "runtime/program/Process.h"
#include "runtime/program/SystemServices.h"
#include "runtime/program/TimeZone.h"
#include "runtime/program/WindowHosts.h"

// Everything the program asks of the operating system, part by part. Handlers never call
// X11, Qt's screen or the system clock directly; tests put a scriptable fake in its place.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Desktop& desktop() = 0;
    virtual WindowHosts& windowHosts() = 0;
    virtual SystemServices& systemServices() = 0;
    virtual Process& process() = 0;
    virtual TimeZone& timeZone() = 0;
};

/*
 * Records restarts and the end for a test to read.
 */
#include "fakes/FakeProcess.h"

void FakeProcess::startAnew(char* const argv[])
{
    QStringList arguments;
    // The list must end with a null pointer.
    for (char* const* argument = argv; *argument; ++argument)
        arguments << QString::fromLocal8Bit(*argument);
    startsAnew.push_back(arguments);
}

void FakeProcess::terminate(int exitCode)
{
    terminatedWith = exitCode;
    throw ProgramEnd { exitCode };
}

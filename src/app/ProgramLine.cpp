/*
 * Prints one prefixed line to stderr, converted to the local encoding.
 */
#include "app/ProgramLine.h"

#include <QString>
#include <cstdio>

void ProgramLine::say(const QString& text)
{
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(text));
}

#pragma once

#include "daemon/HackSwitches.h"

#include <QString>
#include <optional>

// What the argument text asks of a run, decided once before anything starts: the program
// reads it to choose a display, the start-up to create the form of the mode.
struct RunMode {
    // The mode switch: "/S" for a hack's command line or no arguments, else the first two
    // characters of the argument text, upper-cased; empty for a refused command line and
    // for the idle starter, which creates no form.
    QString modeSwitch;
    // The switches of a hack's command line.
    std::optional<HackSwitches> hack;
    // The idle starter's delay (--idle SECONDS): the program waits for the session to be
    // idle that long and starts the show, as often as that comes.
    std::optional<int> idle_s;
    // Why the command line is refused; empty when it is not.
    QString badSwitch;
    // What the show ignores after "/S" ("/S --video"), said in one line; empty when nothing.
    QString ignoredNote;

    static RunMode of(const QString& argumentText);
};

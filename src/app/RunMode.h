#pragma once

#include "daemon/HackSwitches.h"

#include <QString>
#include <optional>

// What the argument text asks of a run, decided once before anything starts: the program
// reads it to choose a display, the start-up to create the form of the mode.
struct RunMode {
    // The mode switch: "/S" for a hack's command line or no arguments, else the first two
    // characters of the argument text, upper-cased; empty for a refused hack command line.
    QString modeSwitch;
    // The switches of a hack's command line.
    std::optional<HackSwitches> hack;
    // Why a hack's command line is refused; empty when it is not.
    QString badHackSwitch;
    // What the show ignores after "/S" ("/S --video"), said in one line; empty when nothing.
    QString ignoredNote;

    static RunMode of(const QString& argumentText);
};

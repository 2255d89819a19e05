/*
 * Turns the arguments into a run mode and executes it; a bad switch ends the program first, with
 * the mode's status.
 */
#include "app/Launch.h"
#include "app/ProgramLine.h"
#include "app/RunMode.h"

int main(int argc, char** argv)
{
    Launch launch(argc, argv);
    const RunMode mode = RunMode::of(launch.argumentText());
    if (!mode.badSwitch.isEmpty()) {
        ProgramLine::say(mode.badSwitch);
        return mode.badSwitchStatus;
    }
    if (!mode.ignoredNote.isEmpty())
        ProgramLine::say(mode.ignoredNote);
    return launch.exec(mode);
}

#pragma once

#include "daemon/HackSwitches.h"

#include <QString>
#include <optional>

// What the argument text asks of a run, decided once before anything starts: the program
// reads it to choose a display, the start-up to create the form of the mode.
struct RunMode {
    enum class Mode {
        // "/S", no arguments, or a hack's command line: the show.
        Show,
        // "/C": the options dialog.
        Options,
        // "/P <window>": the preview in the settings dialog's pane.
        Preview,
        // "/A <window>": the password change, which creates no form.
        Password,
        // "--idle SECONDS": the idle starter, which creates no form; its shows are processes
        // of their own.
        Idle,
        // "--help" or "-h", "--version": the usage or the version on stdout, no run.
        Help,
        Version,
        // Any other first two characters, which create no form, and a refused command line.
        None,
    };

    // The mode of the first argument: its first two characters, upper-cased, for the mode
    // switches.
    Mode mode { Mode::None };
    // The switches of a hack's command line.
    std::optional<HackSwitches> hack;
    // The idle starter's delay (--idle SECONDS): the program waits for the session to be
    // idle that long and starts the show, as often as that comes.
    std::optional<int> idle_s;
    // Why the command line is refused, in one line; empty when it is not.
    QString badSwitch;
    // The exit status of a refused command line: 2 for a switch the program does not know
    // (a script sees the failure that the silent end would hide), 1 for a bad value.
    int badSwitchStatus { 1 };
    // What the show ignores after "/S" ("/S --video"), said in one line; empty when nothing.
    QString ignoredNote;
    // The stage scaled to fill the screen or the window, keeping its shape: "--fill" after
    // "/S", after "--idle SECONDS" (for the shows it starts), or among a hack's switches.
    bool fill { false };

    static RunMode of(const QString& argumentText);

    // Shows a window or names one, so needs a display: Qt aborts where it cannot reach one.
    bool needsDisplay() const { return mode == Mode::Show || mode == Mode::Options || namesHostWindow(); }
    // May draw into a screen-saver daemon's window instead of a window of its own.
    bool mayDrawInDaemonWindow() const { return mode == Mode::Show; }
    // Names another program's X window, which must be there: the settings dialog's pane
    // that the preview draws in, the owner of the password change.
    bool namesHostWindow() const { return mode == Mode::Preview || mode == Mode::Password; }
};

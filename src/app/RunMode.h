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
    // Why the command line is refused; empty when it is not.
    QString badSwitch;
    // What the show ignores after "/S" ("/S --video"), said in one line; empty when nothing.
    QString ignoredNote;
    // The stage scaled to fill the screen or the window, keeping its shape: "--fill" after
    // "/S", after "--idle SECONDS" (for the shows it starts), or among a hack's switches.
    bool fill { false };

    static RunMode of(const QString& argumentText);

    // Shows a window, so needs a display: Qt aborts where it cannot reach one.
    bool needsDisplay() const { return mode == Mode::Show || mode == Mode::Options || mode == Mode::Preview; }
    // May draw into a screen-saver daemon's window instead of a window of its own.
    bool mayDrawInDaemonWindow() const { return mode == Mode::Show; }
    // Draws into another program's X window, the settings dialog's pane.
    bool drawsInPreviewPane() const { return mode == Mode::Preview; }
};

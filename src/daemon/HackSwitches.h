#pragma once

#include <QString>
#include <optional>

// The switches a screen-saver daemon and its settings program pass to a hack, with one or
// two leading hyphens ("-root", "--window-id 0x1a00007"). A command line whose first
// argument is one of them starts the show; the mode switches (/S, /C, /P, /A) keep their
// own rule for every other first argument.
struct HackSwitches {
    // Draw into the daemon's window (XSCREENSAVER_WINDOW), or the root window without one.
    bool root { false };
    // The window to draw into, as given (hexadecimal "0x..." or decimal); empty: none.
    QString windowId;
    // The stored option's text for this run only (VideoSetting); empty: the stored one.
    QString video;
    // Play the show by itself; unset: only in a daemon's window.
    std::optional<bool> tour;
    // Scale the stage to fill the window, keeping its shape.
    bool fill { false };

    // The switches of a hack command line; std::nullopt with *error empty when the first
    // argument is none of them, with *error saying what is wrong when one is bad, and
    // then *unknown (when given) holding a word that is no switch at all.
    static std::optional<HackSwitches> parse(const QString& argumentText, QString* error, QString* unknown = nullptr);
    // Whether the word is the switch that fills the screen ("-fill", "--fill"), which /S
    // and --idle take too.
    static bool isFill(const QString& word);
};

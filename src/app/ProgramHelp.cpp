/*
 * Supplies the fixed texts that answer --help and --version, each one literal that ends in a
 * newline and depends on no state of a run.
 */
#include "app/ProgramHelp.h"

#include <QString>

// The text is written by hand, not built from the parser: a switch that RunMode::of or
// HackSwitches gains, loses or renames must be changed here too, as must the 1 to 86400 range.
QString ProgramHelp::usage()
{
    // The compiler joins the adjacent pieces with nothing between them, so each piece needs its
    // own \n; without it two lines of the help would run together.
    return QStringLiteral(
        "Usage: chronivex [/S | /C | /P ID | /A ID | --idle SECONDS | SWITCH...]\n"
        "A screen saver: a city skyline, a world clock over the turning earth, a finale.\n"
        "\n"
        "Modes, the first argument:\n"
        "  /S                 the show, full screen (also with no argument)\n"
        "  /C                 the options dialog\n"
        "  /P ID              the preview inside the window ID, in decimal or &H hex,\n"
        "                     as the settings program passes it\n"
        "  /A ID              the password change for the window ID (on Linux the\n"
        "                     desktop's locker owns the password: nothing to change)\n"
        "  --idle SECONDS     the idle starter: the show after SECONDS (1 to 86400)\n"
        "                     without input, again after each later idle period\n"
        "\n"
        "The switches of a screen-saver daemon's hack, with one or two hyphens:\n"
        "  --root             draw into the daemon's window (XSCREENSAVER_WINDOW),\n"
        "                     or on the root window when there is none\n"
        "  --window-id ID     draw into the window ID (0x1a00007 or decimal)\n"
        "  --video, --still   the earth as a turning video, or as a still picture,\n"
        "                     for this run only\n"
        "  --tour, --no-tour  play the whole show by itself, or not (by default only\n"
        "                     in a daemon's window)\n"
        "  --fill             scale the stage to fill the daemon's window or the\n"
        "                     screen; also after /S and after --idle SECONDS\n"
        "\n"
        "  -h, --help         this text\n"
        "  --version          the version\n"
        "\n"
        "The setting (whether the earth turns as a video) is kept in\n"
        "$XDG_CONFIG_HOME/Tavorin/Tavorin.ini (by default ~/.config/Tavorin/Tavorin.ini).\n"
        "The manual: man 6 chronivex.\n");
}

QString ProgramHelp::version()
{
    // CHRONIVEX_VERSION must be a macro that expands to a quoted literal, since it is joined to
    // its neighbours at compile time: "1.2" would give "chronivex 1.2" and a newline.
    return QStringLiteral("chronivex " CHRONIVEX_VERSION "\n");
}

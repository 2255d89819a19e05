#pragma once

#include <QStringList>
#include <vector>

struct RunMode;

// The program's process from main's arguments to its exit status: the process prepared
// before anything else, then the run of the mode the arguments ask for, with the steps
// before Qt starts and after its event loop that a run does not know of.
class Launch {
public:
    // Prepares the process first, before any file is opened or Qt starts (ProcessStart);
    // then reads the arguments.
    Launch(int& argc, char** argv);

    // The arguments joined by blanks: the text the mode is read from.
    QString argumentText() const { return m_arguments.join(' '); }
    // Runs the mode: the idle starter, or a run that creates the form of the mode, if any,
    // on the display it needs. Returns the exit status; a run in a daemon's window that a
    // close request ends ends the process by that request's signal instead.
    int exec(const RunMode& mode);

private:
    int& m_argc;
    char** m_argv;
    // Qt takes its own arguments out of argv; a start anew needs them all.
    std::vector<char*> m_wholeArgv;
    QStringList m_arguments;
};

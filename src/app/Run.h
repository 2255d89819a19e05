#pragma once

#include "app/Forms.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"

#include <QString>
#include <memory>

class OutputMirrors;
class Platform;
class Scheduler;
class Trace;
struct RunMode;

// One run of the program on the platform and clock it is given: Program, the globals,
// the forms, the trace of handler entries when one is asked for, and the show's mirrors
// on the other outputs when it has a window of its own. The program builds it
// on Linux and the real clock; the renderer, the tests and the benchmarks on the fake
// platform and the virtual clock.
class Run {
    // Declared first so that it outlives everything that may still enter a handler.
    std::unique_ptr<Trace> m_trace;

public:
    Run(Platform& platform, Scheduler& scheduler);
    ~Run();

    // Records every handler entry in the file at path (a LocalPath: the system's bytes) from
    // now on, after what it holds when append; false, with *error saying why, when the file
    // cannot be written.
    bool traceTo(const QString& path, bool append, QString* error);
    // Main as the run's first event: the globals filled, the form of the mode created.
    void start(const RunMode& mode);
    // Asks every loaded form to close, as when the session ends.
    void closeForms();
    // For a show in a full-screen window of its own, its mirror on every other output
    // from now on, for as long as the run lasts; none for any other run. fill: each
    // mirror scales the stage to fill its output.
    void mirrorOnOtherOutputs(bool fill);

    Program program;
    Module1 globals;
    Forms forms;

private:
    // Declared last: the mirrors draw the show's form and pass their input to it.
    std::unique_ptr<OutputMirrors> m_mirrors;
};

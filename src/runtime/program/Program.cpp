/*
 * Runs event handlers behind one gate and turns a run-time error or a thrown ProgramEnd into the
 * scheduler's quit. Once an end or the last form's unload sets m_ended, later dispatches return
 * without running their handler.
 */
#include "runtime/program/Program.h"

#include "runtime/program/Platform.h"
#include "runtime/program/RuntimeError.h"
#include "runtime/time/Scheduler.h"
#include "runtime/time/Trace.h"

Program::Program(Platform& platform, Scheduler& scheduler)
    : m_platform(platform), m_scheduler(scheduler)
{
}

Screen Program::screen() const
{
    return Screen(m_platform.desktop().screenSize_px(), m_platform.desktop().twipsPerPixel());
}

void Program::dispatch(const std::function<void()>& handler)
{
    if (m_ended)
        return;
    try {
        handler();
    } catch (const RuntimeError& error) {
        m_platform.process().reportRuntimeError(error.report());
        // A throw from inside a catch block passes by the sibling catch below, so a ProgramEnd
        // from terminate needs this try of its own.
        try {
            m_platform.process().terminate(1);
        } catch (const ProgramEnd& end) {
            endHere(end.exitCode);
        }
    } catch (const ProgramEnd& end) {
        endHere(end.exitCode);
    }
}

void Program::dispatch(const char* name, int number, const std::function<void()>& handler)
{
    // Tests m_ended here too, so a handler about to be dropped leaves no trace entry.
    if (m_trace && name && !m_ended)
        m_trace->entry(m_scheduler.elapsed_ms(), m_scheduler.moment_ms(), name, number);
    dispatch(handler);
}

void Program::endHere(int exitCode)
{
    // Nothing is delivered any more, as when the process is gone.
    m_ended = true;
    m_scheduler.quit(exitCode);
}

void Program::formLoaded()
{
    ++m_loadedForms;
}

void Program::formUnloaded()
{
    // Unloading one of two forms leaves 1 and the program runs on; the next gives 0 and quits with
    // code 0. A handler that unloads the last form still runs to its end.
    if (--m_loadedForms == 0) {
        m_ended = true;
        m_scheduler.quit(0);
    }
}

#pragma once

#include "runtime/files/SettingsStore.h"
#include "runtime/program/Rnd.h"
#include "runtime/program/Screen.h"
#include "runtime/time/EventDispatch.h"

#include <functional>

class Platform;
class Scheduler;
class Trace;

// One run of the program: the services every handler reaches (platform, clock, screen,
// settings, random numbers) and the rule that the program lives while a form is loaded.
class Program : public EventDispatch {
public:
    Program(Platform& platform, Scheduler& scheduler);

    Platform& platform() { return m_platform; }
    Scheduler& scheduler() override { return m_scheduler; }
    // Read from the platform each time: a test may set the screen before the form loads.
    Screen screen() const;
    SettingsStore& settings() { return m_settings; }
    Rnd& rnd() { return m_rnd; }

    // Runs one event's handler from the top. A run-time error is reported and ends the
    // program without close events; after an end nothing runs any more.
    void dispatch(const std::function<void()>& handler);
    // The same for a handler the trace names: a timer's tick with its number, or a key
    // handler with its code; a nullptr name (a control's own timer) is not traced.
    void dispatch(const char* name, int number, const std::function<void()>& handler) override;
    bool ended() const { return m_ended; }

    // Where handler entries are recorded; nullptr (the default) records nothing.
    void setTrace(Trace* trace) { m_trace = trace; }

    // The program ends by itself when the last loaded form is unloaded.
    void formLoaded();
    void formUnloaded();
    int loadedForms() const { return m_loadedForms; }

private:
    void endHere(int exitCode);

    Platform& m_platform;
    Scheduler& m_scheduler;
    SettingsStore m_settings;
    Rnd m_rnd;
    Trace* m_trace { nullptr };
    int m_loadedForms { 0 };
    bool m_ended { false };
};

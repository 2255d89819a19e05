#pragma once

#include "idle/IdleSource.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Scheduler;

// Which source tells the idle starter that the session is idle: the first, in a fixed
// order, that the session offers.
namespace IdleSourceChoice {

// Makes a source that does not watch yet.
using Factory = std::function<std::unique_ptr<IdleSource>()>;

// The sources of a Wayland session, in the order they are tried; those that wait do so on
// the scheduler's clock.
std::vector<Factory> waylandSources(Scheduler& scheduler);
// The sources of an X11 session, in the order they are tried.
std::vector<Factory> x11Sources(Scheduler& scheduler);

// The first of the sources that watches for delay_ms without input; nullptr when none
// does, with *error naming each one tried and why it did not.
std::unique_ptr<IdleSource> first(const std::vector<Factory>& sources, int64_t delay_ms, QString* error);

// The source of the session the environment names: a Wayland session's (WAYLAND_DISPLAY),
// else an X11 session's (DISPLAY); nullptr with one line in *error when there is none.
std::unique_ptr<IdleSource> forSession(Scheduler& scheduler, int64_t delay_ms, QString* error);
// Whether that session is a Wayland one.
bool sessionIsWayland();

} // namespace IdleSourceChoice

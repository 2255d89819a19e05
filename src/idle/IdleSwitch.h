#pragma once

#include <QString>
#include <optional>

// The switch that makes the program its own idle starter: "--idle SECONDS" (or "-idle"),
// the time without input after which the show starts, a whole number of seconds from 1
// to a day.
namespace IdleSwitch {

constexpr int MaxDelay_s = 86400;

// The delay the argument text asks for; std::nullopt with *error empty when its first
// argument is not the switch, with *error saying what is wrong when the delay is.
std::optional<int> parse(const QString& argumentText, QString* error);

} // namespace IdleSwitch

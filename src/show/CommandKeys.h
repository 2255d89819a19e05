#pragma once

#include <cstdint>

// The codes the show's key handlers act on, as key-down codes and as characters: C (and
// "C") and the keypad 3 (and "c") open the world clock, Left (and "%") and Right (and "'")
// step through the cities. The tour presses the same keys.
namespace CommandKeys {

constexpr int16_t KeyC = 67;
constexpr int16_t KeyNumpad3OrLowerC = 99;
constexpr int16_t KeyLeft = 37;
constexpr int16_t KeyRight = 39;

} // namespace CommandKeys

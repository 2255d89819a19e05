#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

// The show reads keys as Windows virtual-key codes and character codes; these turn Qt's
// key events into them.
namespace KeyMapping {

// The Windows virtual-key code for a Qt key, as on a US keyboard: letters A-Z 65-90
// (whatever the case), digits 48-57 (also their shifted characters ! @ # ...), keypad
// digits 96-105 and keypad * + - . / 106 107 109 110 111 (the Qt key with
// Qt::KeypadModifier), Enter 13, Escape 27, Space 32, Tab 9 (also Shift+Tab),
// Backspace 8, PageUp 33, PageDown 34, End 35, Home 36, Left 37, Up 38, Right 39,
// Down 40, Insert 45, Delete 46, Shift 16, Control 17, Alt 18, Pause 19, CapsLock 20,
// Meta and left Super 91, right Super 92, Menu 93, F1-F24 112-135, NumLock 144,
// ScrollLock 145, Print 44, and the punctuation keys ; = , - . / ` [ \ ] '
// 186-192 and 219-222 with their shifted characters : + < _ > ? ~ { | } ".
// Any other key gives 0.
int16_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The character code of a key's text: the Latin-1 code of a one-character text (Enter
// gives 13, Escape 27, "c" 99). std::nullopt when the key produces no character or the
// text is not one Latin-1 character.
std::optional<int16_t> characterCode(const QString& text);

} // namespace KeyMapping

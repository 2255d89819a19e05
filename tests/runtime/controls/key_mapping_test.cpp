/*
 * Checks the two translations of a key press: a Qt key with its modifiers into a Windows
 * virtual-key code, and the typed text into one Latin-1 code. Each test walks a table of inputs
 * and expected results, and no row depends on another. The two report "nothing" differently: a key
 * without a code gives 0, a text without one gives an empty optional.
 */
#include "runtime/controls/KeyMapping.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct KeyCase {
    // An int and not a Qt::Key, so that rows can also hold 'a' or 0.
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int16_t expected;
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
// Qt gives a keypad digit the same key value as the digit of the main block, so this flag alone
// tells them apart: Key_9 is 57 without it and 105 with it.
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Qt names a key by the character it produces, so a shifted character has to lead back to its key
// on a US keyboard: Key_ParenLeft with Shift gives 57, the code of the 9 key.
TEST(KeyMapping, GivesTheVirtualKeyOfEachKey)
{
    // The modifiers matter where one Qt key stands for two keys: Key_Plus is 187 with Shift and
    // 107 on the keypad. The function keys count up from 112, so F24 is 112 + 23 = 135, while F25
    // gives 0 and not 136.
    const KeyCase cases[] = {
        // Letters, whatever the case and the modifiers.
        { Qt::Key_A, none, 65 },
        { Qt::Key_Z, none, 90 },
        { Qt::Key_C, shift, 67 },
        { Qt::Key_C, Qt::ControlModifier, 67 },
        { 'a', none, 65 },
        { 'z', none, 90 },
        // Digits and their shifted characters.
        { Qt::Key_0, none, 48 },
        { Qt::Key_9, none, 57 },
        { Qt::Key_Exclam, shift, 49 },
        { Qt::Key_At, shift, 50 },
        { Qt::Key_Percent, shift, 53 },
        { Qt::Key_Asterisk, shift, 56 },
        { Qt::Key_ParenLeft, shift, 57 },
        { Qt::Key_ParenRight, shift, 48 },
        // The numeric keypad.
        { Qt::Key_0, keypad, 96 },
        { Qt::Key_5, keypad, 101 },
        { Qt::Key_9, keypad, 105 },
        { Qt::Key_Asterisk, keypad, 106 },
        { Qt::Key_Plus, keypad, 107 },
        { Qt::Key_Minus, keypad, 109 },
        { Qt::Key_Period, keypad, 110 },
        { Qt::Key_Comma, keypad, 110 },
        { Qt::Key_Slash, keypad, 111 },
        { Qt::Key_Enter, keypad, 13 },
        { Qt::Key_Up, keypad, 38 },
        { Qt::Key_Delete, keypad, 46 },
        // Named keys.
        { Qt::Key_Return, none, 13 },
        { Qt::Key_Enter, none, 13 },
        { Qt::Key_Escape, none, 27 },
        { Qt::Key_Space, none, 32 },
        { Qt::Key_Tab, none, 9 },
        { Qt::Key_Backtab, shift, 9 },
        { Qt::Key_Backspace, none, 8 },
        { Qt::Key_PageUp, none, 33 },
        { Qt::Key_PageDown, none, 34 },
        { Qt::Key_End, none, 35 },
        { Qt::Key_Home, none, 36 },
        { Qt::Key_Left, none, 37 },
        { Qt::Key_Up, none, 38 },
        { Qt::Key_Right, none, 39 },
        { Qt::Key_Down, none, 40 },
        { Qt::Key_Insert, none, 45 },
        { Qt::Key_Delete, none, 46 },
        { Qt::Key_Shift, shift, 16 },
        { Qt::Key_Control, Qt::ControlModifier, 17 },
        { Qt::Key_Alt, Qt::AltModifier, 18 },
        { Qt::Key_Pause, none, 19 },
        { Qt::Key_CapsLock, none, 20 },
        { Qt::Key_Meta, Qt::MetaModifier, 91 },
        { Qt::Key_Super_L, none, 91 },
        { Qt::Key_Super_R, none, 92 },
        { Qt::Key_Menu, none, 93 },
        { Qt::Key_F1, none, 112 },
        { Qt::Key_F12, none, 123 },
        { Qt::Key_F24, none, 135 },
        { Qt::Key_NumLock, keypad, 144 },
        { Qt::Key_ScrollLock, none, 145 },
        { Qt::Key_Print, none, 44 },
        // Punctuation keys of a US keyboard and their shifted characters.
        { Qt::Key_Semicolon, none, 186 },
        { Qt::Key_Colon, shift, 186 },
        { Qt::Key_Equal, none, 187 },
        { Qt::Key_Plus, shift, 187 },
        { Qt::Key_Comma, none, 188 },
        { Qt::Key_Less, shift, 188 },
        { Qt::Key_Minus, none, 189 },
        { Qt::Key_Underscore, shift, 189 },
        { Qt::Key_Period, none, 190 },
        { Qt::Key_Greater, shift, 190 },
        { Qt::Key_Slash, none, 191 },
        { Qt::Key_Question, shift, 191 },
        { Qt::Key_QuoteLeft, none, 192 },
        { Qt::Key_AsciiTilde, shift, 192 },
        { Qt::Key_BracketLeft, none, 219 },
        { Qt::Key_BraceLeft, shift, 219 },
        { Qt::Key_Backslash, none, 220 },
        { Qt::Key_Bar, shift, 220 },
        { Qt::Key_BracketRight, none, 221 },
        { Qt::Key_BraceRight, shift, 221 },
        { Qt::Key_Apostrophe, none, 222 },
        { Qt::Key_QuoteDbl, shift, 222 },
        // Anything else.
        { 0, none, 0 },
        { Qt::Key_unknown, none, 0 },
        { Qt::Key_F25, none, 0 },
        { Qt::Key_Adiaeresis, none, 0 },
        { Qt::Key_VolumeUp, none, 0 },
        { Qt::Key_AltGr, none, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyMapping::virtualKey(c.qtKey, c.modifiers), c.expected)
            << "Qt key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
}

// Case is kept here, unlike in virtualKey: "c" is 99 and "C" is 67. The two kinds of code overlap,
// as "%" is 37 and so is the virtual key of Key_Left, so one cannot stand in for the other.
TEST(KeyMapping, GivesTheLatin1CodeOfOneCharacter)
{
    const struct {
        QString text;
        // No value means that the text has no single Latin-1 code: it is empty, longer than one
        // UTF-16 unit, or above 255. 0x20AC is 8364, and the last row is one character made of two
        // units, as long as "ab".
        std::optional<int16_t> expected;
    } cases[] = {
        { QStringLiteral("\r"), 13 },
        { QStringLiteral("\x1b"), 27 },
        { QStringLiteral("\x03"), 3 },
        { QStringLiteral("c"), 99 },
        { QStringLiteral("C"), 67 },
        { QStringLiteral("%"), 37 },
        { QStringLiteral("'"), 39 },
        { QStringLiteral(" "), 32 },
        { QString(QChar(0xE9)), 233 },
        { QString(QChar(0xFF)), 255 },
        { QString(), std::nullopt },
        { QStringLiteral("ab"), std::nullopt },
        { QString(QChar(0x20AC)), std::nullopt },
        { QString::fromUtf8("\xF0\x9F\x98\x80"), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyMapping::characterCode(c.text), c.expected) << c.text.toStdString();
}

} // namespace

#include "runtime/program/Conversions.h"

#include "runtime/program/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Conversions {

namespace {

// Reads a text one character at a time, passing over blanks, tabs and line feeds
// wherever they stand, so that "1 2 3" reads as 123. Iterative, so any length of text
// reads in linear time.
class BlankSkippingCursor {
public:
    explicit BlankSkippingCursor(QStringView text) : m_text(text) {}

    // The next character that is not a blank, or 0 at the end of the text.
    char16_t peek()
    {
        while (m_position < m_text.size() && isBlank(m_text[m_position]))
            ++m_position;
        return m_position < m_text.size() ? m_text[m_position].unicode() : u'\0';
    }
    void advance() { ++m_position; }

private:
    // A carriage return is not among them: it ends the number like any other character.
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

    QStringView m_text;
    qsizetype m_position = 0;
};

constexpr double largestDouble = std::numeric_limits<double>::max();
// Larger than the number of digits any text can hold, so a saturated exponent still
// pushes the value past the range of a double in the same direction.
constexpr int64_t exponentLimit = 1'000'000'000'000'000;

bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c, int base)
{
    int value = base;
    if (isDecimalDigit(c))
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Hexadecimal and octal numbers are whole and have no sign.
double readWholeNumber(BlankSkippingCursor& cursor, int base)
{
    double value = 0;
    for (int digit; (digit = digitValue(cursor.peek(), base)) >= 0; cursor.advance())
        value = std::min(value * base + digit, largestDouble);
    return value;
}

// Sign, digits, "." and digits, exponent. The digits are collected without blanks and
// handed to the library conversion so that the result is the nearest double.
double readDecimalNumber(BlankSkippingCursor& cursor)
{
    bool negative = false;
    if (cursor.peek() == u'+' || cursor.peek() == u'-') {
        negative = cursor.peek() == u'-';
        cursor.advance();
    }

    std::string integerDigits;
    for (; isDecimalDigit(cursor.peek()); cursor.advance())
        integerDigits += static_cast<char>(cursor.peek());
    std::string fractionDigits;
    if (cursor.peek() == u'.') {
        cursor.advance();
        for (; isDecimalDigit(cursor.peek()); cursor.advance())
            fractionDigits += static_cast<char>(cursor.peek());
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return 0;

    // An exponent letter without digits ("1E", "1E+") leaves the number as it is.
    int64_t exponent = 0;
    const char16_t letter = cursor.peek();
    if (letter == u'E' || letter == u'e' || letter == u'D' || letter == u'd') {
        cursor.advance();
        bool negativeExponent = false;
        if (cursor.peek() == u'+' || cursor.peek() == u'-') {
            negativeExponent = cursor.peek() == u'-';
            cursor.advance();
        }
        for (; isDecimalDigit(cursor.peek()); cursor.advance())
            exponent = std::min(exponent * 10 + (cursor.peek() - u'0'), exponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }

    const std::string number = (integerDigits.empty() ? "0" : integerDigits) + '.' + fractionDigits
                               + 'e' + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too far from 1 for a double: the decimal exponent of the first significant
        // digit tells whether the number is too large (clamp) or too small (zero).
        const auto firstSignificant = integerDigits.find_first_not_of('0');
        const int64_t leadingExponent = firstSignificant != std::string::npos
            ? static_cast<int64_t>(integerDigits.size() - firstSignificant)
            : -static_cast<int64_t>(fractionDigits.find_first_not_of('0'));
        value = leadingExponent + exponent > 0 ? largestDouble : 0;
    }
    if (value == 0)
        return 0;
    return negative ? -value : value;
}

double roundHalfToEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction != 0.5)
        return fraction < 0.5 ? lower : lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

template <typename Integer>
Integer roundToInteger(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(RuntimeError::Overflow);
    const double rounded = roundHalfToEven(value);
    // The type's maximum is not exact as a double (for 64 bits it rounds up to 2^63); the
    // negated minimum, the first value beyond it, is.
    const double beyond = -static_cast<double>(std::numeric_limits<Integer>::min());
    if (rounded < std::numeric_limits<Integer>::min() || rounded >= beyond)
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<Integer>(rounded);
}

} // namespace

double Val(QStringView text)
{
    BlankSkippingCursor cursor(text);
    if (cursor.peek() != u'&')
        return readDecimalNumber(cursor);

    cursor.advance();
    const char16_t radix = cursor.peek();
    cursor.advance();
    if (radix == u'H' || radix == u'h')
        return readWholeNumber(cursor, 16);
    if (radix == u'O' || radix == u'o')
        return readWholeNumber(cursor, 8);
    // "&" without its letter starts no number.
    return 0;
}

int16_t CInt(double value)
{
    return roundToInteger<int16_t>(value);
}

int32_t CLng(double value)
{
    return roundToInteger<int32_t>(value);
}

QString Format(double value, QStringView pattern)
{
    // Format takes any whole number a 4-byte registry value can hold, not only 32-bit ones.
    const int64_t number = roundToInteger<int64_t>(value);
    const bool onlyZeros = !pattern.isEmpty()
        && std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c == u'0'; });
    // The magnitude in 64 unsigned bits, where the smallest number's has room.
    const uint64_t magnitude = number < 0 ? 0 - uint64_t(number) : uint64_t(number);
    const QString digits = QString::number(magnitude).rightJustified(onlyZeros ? pattern.size() : 1, u'0');
    return number < 0 ? u'-' + digits : digits;
}

QString Format(const QDateTime& value, QStringView pattern)
{
    if (pattern == u"hh")
        return Format(value.time().hour(), u"00");
    if (pattern == u"nn")
        return Format(value.time().minute(), u"00");
    return {};
}

} // namespace Conversions

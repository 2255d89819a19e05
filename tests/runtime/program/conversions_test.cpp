/*
 * Checks number and time conversions and the run-time errors they raise, mostly as tables of an
 * input and the exact result. Text goes through Val, which gives a double and clamps what is too
 * large; CInt and CLng round such a double and throw a RuntimeError when it does not fit, and
 * Format turns a number or a time into text. The errorOf helper turns a throw into a number, so
 * one table can hold both results and overflows. The tests share only constants and can run in any
 * order.
 */
#include "runtime/program/Conversions.h"
#include "runtime/program/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Serves two ways: as the result Val clamps to, and as a finite input far outside the range of the
// integer conversions.
constexpr double largest = std::numeric_limits<double>::max();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The run-time error number a call throws, or nullopt when it returns.
template <typename Call>
std::optional<int> errorOf(Call call)
{
    // The call's result is dropped; only the throw counts. A call that returns gives nullopt,
    // which equals no error number, so an expected overflow that never comes fails the comparison.
    // Exceptions of other types pass through to the test framework.
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return std::nullopt;
}

struct ValCase {
    const char16_t* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumber)
{
    // Reading goes left to right, dropping blanks: " 12 34 .5" becomes 1234.5, and "2.5D-1" is 2.5
    // times a tenth, 0.25. An exponent mark without digits after it is ignored, so "1E+" is 1. A
    // text with no number at its start gives 0, not an error.
    const ValCase cases[] = {
        { u"", 0 },
        { u"   ", 0 },
        { u"abc", 0 },
        { u"123", 123 },
        { u"+5", 5 },
        { u"-2.5", -2.5 },
        { u".5", 0.5 },
        { u"5.", 5 },
        { u"0.1", 0.1 },
        { u"123456789012345678901234567890", 123456789012345678901234567890.0 },
        // Blanks anywhere, also inside the number.
        { u"1 2 3", 123 },
        { u"- 5", -5 },
        { u" 12 34 .5", 1234.5 },
        { u"\t1\n2 3 ", 123 },
        // A carriage return is no blank: it ends the number.
        { u"\t1\n2\r3 ", 12 },
        { u"1\r\n", 1 },
        { u"\r1", 0 },
        { u"\n\r5", 0 },
        { u"1 E 3", 1000 },
        // Exponents.
        { u"1E3", 1000 },
        { u"1e3", 1000 },
        { u"2.5d2", 250 },
        { u"2.5D-1", 0.25 },
        { u"1E+2", 100 },
        { u"1E", 1 },
        { u"1E+", 1 },
        { u"1E-", 1 },
        { u"1E3.5", 1000 },
        { u"1E308", 1e308 },
        { u"0E999999", 0 },
        { u"1E-400", 0 },
        // Hexadecimal and octal.
        { u"&H1A", 26 },
        { u"&h1a", 26 },
        { u"&HFF", 255 },
        { u"&HFFFFFFFF", 4294967295.0 },
        { u"&H", 0 },
        { u"&Hxyz", 0 },
        { u"&H1G", 1 },
        { u"& H 1 A", 26 },
        { u"&O17", 15 },
        { u"&o17", 15 },
        { u"&O", 0 },
        { u"&O8", 0 },
        // Only "&H" and "&O" are prefixes: "&" with digits or another letter reads 0.
        { u"&17", 0 },
        { u"& 17", 0 },
        { u"&8", 0 },
        { u"&", 0 },
        { u"&B101", 0 },
        { u"&&H10", 0 },
        { u"-&H10", 0 },
        // Reading stops at the first character that cannot continue the number.
        { u"12abc", 12 },
        { u":1234", 0 },
        { u"/p:1234", 0 },
        { u"1.2.3", 1.2 },
        { u"--5", 0 },
        { u"+-5", 0 },
        { u"\u0661\u0662", 0 },
        // Beyond the range of a double: the largest double with its sign.
        { u"1E309", largest },
        { u"-1E309", -largest },
        { u"1E999999999999999999999", largest },
    };
    // The comparison is exact: a result one rounding step off the literal fails. The text is
    // printed because many rows share an expected value.
    for (const auto& c : cases)
        EXPECT_EQ(Conversions::Val(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(Val, NegativeZeroReadsAsZero)
{
    // The sign bit is read directly because -0.0 == 0.0 holds, so an equality check would also
    // accept a negative zero.
    EXPECT_FALSE(std::signbit(Conversions::Val(u"-0")));
    EXPECT_FALSE(std::signbit(Conversions::Val(u"-0.0E5")));
}

// Texts of 100,000 characters and more read fully, without recursion or quadratic work.
TEST(Val, ReadsLongTexts)
{
    constexpr qsizetype length = 100'000;
    // The 100,000 blanks between the digits are skipped, leaving "12".
    EXPECT_EQ(Conversions::Val(QString(u'1') + QString(length, u' ') + u'2'), 12);
    // Leading zeros add length but no size, so a long digit string alone must not lead to
    // clamping.
    EXPECT_EQ(Conversions::Val(QString(length, u'0') + u'7'), 7);
    // 0.000...01 with the 1 at the 100,000th decimal place, scaled back by the exponent.
    EXPECT_EQ(Conversions::Val(QStringLiteral("0.") + QString(length - 1, u'0') + QStringLiteral("1E100001")), 10);
    // About 10^100000, far past the largest double of roughly 1.8 x 10^308; the next two lines
    // check the same limit with a minus sign and with hexadecimal digits.
    EXPECT_EQ(Conversions::Val(QString(length, u'9')), largest);
    EXPECT_EQ(Conversions::Val(u'-' + QString(length, u'9')), -largest);
    EXPECT_EQ(Conversions::Val(QStringLiteral("&H") + QString(length, u'F')), largest);
    EXPECT_EQ(Conversions::Val(QString(length, u'x')), 0);
}

TEST(Val, HugeNumberMakesCLngOverflow)
{
    // Val clamps this to the negative largest double without an error, and CLng then refuses it.
    EXPECT_EQ(errorOf([] { Conversions::CLng(Conversions::Val(u"-1D400")); }), RuntimeError::Overflow);
}

// nullopt: the conversion reports an overflow.
struct RoundCase {
    double value;
    // The wide type serves both tables: CInt's results fit in it too.
    std::optional<int32_t> expected;
};

TEST(CInt, RoundsHalvesToEvenWithinSixteenBits)
{
    // The range applies to the rounded value, not the input: 32767.5 goes to the even 32768 and
    // overflows, while -32768.5 goes to the even -32768 and still fits. 0.49999999999999994 is the
    // double just below a half; adding 0.5 and taking the floor would give 1, because the sum
    // itself rounds up.
    const RoundCase cases[] = {
        { 0, 0 },
        { 22.5, 22 },
        { 7.5, 8 },
        { 0.5, 0 },
        { 1.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 2.4999999, 2 },
        { 2.5000001, 3 },
        { -2.6, -3 },
        { 0.49999999999999994, 0 },
        { 32767, 32767 },
        { 32767.4, 32767 },
        { 32766.5, 32766 },
        { 32767.5, std::nullopt },
        { 32768, std::nullopt },
        { -32768, -32768 },
        { -32768.5, -32768 },
        { -32768.6, std::nullopt },
        { -32769.5, std::nullopt },
        { 1e300, std::nullopt },
        { -largest, std::nullopt },
        { nan, std::nullopt },
        { inf, std::nullopt },
        { -inf, std::nullopt },
    };
    for (const auto& c : cases) {
        // The expected value may be dereferenced only on this branch; an empty one means the call
        // has to throw Overflow.
        if (c.expected)
            EXPECT_EQ(Conversions::CInt(c.value), *c.expected) << c.value;
        else
            EXPECT_EQ(errorOf([&] { Conversions::CInt(c.value); }), RuntimeError::Overflow) << c.value;
    }
}

TEST(CLng, RoundsHalvesToEvenWithinThirtyTwoBits)
{
    // Both neighbours of an even number meet there: 1234567.5 and 1234568.5 give 1234568. At the
    // limits, 2147483647.5 rounds to 2147483648 and overflows, but -2147483648.5 rounds back to
    // the minimum. 4503599627370497 is 2^52 + 1, where doubles have no fraction left.
    const RoundCase cases[] = {
        { 22.5, 22 },
        { -2.5, -2 },
        { 1234567.5, 1234568 },
        { 1234568.5, 1234568 },
        { 32767.5, 32768 },
        { -32769.5, -32770 },
        { 2147483647, 2147483647 },
        { 2147483646.5, 2147483646 },
        { 2147483647.5, std::nullopt },
        { 2147483648.0, std::nullopt },
        { -2147483648.0, std::numeric_limits<int32_t>::min() },
        { -2147483648.5, std::numeric_limits<int32_t>::min() },
        { -2147483648.6, std::nullopt },
        { -2147483649.5, std::nullopt },
        { 4503599627370497.0, std::nullopt },
        { nan, std::nullopt },
        { inf, std::nullopt },
        { -inf, std::nullopt },
    };
    for (const auto& c : cases) {
        if (c.expected)
            EXPECT_EQ(Conversions::CLng(c.value), *c.expected) << c.value;
        else
            EXPECT_EQ(errorOf([&] { Conversions::CLng(c.value); }), RuntimeError::Overflow) << c.value;
    }
}

TEST(Format, PadsWholeNumbersWithZeros)
{
    // Rounding comes first, halves to even, then padding: 99.5 becomes 100 and outgrows "00". The
    // zeros set a least number of digits and do not count the minus sign, so -5 gives "-05". A
    // value that rounds to zero loses its sign, as -0.4 shows.
    const struct {
        double value;
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        { 5, u"00", "05" },
        { -5, u"00", "-05" },
        { 0, u"00", "00" },
        { 59, u"00", "59" },
        { 7, u"000", "007" },
        { -7, u"000", "-007" },
        { 1234, u"000", "1234" },
        { 12.5, u"00", "12" },
        { 13.5, u"00", "14" },
        { 99.5, u"00", "100" },
        { -0.4, u"00", "00" },
        { -2147483648.0, u"000", "-2147483648" },
        // Other patterns give plain decimal digits.
        { 5, u"", "5" },
        { 5, u"#", "5" },
        { -5, u"0#", "-5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Conversions::Format(c.value, c.pattern).toStdString(), c.expected) << c.value;
}

TEST(Format, TakesNumbersBeyondThirtyTwoBitsAndRefusesNonNumbers)
{
    // Both values lie outside CLng's range, so Format cannot round through it without failing
    // here.
    EXPECT_EQ(Conversions::Format(4294967040.0, u"000"), "4294967040");
    EXPECT_EQ(Conversions::Format(-2147483649.0, u"00"), "-2147483649");
    // 2^63, the first number past 64 bits, as "&O" with octal digits gives it.
    for (const double value : { nan, inf, 1e300, Conversions::Val(u"&O1000000000000000000000") })
        EXPECT_EQ(errorOf([&] { Conversions::Format(value, u"00"); }), RuntimeError::Overflow) << value;
}

TEST(Format, GivesHoursAndMinutes)
{
    // Times are cut, not rounded: one millisecond before midnight still gives 23 and 59. Minutes
    // are asked for with "nn".
    const struct {
        QTime time;
        const char* hours;
        const char* minutes;
    } cases[] = {
        { QTime(0, 0), "00", "00" },
        { QTime(9, 5, 59), "09", "05" },
        { QTime(12, 30), "12", "30" },
        { QTime(23, 59, 59, 999), "23", "59" },
    };
    for (const auto& c : cases) {
        const QDateTime value(QDate(2024, 2, 29), c.time);
        EXPECT_EQ(Conversions::Format(value, u"hh").toStdString(), c.hours);
        EXPECT_EQ(Conversions::Format(value, u"nn").toStdString(), c.minutes);
    }
    // For a time, "ss" gives empty text without an error, whereas a number with an unsupported
    // pattern still gives its digits.
    EXPECT_TRUE(Conversions::Format(QDateTime(QDate(2024, 2, 29), QTime(1, 2)), u"ss").isEmpty());
}

TEST(RuntimeError, ReportsNumberAndDescription)
{
    // The named constants are checked through the number in the text as well as the description.
    // Numbers without a description of their own, here 5 and 1004, share the general one but keep
    // their number.
    const struct {
        int number;
        const char* report;
    } cases[] = {
        { RuntimeError::Overflow, "Run-time error '6': Overflow" },
        { RuntimeError::SubscriptOutOfRange, "Run-time error '9': Subscript out of range" },
        { RuntimeError::InvalidPropertyValue, "Run-time error '380': Invalid property value" },
        { 5, "Run-time error '5': Application-defined or object-defined error" },
        { 1004, "Run-time error '1004': Application-defined or object-defined error" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuntimeError(c.number).report().toStdString(), c.report);
}

} // namespace

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>

// The runtime's number rules, in one place: every text read as a number and every
// fractional number turned into an integer goes through here.
namespace Conversions {

// The text-to-number rule: blanks, tabs and line feeds are skipped wherever they stand;
// an optional sign, digits, an optional "." with more digits and an optional exponent
// ("E" or "D", optional sign, digits) follow; "&H" and "&O" introduce hexadecimal and
// octal digits of a non-negative whole number, and "&" with anything else after it reads
// 0. A carriage return is no blank: it ends the number. Reading stops at the first
// character that cannot continue the number; a text that starts with no number gives 0.
// A number beyond the range of a double gives the largest double with its sign, so a
// later CLng reports an overflow.
double Val(QStringView text);

// Nearest integer, halves to the even neighbour; a result outside the type's range
// throws RuntimeError(6).
int16_t CInt(double value);
int32_t CLng(double value);

// Format of a whole number with a digit pattern: "00" and "000" give at least two or
// three digits with leading zeros, the minus sign before them. The value is rounded as
// CLng does, to 64 bits. Any pattern that is not all zeros gives plain decimal digits.
QString Format(double value, QStringView pattern);
// Format of a date and time: "hh" (hour 00 to 23) and "nn" (minute 00 to 59); any other
// pattern gives an empty text.
QString Format(const QDateTime& value, QStringView pattern);

} // namespace Conversions

#pragma once

#include <QString>
#include <cstdint>

// An X window id as a daemon or its settings program writes it: the whole text one number,
// hexadecimal with "0x" or "0X" ("0x1a00007") or decimal, blanks around it allowed. 0 when
// the text names none: any other character ("0x200001zz", "+2097153", "2097 153") would
// otherwise leave a number that may name some other client's window.
namespace WindowId {

int64_t parse(const QString& text);

} // namespace WindowId

#pragma once

#include <QString>
#include <cstdint>

// An X window id as a daemon or its settings program writes it: hexadecimal ("0x1a00007",
// "&H1A00007") or decimal. 0 when the text names none.
namespace WindowId {

int64_t parse(const QString& text);

} // namespace WindowId

#pragma once

#include <QString>
#include <cstdint>

// What "/P" or "/A" read as the window id, said in one line when it names no window: the
// settings program passes a decimal or &H hex id, and any other text reads as some other
// number, most often 0 ("0x400003", the form xwininfo prints, reads as 0).
namespace HostWindowLine {

// For the argument text and the window id read from it, which names no window.
QString absent(const QString& argumentText, int32_t window);

} // namespace HostWindowLine

#include "daemon/WindowId.h"

#include "runtime/program/Conversions.h"

int64_t WindowId::parse(const QString& text)
{
    // The daemon writes C's hexadecimal; the program's own number rule reads "&H".
    const QString trimmed = text.trimmed();
    const bool cHex = trimmed.startsWith("0x", Qt::CaseInsensitive);
    const double value = Conversions::Val(cHex ? "&H" + trimmed.mid(2) : trimmed);
    if (value < 1 || value > UINT32_MAX || value != int64_t(value))
        return 0;
    return int64_t(value);
}

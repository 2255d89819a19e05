/*
 * Checks each character before converting, and answers 0 for whatever it refuses.
 */
#include "daemon/WindowId.h"

#include <algorithm>

int64_t WindowId::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool hex = trimmed.startsWith("0x", Qt::CaseInsensitive);
    const QStringView digits = QStringView(trimmed).mid(hex ? 2 : 0);
    const auto isDigit = [hex](QChar c) {
        return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    // A bare "0x" leaves no digits, and all_of is true on an empty range.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return 0;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    // 4294967295 passes; 4294967296 gives 0, as does a number too large for 64 bits.
    return ok && value <= UINT32_MAX ? int64_t(value) : 0;
}

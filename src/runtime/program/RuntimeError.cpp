/*
 * Builds the message for an error number, falling back to a general description: 6 gives
 * "Overflow", while 5 has no case and gives "Application-defined or object-defined error".
 */
#include "runtime/program/RuntimeError.h"

QString RuntimeError::report() const
{
    const char* description = "Application-defined or object-defined error";
    switch (m_number) {
    case Overflow:
        description = "Overflow";
        break;
    case SubscriptOutOfRange:
        description = "Subscript out of range";
        break;
    case InvalidPropertyValue:
        description = "Invalid property value";
        break;
    }
    return QStringLiteral("Run-time error '%1': %2").arg(m_number).arg(QLatin1String(description));
}

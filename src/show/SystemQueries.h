#pragma once

#include <QString>
#include <cstdint>

class SystemServices;
struct Module1;

// What the show's set-up asks of the system it runs on: its platform family and one
// registry value.
namespace SystemQueries {

// Stores the system's platform id in OsPlatform; 2 marks a system whose session owns
// the screen-saver password.
void QueryOsVersion(SystemServices& system, Module1& globals);

// One registry value as text, or the empty text when the root is not one of the seven
// predefined roots (0x80000000 to 0x80000006), the key or value is missing, or the value
// is longer than 255 bytes. A 4-byte number gives its decimal digits, at least three
// ("001" for 1, "1234" for 1234); any other value gives its bytes as Latin-1 characters
// without the last one (a text's terminating null).
QString ReadRegValue(SystemServices& system, int32_t rootKey, const QString& subKey, const QString& valueName);

} // namespace SystemQueries

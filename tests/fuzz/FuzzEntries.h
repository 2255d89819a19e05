#pragma once

#include <cstddef>
#include <cstdint>

// Where outside bytes enter the program, one entry per way in. The fuzz targets call them
// with libFuzzer's inputs and the unit run replays the kept inputs through them. Each
// entry checks what must hold for any input and aborts (a finding) when it does not; a
// crash or sanitizer report is a finding too.
namespace FuzzEntries {

// The bytes as text through the text-to-number rule and the integer conversions.
void conversions(const uint8_t* data, size_t size);
// The bytes as the program's argument text through the start-up dispatch.
void arguments(const uint8_t* data, size_t size);
// The bytes as the user's settings file, read by the options dialog and stored again by OK.
void settingsFile(const uint8_t* data, size_t size);
// A registry value: the first 4 bytes its type, the rest its data.
void registryValue(const uint8_t* data, size_t size);
// The bytes as the earth video, opened and decoded for a few frames.
void videoFile(const uint8_t* data, size_t size);

} // namespace FuzzEntries

#pragma once

// Qt's messages, passed on to Qt's own handler but for two: a note that is no news to the
// user, and a fatal error, which Qt would end with a core dump.
namespace QtMessages {

// Installs the program's handler before Qt starts.
void install();

} // namespace QtMessages

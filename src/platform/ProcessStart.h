#pragma once

// Settings of the process made first in main, before any file is opened and before Qt
// starts.
namespace ProcessStart {

void prepare();

} // namespace ProcessStart

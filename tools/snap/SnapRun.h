#pragma once

#include "SnapOptions.h"

// One headless run of the show (/S) on the fake platform under the virtual clock:
// the screen of the options, platform family 2, no registry, the stored option in a
// settings folder of its own. Writes DIR/frame-<ms>.png of the main form at each time.
//
// When the show ends (a key that ends it, a run-time error) the frames after that are
// not written: the run says so on stderr and returns 0 for a normal end, 1 for an error.
int runSnap(const SnapOptions& options);

#pragma once

// The end of the program's process after a run.
namespace ProcessEnd {

// The exit status main returns after a run that ends with status. Qt 6.4's Wayland
// platform can hang in its teardown: its event thread may still wait for the compositor
// when the display is destroyed. Everything the program keeps is written by the time a
// run ends, so on Wayland the process ends here with status, without that teardown.
int withStatus(int status);

} // namespace ProcessEnd

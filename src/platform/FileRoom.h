#pragma once

#include <QString>

// Whether the process may keep open the files a mode needs, asked before anything opens
// one: Qt's plugins, the connections to the display and the bus, the pictures, the video
// and the show's own process. Under a low ulimit -n Qt failed at each in turn with lines of
// its own ("Too many open files", pictures of an "Unsupported image format", a show of the
// idle starter that did not start).
namespace FileRoom {

// A show with the video open, on two monitors, keeps about 20.
constexpr int Needed = 64;

// Raises the soft limit as far as the hard one lets it, up to Needed; why that leaves too
// few, empty when it does not.
QString refusal();

} // namespace FileRoom

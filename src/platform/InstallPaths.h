#pragma once

#include <QString>

// Where the installed program finds its pictures and video.
namespace InstallPaths {

// The folder that holds Erde.avi, ending in "/": CHRONIVEX_SYSTEM_DIR when set, else the
// installed data folder beside the executable's, unless only the link a build folder holds
// beside the program it built (BuildDataLink) names one. A path in any bytes, for
// LocalPath::toBytes().
QString systemDirectory(const QString& executableDir);

// The link to the source tree's assets that the build makes beside the program it builds;
// no installed program has it.
inline constexpr char BuildDataLink[] = "chronivex-data";

} // namespace InstallPaths

#pragma once

#include <QString>

// Where the installed program finds its pictures and video.
namespace InstallPaths {

// The folder that holds Erde.avi, ending in "/": CHRONIVEX_SYSTEM_DIR when set, the
// installed data folder beside the executable's, else the source tree's assets. A path
// in any bytes, for LocalPath::toBytes().
QString systemDirectory(const QString& executableDir);

} // namespace InstallPaths

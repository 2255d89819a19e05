#include "platform/InstallPaths.h"

#include "runtime/files/LocalPath.h"

#include <QDir>
#include <sys/stat.h>

QString InstallPaths::systemDirectory(const QString& executableDir)
{
    // Folders are the bytes the system gives, whatever their encoding.
    const QString configured = LocalPath::fromEnvironment("CHRONIVEX_SYSTEM_DIR");
    if (!configured.isEmpty())
        return configured;
    const QString installed = QDir::cleanPath(executableDir + "/../" CHRONIVEX_INSTALLED_DATA_DIR) + "/";
    const QString built = executableDir + "/" + BuildDataLink + "/";
    struct stat status {};
    // An installed program whose video is missing names its own folder, never a build's.
    if (::stat(LocalPath::toBytes(installed + "Erde.avi").constData(), &status) != 0
        && ::stat(LocalPath::toBytes(built + "Erde.avi").constData(), &status) == 0)
        return built;
    return installed;
}

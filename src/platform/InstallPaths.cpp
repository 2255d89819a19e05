#include "platform/InstallPaths.h"

#include <QDir>
#include <QFileInfo>

QString InstallPaths::systemDirectory(const QString& executableDir)
{
    const QString configured = qEnvironmentVariable("CHRONIVEX_SYSTEM_DIR");
    if (!configured.isEmpty())
        return configured;
    const QString installed = QDir::cleanPath(executableDir + "/../" CHRONIVEX_INSTALLED_DATA_DIR) + "/";
    if (QFileInfo::exists(installed + "Erde.avi"))
        return installed;
    return QStringLiteral(CHRONIVEX_SOURCE_ASSETS_DIR "/");
}

#include "stage/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString SettingsStore::filePath(const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + application + "/"
        + application + ".ini";
}

QString SettingsStore::GetSetting(const QString& application, const QString& section, const QString& key,
                                  const QString& defaultText) const
{
    const QSettings file(filePath(application), QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return defaultText;
    const QVariant value = file.value(section + "/" + key);
    // A value that is not plain text (a list, a malformed entry) counts as none.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultText;
    return value.toString();
}

bool SettingsStore::SaveSetting(const QString& application, const QString& section, const QString& key,
                                const QString& text)
{
    const QString path = filePath(application);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (QSettings(path, QSettings::IniFormat).status() == QSettings::FormatError) {
        // A file we cannot parse is kept beside the new one instead of being rewritten
        // from the little QSettings understood of it.
        QFile::remove(path + ".bad");
        if (!QFile::rename(path, path + ".bad"))
            return false;
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(section + "/" + key, text);
    file.sync();
    // A format error here is about lines of the old file that Qt could not read back while
    // writing; the value itself is in the file.
    return file.status() != QSettings::AccessError;
}

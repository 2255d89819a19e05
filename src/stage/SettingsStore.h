#pragma once

#include <QString>

// The per-user settings store: an INI file per application under the user's config
// folder ($XDG_CONFIG_HOME/<application>/<application>.ini), one group per section.
class SettingsStore {
public:
    // The stored text, or the default when there is none or the file cannot be read.
    QString GetSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultText) const;
    // Stores the text; false when the file could not be written.
    bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& text);

    static QString filePath(const QString& application);
};

#pragma once

#include <QString>

// The per-user settings store: an INI file per application under the user's config
// folder ($XDG_CONFIG_HOME/<application>/<application>.ini, ~/.config when that is unset
// or relative), one "[Section]" per section. A change rewrites only its own key's line;
// the rest of the file stays byte for byte.
class SettingsStore {
public:
    // Larger files are neither read nor rewritten: a settings file holds a few lines.
    static constexpr qint64 MaxFileBytes = 1 << 20;

    // The stored text, or the default when there is none or the file cannot be read.
    QString GetSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultText) const;
    // Stores the text; false, with the reason when asked, when the file could not be
    // written. The file is replaced in one step, never left half-written.
    bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& text,
                     QString* reason = nullptr);

    static QString filePath(const QString& application);
};

#include "runtime/files/SettingsStore.h"

#include "runtime/files/IniText.h"
#include "runtime/files/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Another writer of the file (a second dialog) holds the lock for a moment; one that
// holds it longer, or a lock that is no plain file, is not waited for.
constexpr int lockWait_ms = 1000;

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

bool isOtherThanAFile(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

QString SettingsStore::filePath(const QString& application)
{
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + "/.config";
    return QDir::cleanPath(config + "/" + application + "/" + application + ".ini");
}

QString SettingsStore::GetSetting(const QString& application, const QString& section, const QString& key,
                                  const QString& defaultText) const
{
    const RegularFile::Contents file = RegularFile::read(filePath(application), MaxFileBytes);
    if (file.status != RegularFile::Contents::Read) {
        if (!file.reason.isEmpty())
            std::fprintf(stderr, "chronivex: the settings are not read: %s\n", qPrintable(file.reason));
        return defaultText;
    }
    const std::optional<QByteArray> text = IniText::value(file.bytes, section.toUtf8(), key.toUtf8());
    return text ? QString::fromUtf8(*text) : defaultText;
}

bool SettingsStore::SaveSetting(const QString& application, const QString& section, const QString& key,
                                const QString& text, QString* reason)
{
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(u'"'))
        return fail(reason, QStringLiteral("a text with line breaks or double quotes is not stored"));
    const QString path = filePath(application);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(reason, QStringLiteral("the folder %1 cannot be made").arg(folder));

    const QString lockPath = path + ".lock";
    if (isOtherThanAFile(lockPath))
        return fail(reason, QStringLiteral("%1 is not a lock file").arg(lockPath));
    QLockFile lock(lockPath);
    if (!lock.tryLock(lockWait_ms))
        return fail(reason, QStringLiteral("%1 is held by another program or cannot be made").arg(lockPath));

    const RegularFile::Contents old = RegularFile::read(path, MaxFileBytes);
    if (old.status != RegularFile::Contents::Read && old.status != RegularFile::Contents::Missing)
        return fail(reason, old.reason);
    QString error;
    // Lines the store cannot read stay in the file; a copy of the file as it was is kept
    // beside it all the same, as a file that needs a look.
    if (IniText::hasUnreadableLines(old.bytes) && !RegularFile::replace(path + ".bad", old.bytes, &error))
        return fail(reason, error);
    const QByteArray changed = IniText::withValue(old.bytes, section.toUtf8(), key.toUtf8(), text.toUtf8());
    if (!RegularFile::replace(path, changed, &error))
        return fail(reason, error);
    return true;
}

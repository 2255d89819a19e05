#include "runtime/files/SettingsStore.h"

#include "runtime/files/FileLock.h"
#include "runtime/files/IniText.h"
#include "runtime/files/LocalPath.h"
#include "runtime/files/Neighbours.h"
#include "runtime/files/RegularFile.h"

#include <QDir>
#include <cerrno>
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

// Makes the folder and the folders above it that are missing; false, with the system's
// reason, when one cannot be made.
bool makeFolder(const QString& folder, QString* reason)
{
    const QByteArray name = LocalPath::toBytes(folder);
    // Each folder from the top down: "/a", "/a/b", ...
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/')
            continue;
        const QByteArray part = name.left(end);
        struct stat status {};
        if (::stat(part.constData(), &status) != 0 && ::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return fail(reason, RegularFile::systemError(LocalPath::fromBytes(part), errno));
        if (::stat(part.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return fail(reason, QStringLiteral("%1 is not a folder").arg(LocalPath::fromBytes(part)));
    }
    return true;
}

// Lines the store cannot read stay in the file; a copy of the file as it was is kept
// beside it all the same, as a file that needs a look. What else stands at the copy's name
// is left alone, and the save goes on without the copy: the new file keeps those lines.
bool keepCopy(const QString& copy, const QByteArray& bytes, QString* reason)
{
    const QByteArray name = LocalPath::toBytes(copy);
    const QString foreign = Neighbours::foreignKindAt(name);
    if (foreign.isEmpty())
        return RegularFile::replace(copy, bytes, reason);
    std::fprintf(stderr, "chronivex: the settings file as it was is not copied to %s: it is %s, which is left alone\n",
                 name.constData(), qPrintable(foreign));
    return true;
}

} // namespace

QString SettingsStore::filePath(const QString& application)
{
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored. Both are taken as the bytes
    // they hold, whatever their encoding.
    QString config = LocalPath::fromEnvironment("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        const QString home = LocalPath::fromEnvironment("HOME");
        config = (home.isEmpty() ? QDir::rootPath() : home) + "/.config";
    }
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
    QString error;
    if (!makeFolder(path.left(path.lastIndexOf('/')), &error))
        return fail(reason, error);
    FileLock lock(path + ".lock");
    if (!lock.tryLock(lockWait_ms, &error))
        return fail(reason, error);

    const RegularFile::Contents old = RegularFile::read(path, MaxFileBytes);
    if (old.status != RegularFile::Contents::Read && old.status != RegularFile::Contents::Missing)
        return fail(reason, old.reason);
    if (IniText::hasUnreadableLines(old.bytes) && !keepCopy(path + ".bad", old.bytes, &error))
        return fail(reason, error);
    const QByteArray changed = IniText::withValue(old.bytes, section.toUtf8(), key.toUtf8(), text.toUtf8());
    if (!RegularFile::replace(path, changed, &error))
        return fail(reason, error);
    return true;
}

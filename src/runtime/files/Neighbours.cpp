#include "runtime/files/Neighbours.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Neighbours {

namespace {

const QByteArray NewFileMark(".new-");

// The longest process id has 10 digits: the file's own name is cut to leave it room.
constexpr qsizetype longestOwnName = NAME_MAX - 5 - 10;

QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : name.left(std::max<qsizetype>(slash, 1));
}

// "NAME.new-" with the file's own name cut short, as every writer forms it.
QByteArray newFilePrefix(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return name.mid(slash + 1).left(longestOwnName) + NewFileMark;
}

// The process whose id a new file's name carries is gone; this process's own id marks a
// file of a process before it, as it has none while it looks.
bool writerIsGone(const QByteArray& digits)
{
    bool isNumber = false;
    const qlonglong pid = digits.toLongLong(&isNumber);
    // Only the number as a writer writes it: no sign, no blank, no leading zero.
    if (!isNumber || pid <= 0 || pid > INT_MAX || digits != QByteArray::number(pid))
        return false;
    return pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

} // namespace

QString foreignKind(const struct stat& status)
{
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return status.st_nlink > 1 ? QStringLiteral("a second name of another file (a hard link)") : QString();
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFLNK:
        return QStringLiteral("a symbolic link");
    case S_IFIFO:
        return QStringLiteral("a FIFO");
    case S_IFSOCK:
        return QStringLiteral("a socket");
    default:
        return QStringLiteral("a device");
    }
}

QString foreignKindAt(const QByteArray& name)
{
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 ? foreignKind(status) : QString();
}

QByteArray temporaryName(const QByteArray& name)
{
    return folderOf(name) + '/' + newFilePrefix(name) + QByteArray::number(::getpid());
}

void removeLeftovers(const QByteArray& name)
{
    const QByteArray folder = folderOf(name);
    const QByteArray prefix = newFilePrefix(name);
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray found(entry->d_name);
        if (!found.startsWith(prefix) || !writerIsGone(found.sliced(prefix.size())))
            continue;
        const QByteArray leftover = folder + '/' + found;
        struct stat status {};
        if (::lstat(leftover.constData(), &status) == 0 && foreignKind(status).isEmpty())
            ::unlink(leftover.constData());
    }
    ::closedir(entries);
}

} // namespace Neighbours
